// Heating, overheating and cooling of a weapon, and the improvements that
// perks, pickups and start bonuses make to it.
#include "engine/effects/particle_system.h"
#include "engine/scene/world.h"
#include "engine/ui/progress_bar.h"
#include "player/player_move.h"
#include "weapons/guns.h"

namespace zw {
namespace {

// Heat rises while a request was seen pending less than this long ago, and
// the weapon cools once it has rested this long.
constexpr float rest_threshold = 0.1f;
constexpr double overheat_lock_seconds = 3.0;

}  // namespace

void Guns::Time_No_Shoot() {
    if (pm && pm->shhot && pm->is_cast_laser) {
        time_no_shoot = 0.0f;
    } else {
        time_no_shoot += world().clock().delta_time();
    }
}

// Damage and fire-rate improvements taken in the round make the weapon heat
// faster in proportion.
Routine Guns::Hot() {
    while (true) {
        co_await wait_until([this] { return time_no_shoot < rest_threshold; });
        const float ratio = (start_time_betweenShots + Damage) / (time_betwen_shoots + start_damage);
        temp += world().clock().delta_time() * multiple_temp * ratio;
        if (temp > top_temperature) {
            temp = top_temperature;
            if (!peregrev) start_routine(WaitFreeze());
        }
        set_bar();
    }
}

// Cooling speeds up the longer the weapon rests.
Routine Guns::Freeze() {
    while (true) {
        co_await wait_until([this] { return time_no_shoot >= rest_threshold; });
        temp -= world().clock().delta_time() * time_no_shoot;
        set_bar();
        if (temp < 0.0f) temp = 0.0f;
    }
}

Routine Guns::WaitFreeze() {
    peregrev = true;
    if (peregrev_ps) peregrev_ps->play();
    if (pm) pm->peregrev = true;
    co_await wait_seconds(overheat_lock_seconds);
    if (pm) pm->peregrev = false;
    if (peregrev_ps) peregrev_ps->stop();
    peregrev = false;
}

void Guns::set_bar() {
    if (!pbp) return;
    pbp->current = temp;
    pbp->maximum = top_temperature;
}

void Guns::DecreaseTempItem() {
    temp = temp - 4.0f;
    if (temp < 0.0f) temp = 0.0f;
}

void Guns::IncreaseDamageThisGun() { Damage += start_damage * 30.0f / 100.0f; }

void Guns::IncreseSpeedShoting() { time_betwen_shoots += time_betwen_shoots * -10.0f / 100.0f; }

void Guns::DecreaseMultipleTemprature() { multiple_temp += multiple_temp * -20.0f / 100.0f; }

void Guns::SetStartImprovment(StartImprovments improvment) {
    switch (improvment) {
        case StartImprovments::Damage:
            Damage += Damage * 0.5f;
            start_damage = Damage;
            break;
        case StartImprovments::HeatSpeed:
            multiple_temp += multiple_temp * -0.4f;
            break;
        case StartImprovments::Speed:
            time_betwen_shoots += time_betwen_shoots * -0.2f;
            start_time_betweenShots = time_betwen_shoots;
            break;
        default:
            break;
    }
}

}  // namespace zw
