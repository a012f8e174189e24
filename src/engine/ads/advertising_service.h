#pragma once
// Video adverts as the game sees them: a placement is ready or not, showing
// one reports how it ended, and a default (non-rewarded) advert can be shown
// without waiting for a result. A result is always delivered on the game
// thread, never from inside show().
#include <functional>
#include <string_view>

namespace zw {

enum class ShowResult { Finished, Skipped, Failed };

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    virtual bool is_ready(std::string_view placement) const = 0;
    // A placement that is not ready reports Failed.
    virtual void show(std::string_view placement, std::function<void(ShowResult)> on_result) = 0;
    virtual void show_default() = 0;
};

}  // namespace zw
