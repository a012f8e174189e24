#pragma once
// Dressing: pieces the window draws on the arena's shapes and nothing else
// sees (the heads of the lamp posts, a fence along the top of the walls).
// Each piece stands in the frame of the shape it is put on, follows it, and
// is drawn, faded and shadowed with it, so the game (its colliders, its
// navigation, the headless rounds) never meets one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/vector3.h"
#include "render/world_lighting_glsl.h"

namespace zw::render {

enum class DressingShape { Box, Sphere, Cylinder };

struct DressingPiece {
    DressingShape shape = DressingShape::Box;
    Vector3 at;       // metres from the host's centre, in its own frame
    Vector3 size;     // metres
    Vector3 turn;     // degrees, applied as the world's Euler angles, after the host's turn
    std::string material;
    int count = 1;    // copies, each `step` on from the last
    Vector3 step;
    ShadingDetail least_detail = ShadingDetail::Low;  // drawn at this graphics level and above
};

// A name the file gives and where, for the checks against the arena and the materials.
struct DressingName {
    std::string name;
    std::string pointer;
};

class Dressing {
public:
    // The pieces put on the shape whose object is named `host`, or null.
    const std::vector<DressingPiece>* on(const std::string& host) const;
    void add(const std::string& host, const DressingPiece& piece) { pieces_[host].push_back(piece); }
    void name_host(DressingName host) { hosts_.push_back(std::move(host)); }
    void name_material(DressingName material) { materials_.push_back(std::move(material)); }
    const std::vector<DressingName>& hosts() const { return hosts_; }
    const std::vector<DressingName>& materials() const { return materials_; }

private:
    std::unordered_map<std::string, std::vector<DressingPiece>> pieces_;
    std::vector<DressingName> hosts_;
    std::vector<DressingName> materials_;
};

struct DressingLoad {
    std::optional<Dressing> dressing;
    std::string problem;  // "file: /pointer: what is wrong" when there is none
};

DressingLoad read_dressing(const std::string& text, const std::string& file);
DressingLoad load_dressing(const std::filesystem::path& content_folder);

}  // namespace zw::render
