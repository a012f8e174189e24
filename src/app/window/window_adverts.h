#pragma once
// The adverts as the window shows them. A desktop has no advert network, so
// by default the interstitial placement is never ready (starting a round and
// going back to the menu show nothing) and a rewarded placement shows a
// short reward card that counts down and then reports Finished. A policy
// chosen on the command line (`play --ads`) rules every placement instead,
// as `sim --ads` does headless. Skip on the card reports Skipped. Results
// travel through the world's poster, just as the headless service's arrive.
// While a card shows, the game behind it stands still.
#include <functional>
#include <optional>
#include <string>

#include "engine/ads/advertising_service.h"
#include "engine/ads/simulated_advertising.h"
#include "engine/ui/widget_layout.h"
#include "render/overlay_canvas.h"

namespace zw::app {

class WindowAdvertising final : public AdvertisingService {
public:
    static constexpr double rewarded_seconds = 3.0;
    static constexpr double default_seconds = 3.0;
    static constexpr std::string_view interstitial_placement = "video";

    explicit WindowAdvertising(SimulatedAdvertising::Poster poster, std::optional<AdvertPolicy> chosen = std::nullopt)
        : poster_(std::move(poster)), chosen_(chosen) {}

    AdvertPolicy policy(std::string_view placement) const;
    bool is_ready(std::string_view placement) const override;
    void show(std::string_view placement, std::function<void(ShowResult)> on_result) override;
    void show_default() override;

    bool showing() const { return advert_.has_value(); }
    // The card on screen is a rewarded one (not the default advert).
    bool showing_reward() const { return advert_.has_value() && advert_->on_result != nullptr; }
    double seconds_left() const { return advert_ ? advert_->seconds_left : 0.0; }
    // Real seconds pass only for the card on screen.
    void advance(double real_seconds);
    // True when the press landed on the card (which covers everything).
    bool press(const ScreenRect& canvas, Vector2 at);
    void paint(render::OverlayCanvas& canvas, const ScreenRect& area) const;

    static ScreenRect skip_button_on(const ScreenRect& canvas);

private:
    struct Showing {
        std::string placement;
        std::function<void(ShowResult)> on_result;
        double seconds_left;
    };
    void finish(ShowResult result);
    void report(std::function<void(ShowResult)> on_result, ShowResult result);

    SimulatedAdvertising::Poster poster_;
    std::optional<AdvertPolicy> chosen_;
    std::optional<Showing> advert_;
};

}  // namespace zw::app
