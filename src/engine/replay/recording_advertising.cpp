/*
 * Passes advert calls to the wrapped service, recording each readiness answer and each result
 * before the game gets it.
 */
#include "engine/replay/recording_advertising.h"

namespace zw {

bool RecordingAdvertising::is_ready(std::string_view placement) const {
    const bool ready = inner_->is_ready(placement);
    recorder_.advert_ready(ready);
    return ready;
}

void RecordingAdvertising::show(std::string_view placement, std::function<void(ShowResult)> on_result) {
    // Such a result goes unrecorded, since a replay queues only shows that have a callback.
    if (!on_result) {
        inner_->show(placement, nullptr);
        return;
    }
    inner_->show(placement, [this, callback = std::move(on_result)](ShowResult result) {
        recorder_.advert_result(result);
        callback(result);
    });
}

}  // namespace zw
