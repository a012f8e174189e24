#include "app/screenshot_stage.h"

#include <array>
#include <utility>

#include "app/game_session.h"
#include "app/wave_clearing.h"
#include "manager/saved_keys.h"
#include "menu/canvas_gl_menu.h"
#include "menu/gift_box.h"
#include "menu/menu_script.h"
#include "menu/shop_script.h"
#include "engine/animation/animator.h"
#include "engine/scene/world.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "player/improvments.h"
#include "player/player_move.h"
#include "weapons/barell_expl.h"
#include "weapons/guns.h"
#include "zombies/item_script.h"
#include "zombies/zombies.h"

namespace zw::app {
namespace {

constexpr float frame_seconds = 1.0f / 60.0f;
// A gift box gives a weapon 3 times in 10; so many offers find one.
constexpr int most_gift_offers = 60;
constexpr int wave_four = 4;
constexpr int wave_five = 5;
constexpr int wave_six = 6;
constexpr int most_panel_frames = 60 * 20;

const std::array<std::pair<ScreenshotStage, const char*>, 22> names{{
    {ScreenshotStage::Menu, "menu"},
    {ScreenshotStage::Gift, "gift"},
    {ScreenshotStage::GiftMoney, "gift-money"},
    {ScreenshotStage::GiftWeapon, "gift-weapon"},
    {ScreenshotStage::ShopWeapons, "shop-weapons"},
    {ScreenshotStage::ShopSkins, "shop-skins"},
    {ScreenshotStage::ShopShort, "shop-short"},
    {ScreenshotStage::Settings, "settings"},
    {ScreenshotStage::Advert, "advert"},
    {ScreenshotStage::Wave1, "wave1"},
    {ScreenshotStage::Wave4, "wave4"},
    {ScreenshotStage::Wave5, "wave5"},
    {ScreenshotStage::Wave6, "wave6"},
    {ScreenshotStage::Perks, "perks"},
    {ScreenshotStage::Lose, "lose"},
    {ScreenshotStage::EndOfRound, "end"},
    {ScreenshotStage::Pause, "pause"},
    {ScreenshotStage::Resurrection, "resurrection"},
    {ScreenshotStage::BarrelBlast, "barrel"},
    {ScreenshotStage::Pickups, "pickups"},
    {ScreenshotStage::Overheated, "overheated"},
    {ScreenshotStage::Hurt, "hurt"},
}};

template <class T>
T* find(GameSession& session) {
    return session.world().find_object_of_type<T>();
}

void settle(GameSession& session, float seconds) {
    for (float t = 0.0f; t < seconds; t += frame_seconds) session.run_frame(frame_seconds);
}

// Offers and opens the box until it gives what `wanted` looks for.
bool open_gift_until(GameSession& session, bool weapon) {
    GiftBox* box = find<GiftBox>(session);
    if (box == nullptr) return false;
    for (int offer = 0; offer < most_gift_offers; ++offer) {
        box->GetGift();
        box->OpenGift();
        settle(session, 0.1f);
        const bool gave_weapon = box->weapon_gift && box->weapon_gift->is_active_and_enabled();
        const bool gave_money = box->money_gift && box->money_gift->active_self();
        if (weapon ? gave_weapon : gave_money) return true;
    }
    return false;
}

// The shop on a tab, with an owned, the equipped and an unowned lot to see;
// the lot chosen last is a dear one, so its price shows on the buy button.
bool open_shop(GameSession& session, int tab) {
    session.take_gift();
    ShopScript* shop = find<ShopScript>(session);
    CanvasGLMenu* menu = find<CanvasGLMenu>(session);
    if (shop == nullptr || menu == nullptr) return false;
    // As the menu's shop button does: the menu closes and the shop opens.
    menu->StartAnimCloseMenu();
    shop->OpenShopStartAnim();
    shop->SelectScroll(tab);
    if (tab == 0) {
        shop->OnWeaponButton(5);
    } else {
        shop->OnSkinButton(5);
    }
    return true;
}

bool lose_panel_open(const PlayerMove& player) {
    const Animator* panel = player.anim_canvas_lose.get();
    if (panel == nullptr) return false;
    for (const Transform* child : panel->transform().children()) {
        if (child->game_object().active_self()) return true;
    }
    return false;
}

// The player falls, the lose panel opens, and the resurrection starts as a
// finished advert starts it.
bool begin_resurrection(GameSession& session, PlayerMove& player) {
    player.GetDamaged(player.HP_max * 10.0f, 0.0f);
    for (int frame = 0; frame < most_panel_frames && !lose_panel_open(player); ++frame) {
        session.run_frame(frame_seconds);
    }
    if (!lose_panel_open(player)) return false;
    player.Resurrect();
    return true;
}

// The intact barrel nearest the player goes off, as the shot that empties it would set it off.
bool blow_nearest_barrel(GameSession& session) {
    const PlayerMove* player = find<PlayerMove>(session);
    if (player == nullptr) return false;
    BarellExpl* nearest = nullptr;
    float nearest_distance = 0.0f;
    for (BarellExpl* barrel : session.world().find_objects_of_type<BarellExpl>()) {
        if (barrel->hits <= 0) continue;
        const float distance = Vector3::distance(barrel->transform().position(), player->transform().position());
        if (nearest == nullptr || distance < nearest_distance) {
            nearest = barrel;
            nearest_distance = distance;
        }
    }
    if (nearest == nullptr) return false;
    nearest->DoHit(BarellExpl::intact_hits);
    return true;
}

// A health pack, money and a heat pickup a few steps before the player,
// each made from a zombie's drop as its death makes one.
bool drop_pickups(GameSession& session) {
    const PlayerMove* player = find<PlayerMove>(session);
    const Zombies* zombie = nullptr;
    for (const Zombies* each : session.world().find_objects_of_type<Zombies>()) {
        if (each->item) zombie = each;
    }
    if (player == nullptr || zombie == nullptr) return false;
    const Vector3 at = player->transform().position();
    const std::array<std::pair<ItemScript::TypeItem, Vector3>, 3> drops{{
        {ItemScript::TypeItem::HP_pack, {-2.0f, 0.0f, 3.0f}},
        {ItemScript::TypeItem::Money, {0.0f, 0.0f, 3.5f}},
        {ItemScript::TypeItem::Patrons, {2.0f, 0.0f, 3.0f}},
    }};
    for (const auto& drop : drops) {
        GameObject& item = session.world().instantiate(*zombie->item, at + drop.second, Quaternion::identity());
        if (ItemScript* pickup = item.get_component<ItemScript>()) pickup->InitializeItem(drop.first);
    }
    return true;
}

// The weapon in hand at its top heat and locked, as firing on past it
// leaves it; it cools from there while the player rests.
bool overheat_weapon(PlayerMove& player) {
    Guns* gun = player.now_gun_script.get();
    if (gun == nullptr) return false;
    gun->temp = Guns::top_temperature;
    player.peregrev = true;
    return true;
}

// A bite from behind the player's right: a fifth of his health, the blood
// at the screen's edge on that side.
constexpr float hurt_angle_degrees = 135.0f;
constexpr float hurt_share_of_health = 0.2f;

bool reach_round_panel(GameSession& session, ScreenshotStage stage) {
    // The panel (or the resurrection) is what the picture shows: the player
    // has closed the how-to-play card before, which would stand over it.
    session.store().set_int(saved_keys::how_to_play_seen, 1);
    if (!session.start_round()) return false;
    settle(session, 2.0f);
    PlayerMove* player = find<PlayerMove>(session);
    if (player == nullptr) return false;
    switch (stage) {
        case ScreenshotStage::Perks:
            if (!player->improve) return false;
            player->improve->NewLevel();
            break;
        case ScreenshotStage::Lose:
            player->GetDamaged(player->HP_max * 10.0f, 0.0f);
            // The panel opens once the death clip has played, on the way to a standstill.
            for (int frame = 0; frame < most_panel_frames && !lose_panel_open(*player); ++frame) {
                session.run_frame(frame_seconds);
            }
            return lose_panel_open(*player);
        case ScreenshotStage::EndOfRound: player->EndGamePanel(); break;
        case ScreenshotStage::Resurrection: return begin_resurrection(session, *player);
        case ScreenshotStage::Pickups:
            // Zombies are made once the first wave's spawning begins.
            settle(session, 4.0f);
            return drop_pickups(session);
        case ScreenshotStage::Pause: player->SetPause(); break;
        case ScreenshotStage::Overheated: return overheat_weapon(*player);
        case ScreenshotStage::Hurt: player->GetDamaged(player->HP_max * hurt_share_of_health, hurt_angle_degrees); break;
        default: break;
    }
    return true;
}

}  // namespace

std::optional<ScreenshotStage> screenshot_stage_named(std::string_view name) {
    for (const auto& [stage, named] : names) {
        if (name == named) return stage;
    }
    return std::nullopt;
}

const std::vector<std::string>& screenshot_stage_names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const auto& entry : names) out.emplace_back(entry.second);
        return out;
    }();
    return all;
}

