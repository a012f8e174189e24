/*
 * Follows the card through a first run and a later one that share a store. The card object finds
 * its widgets when a scene is loaded, decides at the start of a round whether to show, and writes
 * to the store only when closed. close answers whether it used the click, so the caller knows
 * whether to pass it on.
 */
#include "app/window/how_to_play_card.h"

#include <gtest/gtest.h>

#include "manager/saved_keys.h"
#include "engine/scene/world.h"
#include "engine/storage/key_value_store.h"
#include "scenes/how_to_play_card.h"

namespace zw::app {
namespace {

TEST(HowToPlayCard, ShowsOverTheFirstRoundOnlyUntilClosedOnce) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open_in_memory();
    World world;
    build_how_to_play_card(world);
    HowToPlayCard first;
    first.scene_loaded(world);
    EXPECT_FALSE(first.showing()) << "the scene's card starts switched off";
    first.round_started(*store);
    EXPECT_TRUE(first.showing()) << "a store that never saw the card";
    EXPECT_EQ(store->get_int(saved_keys::how_to_play_seen), 0) << "showing it is not seeing it";
    EXPECT_TRUE(first.close(*store));
    EXPECT_FALSE(first.showing());
    EXPECT_EQ(store->get_int(saved_keys::how_to_play_seen), 1);
    EXPECT_FALSE(first.close(*store)) << "a second click is the game's";

    World next_scene;
    build_how_to_play_card(next_scene);
    // A new world and a new card object, so the store is the only thing that can remember the card
    // was closed.
    HowToPlayCard next_run;
    next_run.scene_loaded(next_scene);
    next_run.round_started(*store);
    EXPECT_FALSE(next_run.showing());
    // Asking for the card directly skips the check of the store, unlike the start of a round.
    next_run.show();
    EXPECT_TRUE(next_run.showing()) << "the Controls button shows it again";
    EXPECT_TRUE(next_run.close(*store));
    EXPECT_EQ(store->get_int(saved_keys::how_to_play_seen), 1);
}

TEST(HowToPlayCard, ASceneWithoutTheCardShowsNothingAndTakesNoClick) {
    std::unique_ptr<KeyValueStore> store = KeyValueStore::open_in_memory();
    World world;
    HowToPlayCard card;
    // The world has no card built in it, so the calls that follow must cope with finding none and
    // leave the store untouched, or a later scene with a card would never show it.
    card.scene_loaded(world);
    card.round_started(*store);
    EXPECT_FALSE(card.showing());
    EXPECT_FALSE(card.close(*store));
    EXPECT_EQ(store->get_int(saved_keys::how_to_play_seen), 0);
}

}  // namespace
}  // namespace zw::app
