#pragma once
// An advertising service that tells a recorder what the game learnt from
// the service it wraps: each readiness it asked for and each result it got.
#include <functional>
#include <memory>

#include "engine/ads/advertising_service.h"
#include "engine/replay/session_recorder.h"

namespace zw {

class RecordingAdvertising final : public AdvertisingService {
public:
    RecordingAdvertising(std::unique_ptr<AdvertisingService> inner, SessionRecorder& recorder)
        : inner_(std::move(inner)), recorder_(recorder) {}

    bool is_ready(std::string_view placement) const override;
    void show(std::string_view placement, std::function<void(ShowResult)> on_result) override;
    void show_default() override { inner_->show_default(); }

private:
    std::unique_ptr<AdvertisingService> inner_;
    SessionRecorder& recorder_;
};

}  // namespace zw
