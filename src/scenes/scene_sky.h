#pragma once
// A scene's sky as authored: its colours and the sun that lights it, read
// from the menu's file and the arena's alike, and put into a scene.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/color.h"
#include "engine/visibility/skybox.h"

namespace zw {

class JsonFields;
class Light;
class World;

struct SceneSky {
    SkyMaterial material;
    Color light_color;
    float light_intensity = 1.0f;
    // Where the sun stands, in degrees: above the horizon, and turned from +Z toward +X.
    float sun_elevation = 50.0f;
    float sun_azimuth = 210.0f;
};

// An array of 3 numbers, each in 0 to 1, as an opaque colour.
bool read_scene_color(JsonFields& fields, const nlohmann::json& object, const std::string& pointer,
                      std::string_view key, Color& out);

// {"name", "top", "horizon", "light": {"color", "intensity", "elevation"?, "azimuth"?}}
bool read_scene_sky(JsonFields& fields, const nlohmann::json& item, const std::string& at, SceneSky& sky);

// The sky's light, shining from where its sun stands.
Light& add_sky_light(World& world, const std::string& name, const SceneSky& sky);

}  // namespace zw
