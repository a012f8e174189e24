#pragma once
// The simulated advertising service as the window shows it: a full-window
// "advert" that counts down and can be skipped. Running out the countdown
// reports Finished and Skip reports Skipped, through the world's poster,
// just as the headless service's results arrive. A default advert shows the
// same panel and reports nothing. While an advert shows, the game behind it
// stands still, as it would behind a real one.
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/advertising_service.h"
#include "platform/ads/simulated_advertising.h"
#include "platform/ui/widget_layout.h"
#include "render/overlay_canvas.h"

namespace zw::app {

class WindowAdvertising final : public AdvertisingService {
public:
    static constexpr double rewarded_seconds = 5.0;
    static constexpr double default_seconds = 3.0;

    explicit WindowAdvertising(SimulatedAdvertising::Poster poster) : poster_(std::move(poster)) {}

    bool is_ready(std::string_view) const override { return !showing(); }
    void show(std::string_view placement, std::function<void(ShowResult)> on_result) override;
    void show_default() override;

    bool showing() const { return advert_.has_value(); }
    // Real seconds pass only for the advert on screen.
    void advance(double real_seconds);
    // True when the press landed on the advert (which covers everything).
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

    SimulatedAdvertising::Poster poster_;
    std::optional<Showing> advert_;
};

}  // namespace zw::app
