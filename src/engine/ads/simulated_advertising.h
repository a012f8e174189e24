#pragma once
// Adverts without a network, for headless runs and tests. A policy decides
// how each placement behaves, and results travel through the poster given at
// construction (the game passes World::post), so a result arrives at the
// start of the next frame the way a real service's callback would.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/ads/advertising_service.h"

namespace zw {

enum class AdvertPolicy { AlwaysFinish, AlwaysSkip, AlwaysFail, NotReady };

class SimulatedAdvertising final : public AdvertisingService {
public:
    using Poster = std::function<void(std::function<void()>)>;

    // `default_placement` is the placement whose readiness gates show_default().
    explicit SimulatedAdvertising(Poster poster, std::string default_placement = "video");

    // The policy of every placement without one of its own.
    void set_policy(AdvertPolicy policy) { global_policy_ = policy; }
    void set_policy(std::string_view placement, AdvertPolicy policy);
    AdvertPolicy policy(std::string_view placement) const;

    bool is_ready(std::string_view placement) const override;
    void show(std::string_view placement, std::function<void(ShowResult)> on_result) override;
    void show_default() override;

    // Every show() call counts, ready or not; default adverts count only
    // when one was actually shown.
    int shows(std::string_view placement) const;
    int default_shows() const { return default_shows_; }

private:
    Poster poster_;
    std::string default_placement_;
    AdvertPolicy global_policy_ = AdvertPolicy::AlwaysFinish;
    std::map<std::string, AdvertPolicy, std::less<>> placement_policies_;
    std::map<std::string, int, std::less<>> shows_;
    int default_shows_ = 0;
};

}  // namespace zw