bool stage_plays(ScreenshotStage stage) {
    return stage == ScreenshotStage::Wave1 || stage == ScreenshotStage::Wave4 || stage == ScreenshotStage::Wave5 ||
           stage == ScreenshotStage::Wave6 ||
           stage == ScreenshotStage::BarrelBlast;
}

bool reach_stage(GameSession& session, ScreenshotStage stage, std::string& problem, std::optional<int> graphics) {
    settle(session, 0.5f);
    if (graphics) {
        MenuScript* menu = find<MenuScript>(session);
        if (menu != nullptr && menu->settings) menu->settings->set_value(*graphics);
    }
    bool reached = true;
    switch (stage) {
        case ScreenshotStage::Gift: break;
        case ScreenshotStage::Menu: session.take_gift(); break;
        case ScreenshotStage::GiftMoney: reached = open_gift_until(session, false); break;
        case ScreenshotStage::GiftWeapon: reached = open_gift_until(session, true); break;
        case ScreenshotStage::ShopWeapons: reached = open_shop(session, 0); break;
        case ScreenshotStage::ShopSkins: reached = open_shop(session, 1); break;
        case ScreenshotStage::ShopShort:
            // A fresh save banks nothing: the minigun is refused.
            reached = open_shop(session, 0);
            if (ShopScript* shop = find<ShopScript>(session); reached && shop != nullptr) shop->BuyWeapon();
            break;
        case ScreenshotStage::Settings:
            session.take_gift();
            if (ShopScript* shop = find<ShopScript>(session)) shop->SettingOpenAnim();
            break;
        case ScreenshotStage::Advert:
            session.take_gift();
            if (MenuScript* menu = find<MenuScript>(session)) menu->RewardedMoney();
            break;
        case ScreenshotStage::Wave1: reached = session.start_round(); break;
        case ScreenshotStage::Wave4: reached = session.start_round() && clear_waves_until(session, wave_four); break;
        case ScreenshotStage::Wave5: reached = session.start_round() && clear_waves_until(session, wave_five); break;
        case ScreenshotStage::Wave6: reached = session.start_round() && clear_waves_until(session, wave_six); break;
        case ScreenshotStage::BarrelBlast:
            reached = session.start_round() && clear_waves_until(session, wave_four);
            if (reached) settle(session, 3.0f);
            reached = reached && blow_nearest_barrel(session);
            break;
        default: reached = reach_round_panel(session, stage); break;
    }
    if (!reached) problem = "the game could not be brought to that stage";
    return reached;
}

}  // namespace zw::app
