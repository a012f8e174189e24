#pragma once
// The shipped content with zombies that outrun the player, strike at once
// and take three times the shots, so that a careful autopilot is caught,
// hurt and killed within a short test round. The folder goes when the
// tests end.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/game_assets.h"

namespace zw::testing {

namespace harsh_detail {

inline void edit_json(const std::filesystem::path& file, const auto& edit) {
    nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
    edit(document);
    std::ofstream(file) << document.dump(2);
}

struct Folder {
    std::filesystem::path path;
    ~Folder() { std::filesystem::remove_all(path); }
};

}  // namespace harsh_detail

inline std::filesystem::path harsh_content_folder() {
    static const harsh_detail::Folder folder{[] {
        const std::filesystem::path made =
            std::filesystem::temp_directory_path() / ("zw-harsh-content-" + std::to_string(getpid()));
        std::filesystem::remove_all(made);
        std::filesystem::copy(default_content_folder(), made, std::filesystem::copy_options::recursive);
        harsh_detail::edit_json(made / "zombies.json", [](nlohmann::json& zombies) {
            for (nlohmann::json& kind : zombies["kinds"]) {
                kind["speed"] = 7.5;
                kind["HP_standart"] = kind["HP_standart"].get<double>() * 3;
            }
        });
        for (const char* name : {"zombie_walking.json", "zombie_running.json", "zombie_crawling.json"}) {
            harsh_detail::edit_json(made / "animators" / name, [](nlohmann::json& controller) {
                for (nlohmann::json& state : controller["layers"][0]["states"]) {
                    if (!state.contains("events")) continue;
                    state["length"] = 0.2;
                    for (nlohmann::json& event : state["events"]) event["time"] = 0.2;
                }
            });
        }
        return made;
    }()};
    return folder.path;
}

inline std::shared_ptr<const GameAssets> harsh_assets() {
    static const GameAssetsLoad load = load_game_assets(harsh_content_folder());
    return load.assets;
}

}  // namespace zw::testing
