/*
 * Runs at most one advert card at a time, kept in advert_ from its opening to its result. A
 * request either opens a card or hands its result straight to the poster, as the policy decides.
 * An open card ends through finish, when advance has used up its seconds or press hits the skip
 * button.
 */
#include "app/window/window_adverts.h"

#include <cmath>
#include <utility>

namespace zw::app {

AdvertPolicy WindowAdvertising::policy(std::string_view placement) const {
    if (chosen_) return *chosen_;
    return placement == interstitial_placement ? AdvertPolicy::NotReady : AdvertPolicy::AlwaysFinish;
}

bool WindowAdvertising::is_ready(std::string_view placement) const {
    return !showing() && policy(placement) != AdvertPolicy::NotReady;
}

// The result is bound into the posted call, so the poster alone decides when the callback runs. An
// empty callback posts nothing.
void WindowAdvertising::report(std::function<void(ShowResult)> on_result, ShowResult result) {
    if (on_result) poster_([callback = std::move(on_result), result] { callback(result); });
}

void WindowAdvertising::show(std::string_view placement, std::function<void(ShowResult)> on_result) {
    // One advert at a time; a second request fails, as a busy service's would.
    if (showing()) return report(std::move(on_result), ShowResult::Failed);
    switch (policy(placement)) {
        case AdvertPolicy::AlwaysFinish: break;
        case AdvertPolicy::AlwaysSkip: return report(std::move(on_result), ShowResult::Skipped);
        case AdvertPolicy::AlwaysFail:
        case AdvertPolicy::NotReady: return report(std::move(on_result), ShowResult::Failed);
    }
    // An empty callback is how showing_reward knows the default advert, so a request without one
    // gets a callback that does nothing.
    if (!on_result) on_result = [](ShowResult) {};
    advert_ = Showing{std::string(placement), std::move(on_result), rewarded_seconds};
}

void WindowAdvertising::show_default() {
    if (showing() || policy(interstitial_placement) != AdvertPolicy::AlwaysFinish) return;
    advert_ = Showing{std::string(interstitial_placement), {}, default_seconds};
}

void WindowAdvertising::advance(double real_seconds) {
    if (!advert_) return;
    advert_->seconds_left -= real_seconds;
    if (advert_->seconds_left <= 0.0) finish(ShowResult::Finished);
}

void WindowAdvertising::finish(ShowResult result) {
    // Taken out before the reset destroys it. The card is gone before the result is posted, so the
    // callback finds showing() false and can ask for another advert.
    std::function<void(ShowResult)> callback = std::move(advert_->on_result);
    advert_.reset();
    report(std::move(callback), result);
}

// Both press and paint use this, so the drawn button is the one that answers. On a 1920x1080
// canvas at the origin it runs from (1660, 960) to (1880, 1040).
ScreenRect WindowAdvertising::skip_button_on(const ScreenRect& canvas) {
    return ScreenRect{canvas.x + canvas.width - 260.0f, canvas.y + canvas.height - 120.0f, 220.0f, 80.0f};
}

bool WindowAdvertising::press(const ScreenRect& canvas, Vector2 at) {
    if (!advert_) return false;
    if (skip_button_on(canvas).contains(at)) finish(ShowResult::Skipped);
    // A press beside the button counts as taken too, so that the caller can keep it from the
    // controls underneath.
    return true;
}

void WindowAdvertising::paint(render::OverlayCanvas& canvas, const ScreenRect& area) const {
    if (!advert_) return;
    canvas.fill(area, Color{0.10f, 0.12f, 0.30f, 0.92f});
    const ScreenRect banner{area.x + area.width * 0.25f, area.y + area.height * 0.3f, area.width * 0.5f,
                            area.height * 0.2f};
    canvas.fill(banner, Color{0.95f, 0.80f, 0.20f, 1.0f}, 24.0f);
    canvas.text(banner, showing_reward() ? "Advert: reward" : "Advert", Color{0.1f, 0.1f, 0.2f, 1.0f},
                render::TextAlign::Centre, 40.0f);
    // Rounded up, 2.1 seconds read as 3, and a card still open does not show 0.
    const int seconds = static_cast<int>(std::ceil(advert_->seconds_left));
    const ScreenRect countdown{banner.x, banner.y + banner.height + 30.0f, banner.width, 70.0f};
    canvas.text(countdown, "ends in " + std::to_string(seconds) + " s", Color{1.0f, 1.0f, 1.0f, 1.0f});
    const ScreenRect skip = skip_button_on(area);
    canvas.fill(skip, Color{0.85f, 0.42f, 0.12f, 1.0f}, 10.0f);
    canvas.text(skip, "Skip", Color{1.0f, 1.0f, 1.0f, 1.0f});
}

}  // namespace zw::app
