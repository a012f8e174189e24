#pragma once
// Makes the saved store reachable from components through
// world().system<StoreSystem>(); the app opens the file (or a memory store).
#include <memory>
#include <utility>

#include "engine/scene/world_system.h"
#include "engine/storage/key_value_store.h"
#include "engine/trace/trace.h"

namespace zw {

class StoreSystem final : public WorldSystem {
public:
    explicit StoreSystem(std::unique_ptr<KeyValueStore> store) : store_(std::move(store)) {}

    void attach(World& world) override;

    KeyValueStore& store() { return *store_; }

private:
    std::unique_ptr<KeyValueStore> store_;
};

}  // namespace zw
