#pragma once
// Makes the world's advertising service reachable from components through
// world().system<AdvertisingSystem>(); the app chooses which service it is.
#include <memory>
#include <utility>

#include "engine/ads/advertising_service.h"
#include "engine/scene/world_system.h"

namespace zw {

class AdvertisingSystem final : public WorldSystem {
public:
    explicit AdvertisingSystem(std::unique_ptr<AdvertisingService> service) : service_(std::move(service)) {}

    AdvertisingService& service() { return *service_; }

private:
    std::unique_ptr<AdvertisingService> service_;
};

}  // namespace zw
