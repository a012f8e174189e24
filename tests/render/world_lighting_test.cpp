/*
 * Checks how a world's lights and skybox are boiled down to one SceneLight of sun, fog and ambient
 * colours, and how WorldLighting cuts a list of point lights down. Each test builds its own world
 * or lighting, so none depends on another.
 */
#include "render/world_lighting.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/visibility/light.h"
#include "engine/visibility/skybox.h"

namespace zw::render {
namespace {

Light& add_light(World& world, Color color, float intensity, Quaternion rotation) {
    GameObject& object = world.create_object("light");
    object.transform().set_rotation(rotation);
    Light& light = object.add_component<Light>();
    light.color = color;
    light.intensity = intensity;
    return light;
}

TEST(SceneLight, TheSunIsTheSwitchedOnLightShiningAlongItsForward) {
    World world;
    // Comes first in the world and is pure blue, so taking it by mistake would leave the sun's red
    // at 0.
    Light& off = add_light(world, Color{0, 0, 1, 1}, 1.0f, Quaternion::identity());
    off.set_enabled(false);
    // Pitched down 90 degrees: the light shines straight down, so the sun stands straight up.
    add_light(world, Color{1.0f, 0.5f, 0.25f, 1}, 2.0f, Quaternion::euler(90, 0, 0));
    const SceneLight light = scene_light_of(world);
    EXPECT_NEAR(light.towards_sun.y, 1.0f, 1e-5f);
    // The sun's colour is the light's colour times its intensity of 2: 1, 0.5 and 0.25 become 2, 1
    // and 0.5.
    EXPECT_FLOAT_EQ(light.sun.r, 2.0f);
    EXPECT_FLOAT_EQ(light.sun.g, 1.0f);
    EXPECT_FLOAT_EQ(light.sun.b, 0.5f);
}

TEST(SceneLight, FogIsTheSkysHorizonAndTheAmbientComesFromItsColours) {
    World world;
    world.create_object("sky").add_component<Skybox>().material =
        SkyMaterial{"test", Color{0.0f, 0.0f, 1.0f, 1}, Color{1.0f, 0.0f, 0.0f, 1}};
    const SceneLight light = scene_light_of(world);
    EXPECT_FLOAT_EQ(light.fog.r, 1.0f);
    EXPECT_FLOAT_EQ(light.fog.b, 0.0f);
    // Light from above mixes the top and the horizon; from below only the horizon's colour comes back.
    EXPECT_GT(light.sky.b, 0.0f);
    EXPECT_GT(light.sky.r, 0.0f);
    EXPECT_GT(light.ground.r, 0.0f);
    EXPECT_FLOAT_EQ(light.ground.b, 0.0f);
    // The ground gives back only part of the horizon's red, so it has to stay darker than the fog.
    EXPECT_LT(light.ground.r, light.fog.r);
}

TEST(SceneLight, ABareWorldIsLitFromAbove) {
    World world;
    // With no light and no skybox there is still a usable sun, so an empty world is not black.
    const SceneLight light = scene_light_of(world);
    EXPECT_GT(light.towards_sun.y, 0.5f);
    EXPECT_GT(light.sun.r, 0.0f);
}

TEST(PointLights, OnlyTheBrightestFewAreKept) {
    WorldLighting lighting;
    std::vector<PointLight> lights;
    // The reds run from 0 up to 0.5, dimmest first. Keeping 0.5, 0.4, 0.3 and 0.2 in that order
    // shows that the list is sorted and not merely cut off at its end.
    for (int i = 0; i < 6; ++i) lights.push_back(PointLight{Vector3{}, 2.0f, Color{0.1f * float(i), 0, 0, 1}});
    lighting.set_point_lights(lights);
    ASSERT_EQ(lighting.point_lights().size(), most_point_lights);
    EXPECT_FLOAT_EQ(lighting.point_lights().front().color.r, 0.5f);
    EXPECT_FLOAT_EQ(lighting.point_lights().back().color.r, 0.2f);
}

}  // namespace
}  // namespace zw::render
