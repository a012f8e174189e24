// The weapons the player holds can be seen and told apart: every slot's
// weapon carries coloured pieces of its own, and no two weapons look alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/player_move.h"
#include "engine/visibility/renderer.h"
#include "support/menu_session.h"

namespace zw::testing {
namespace {

// The defaulted comparison is exact on every field, floats included. Two looks compared as vectors
// must also agree in the order of their pieces to count as equal.
struct Piece {
    RenderShape shape;
    Vector3 at;
    Vector3 size;
    Color color;
    bool operator==(const Piece&) const = default;
};

// Takes direct children named "Look" that have a Renderer. Positions are local to the weapon, so
// where the weapon is held does not change its look.
std::vector<Piece> look_of(const GameObject& weapon) {
    std::vector<Piece> pieces;
    for (const Transform* child : weapon.transform().children()) {
        if (child->game_object().name() != "Look") continue;
        const Renderer* renderer = child->game_object().get_component<Renderer>();
        if (renderer == nullptr) continue;
        pieces.push_back(Piece{renderer->shape, child->local_position(), renderer->local_bounds.size, renderer->color});
    }
    return pieces;
}

TEST(WeaponLook, EveryWeaponInTheHandsHasPiecesOfItsOwnAndShowsThemOnceDrawn) {
    MenuSession game;
    game.enter_menu();
    ASSERT_TRUE(game.start_round());
    // Two seconds of play at 60 frames a second.
    game.frames(120);
    PlayerMove* player = game.world().find_object_of_type<PlayerMove>();
    ASSERT_NE(player, nullptr);
    std::vector<std::vector<Piece>> looks;
    for (std::size_t slot = 0; slot < player->guns.size(); ++slot) {
        GameObject* weapon = player->guns[slot].gun.get();
        if (weapon == nullptr) continue;
        const std::vector<Piece> look = look_of(*weapon);
        EXPECT_FALSE(look.empty()) << weapon->name() << " has nothing to show";
        for (const Piece& piece : look) EXPECT_EQ(piece.color.a, 1.0f) << weapon->name();
        // Compares with the looks gathered so far, so each pair of weapons is compared once.
        for (const std::vector<Piece>& other : looks) EXPECT_NE(look, other) << weapon->name() << " looks like another";
        looks.push_back(look);
    }
    // Empty slots are skipped above, so this keeps the test from passing with hardly a weapon to
    // compare.
    EXPECT_GE(looks.size(), 7u);

    GameObject* held = nullptr;
    for (const PlayerMove::GunsClass& gun : player->guns) {
        // Slots whose weapon is switched off, itself or through a parent, are passed over.
        if (gun.gun && gun.gun->active_in_hierarchy()) held = gun.gun.get();
    }
    ASSERT_NE(held, nullptr) << "a round starts with a weapon in hand";
    for (const Transform* child : held->transform().children()) {
        if (child->game_object().name() != "Look") continue;
        EXPECT_TRUE(child->game_object().get_component<Renderer>()->is_active_and_enabled());
    }
}

}  // namespace
}  // namespace zw::testing
