/*
 * Checks which group of blood effects CameraBlood plays for a given hit angle. A helper camera
 * fills all eight groups with silent effects, the angle goes to FindNeededMassiv, and the names of
 * the groups then playing are compared with the expected one. The cases sit on and just beside the
 * borders between groups, and further ones cover angles that show nothing and a group with an
 * empty slot.
 */
#include "player/camera_blood.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/scene/world.h"

namespace zw {
namespace {

// A camera with every group filled by its own effects, named after the group.
class BloodCamera {
public:
    BloodCamera() {
        GameObject& camera = world.create_object("Camera");
        blood = &camera.add_component<CameraBlood>();
        fill("top", blood->top_blood);
        fill("bottom", blood->bottom_blood);
        fill("right", blood->right_blood);
        fill("left", blood->left_blood);
        fill("left_top", blood->left_top_blood);
        fill("left_bottom", blood->left_bottom_blood);
        fill("right_top", blood->right_top_blood);
        fill("right_bottom", blood->right_bottom_blood);
    }

    // The groups with at least one effect playing; a group plays whole or not at all.
    std::vector<std::string> playing() const {
        std::vector<std::string> groups;
        for (const auto& [name, effects] : groups_) {
            int on = 0;
            for (const ParticleSystem* effect : effects) on += effect->is_playing() ? 1 : 0;
            // A group that plays only in part gets a suffix, so it can never equal the plain name
            // a test expects.
            if (on > 0) groups.push_back(name + (on == static_cast<int>(effects.size()) ? "" : " (partly)"));
        }
        return groups;
    }

    World world;
    CameraBlood* blood = nullptr;

private:
    void fill(const std::string& name, CameraBlood::Massiv& group) {
        std::vector<ParticleSystem*> effects;
        // The slot is taken by reference so that the overlay's own group is filled. The same
        // effect is also noted in groups_, which lets playing() look at it without going through
        // the overlay.
        for (Ref<ParticleSystem>& slot : group) {
            GameObject& object = world.create_object(name);
            // The object is off while the effect is added and set up. Were it active, the effect
            // could be enabled before play_on_enable is cleared and count as playing without any
            // hit.
            object.set_active(false);
            ParticleSystem& effect = object.add_component<ParticleSystem>();
            effect.play_on_enable = false;
            effect.loop = false;
            object.set_active(true);
            slot = effect;
            effects.push_back(&effect);
        }
        groups_.emplace_back(name, std::move(effects));
    }

    // Holds plain pointers to effects that live in world, so they are good only as long as that
    // world and its objects exist.
    std::vector<std::pair<std::string, std::vector<ParticleSystem*>>> groups_;
};

struct AngleCase {
    float angle;
    const char* group;  // empty: nothing shows
};

class BloodOverlay : public ::testing::TestWithParam<AngleCase> {};

TEST_P(BloodOverlay, AHitAngleBleedsAtItsEdge) {
    BloodCamera camera;
    camera.blood->FindNeededMassiv(GetParam().angle);
    const std::string expected = GetParam().group;
    if (expected.empty()) {
        EXPECT_TRUE(camera.playing().empty());
    } else {
        EXPECT_EQ(camera.playing(), std::vector<std::string>{expected});
    }
}

INSTANTIATE_TEST_SUITE_P(Borders, BloodOverlay,
                         ::testing::Values(AngleCase{180.0f, "top"}, AngleCase{-180.0f, "top"},
                                           AngleCase{157.5f, "left_top"}, AngleCase{157.6f, "top"},
                                           AngleCase{112.5f, "left"}, AngleCase{67.5f, "left_bottom"},
                                           AngleCase{22.5f, "bottom"}, AngleCase{22.6f, "left_bottom"},
                                           AngleCase{0.001f, "bottom"}, AngleCase{-0.001f, "bottom"},
                                           AngleCase{-22.4f, "bottom"}, AngleCase{-22.5f, "right_bottom"},
                                           AngleCase{-67.5f, "right"}, AngleCase{-112.5f, "right_top"},
                                           AngleCase{-157.5f, "top"}, AngleCase{-157.4f, "right_top"},
                                           AngleCase{0.0f, ""}, AngleCase{180.5f, ""}, AngleCase{-181.0f, ""}));

TEST(BloodOverlayGroups, EmptySlotsInAGroupAreSkipped) {
    BloodCamera camera;
    // Only the overlay's slot is emptied; the helper still lists that effect. The test therefore
    // looks at the slots on either side instead of calling playing(), which would report the group
    // as partly playing.
    camera.blood->top_blood[1] = nullptr;
    camera.blood->FindNeededMassiv(180.0f);
    EXPECT_TRUE(camera.blood->top_blood[0]->is_playing());
    EXPECT_TRUE(camera.blood->top_blood[2]->is_playing());
}

}  // namespace
}  // namespace zw
