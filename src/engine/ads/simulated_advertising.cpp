/*
 * Simulates adverts without displaying any: a placement's own policy, or the global one where none
 * is set, decides whether it is ready and how a show ends. show() turns that policy into a result
 * and hands the callback to the poster, which decides when it runs.
 */
#include "engine/ads/simulated_advertising.h"

#include <utility>

#include "engine/log/log.h"

namespace zw {
namespace {

ShowResult result_of(AdvertPolicy policy) {
    switch (policy) {
        case AdvertPolicy::AlwaysFinish: return ShowResult::Finished;
        case AdvertPolicy::AlwaysSkip: return ShowResult::Skipped;
        case AdvertPolicy::AlwaysFail:
        case AdvertPolicy::NotReady: break;
    }
    return ShowResult::Failed;
}

}  // namespace

SimulatedAdvertising::SimulatedAdvertising(Poster poster, std::string default_placement)
    : poster_(std::move(poster)), default_placement_(std::move(default_placement)) {}

void SimulatedAdvertising::set_policy(std::string_view placement, AdvertPolicy policy) {
    placement_policies_.insert_or_assign(std::string(placement), policy);
}

AdvertPolicy SimulatedAdvertising::policy(std::string_view placement) const {
    const auto found = placement_policies_.find(placement);
    return found == placement_policies_.end() ? global_policy_ : found->second;
}

bool SimulatedAdvertising::is_ready(std::string_view placement) const {
    return policy(placement) != AdvertPolicy::NotReady;
}

void SimulatedAdvertising::show(std::string_view placement, std::function<void(ShowResult)> on_result) {
    // Counted before any check, so a show that fails, has no callback or is dropped still counts.
    ++shows_[std::string(placement)];
    if (!on_result) return;
    if (!poster_) {
        log::error("adverts: no poster to deliver the result of \"" + std::string(placement) + "\"; dropped");
        return;
    }
    // Settled now rather than when the callback runs, so a set_policy() call in between affects
    // only later shows.
    const ShowResult result = result_of(policy(placement));
    poster_([callback = std::move(on_result), result] { callback(result); });
}

void SimulatedAdvertising::show_default() {
    // Unlike show(), a placement that is not ready adds nothing to the count.
    if (!is_ready(default_placement_)) return;
    ++default_shows_;
}

int SimulatedAdvertising::shows(std::string_view placement) const {
    const auto found = shows_.find(placement);
    // Default shows are counted apart and do not appear here.
    return found == shows_.end() ? 0 : found->second;
}

}  // namespace zw
