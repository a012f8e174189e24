/*
 * Hooks the world's trace to the store, so a reported write becomes a store_write entry; the
 * callback refers to the trace, which must outlive it.
 */
#include "engine/storage/store_system.h"

#include "engine/scene/world.h"

namespace zw {

void StoreSystem::attach(World& world) {
    if (!store_) return;
    Trace& trace = world.trace();
    store_->on_write([&trace](const StoreWrite& write) {
        if (write.number) {
            trace.write("store_write", {{"key", write.key}, {"value", *write.number}});
        } else {
            trace.write("store_write", {{"key", write.key}, {"text", write.text}});
        }
    });
}

}  // namespace zw
