/*
 * Reads a scene's sky from JSON under strict checks and makes the light that goes with it. Reading
 * stops at the first bad field: the function returns false, the message stays in JsonFields, and
 * the SceneSky may be filled in part. add_sky_light takes only the light's half of a SceneSky; the
 * material is left to the caller.
 */
#include "scenes/scene_sky.h"

#include <nlohmann/json.hpp>

#include "engine/content/json_fields.h"
#include "engine/scene/world.h"
#include "engine/visibility/light.h"

namespace zw {
namespace {

using Json = nlohmann::json;

constexpr float brightest_light = 8.0f;
constexpr Range elevation_range = from_to(5.0, 90.0);
// A full turn either way is accepted, so -90 and 270 name the same direction.
constexpr Range azimuth_range = from_to(-360.0, 360.0);

}  // namespace

bool read_scene_color(JsonFields& fields, const Json& object, const std::string& pointer, std::string_view key,
                      Color& out) {
    const Json* value = fields.member(object, pointer, key, Need::Required);
    if (value == nullptr) return false;
    const std::string at = pointer_to(pointer, key);
    if (!value->is_array() || value->size() != 3) return fields.fail(at, "expected an array of 3 numbers");
    float channels[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const Json& channel = (*value)[i];
        if (!channel.is_number()) return fields.fail(pointer_to(at, i), "expected a number");
        channels[i] = channel.get<float>();
        // Written as a negated test for being inside the range, so that NaN, which fails every
        // comparison, would be refused as well.
        if (!(channels[i] >= 0.0f && channels[i] <= 1.0f)) {
            return fields.fail(pointer_to(at, i), "a colour channel lies in 0 to 1");
        }
    }
    // `out` is written only once all three channels have passed, so a bad colour leaves it as it
    // was.
    out = Color{channels[0], channels[1], channels[2], 1.0f};
    return true;
}

bool read_scene_sky(JsonFields& fields, const Json& item, const std::string& at, SceneSky& sky) {
    if (!fields.check_object(item, at, {"name", "top", "horizon", "light"}) ||
        !fields.read(item, at, "name", sky.material.name, Need::Required) ||
        !read_scene_color(fields, item, at, "top", sky.material.top) ||
        !read_scene_color(fields, item, at, "horizon", sky.material.horizon)) {
        return false;
    }
    if (sky.material.name.empty()) return fields.fail(pointer_to(at, "name"), "must not be empty");
    const Json* light = fields.member(item, at, "light", Need::Required);
    const std::string light_at = pointer_to(at, "light");
    // The null test must stay first, as the checks after it dereference `light`. Elevation and
    // azimuth are optional and keep the defaults of SceneSky when absent.
    if (light == nullptr || !fields.check_object(*light, light_at, {"color", "intensity", "elevation", "azimuth"}) ||
        !read_scene_color(fields, *light, light_at, "color", sky.light_color) ||
        !fields.read(*light, light_at, "intensity", sky.light_intensity, Need::Required) ||
        !fields.read(*light, light_at, "elevation", sky.sun_elevation, Need::Optional, elevation_range) ||
        !fields.read(*light, light_at, "azimuth", sky.sun_azimuth, Need::Optional, azimuth_range)) {
        return false;
    }
    if (!(sky.light_intensity >= 0.0f && sky.light_intensity <= brightest_light)) {
        return fields.fail(pointer_to(light_at, "intensity"), "lies in 0 to 8");
    }
    return true;
}

// A positive pitch tilts forward downward, so the light shines down at the
// sun's elevation, away from where the sun stands.
Light& add_sky_light(World& world, const std::string& name, const SceneSky& sky) {
    GameObject& object = world.create_object(name);
    // The half turn changes where the sun stands into where its light goes. With elevation 50 and
    // azimuth 210 the yaw is 390, the same as 30, and the light falls 50 degrees below level.
    object.transform().set_rotation(Quaternion::euler(sky.sun_elevation, sky.sun_azimuth + 180.0f, 0.0f));
    Light& light = object.add_component<Light>();
    light.color = sky.light_color;
    light.intensity = sky.light_intensity;
    return light;
}

}  // namespace zw
