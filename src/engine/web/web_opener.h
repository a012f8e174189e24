#pragma once
// Opening a web address in the system's browser. The window installs a
// WebSystem with the desktop's opener; headless runs have none, and an
// address they are asked to open only reaches the log.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/world_system.h"

namespace zw {

class World;

class WebOpener {
public:
    virtual ~WebOpener() = default;
    // The address has passed is_web_address. Says whether an opener started.
    virtual bool open(const std::string& address) = 0;
};

// Starts the desktop's opener program directly, with the address as its one
// argument: no shell ever reads the address.
class SystemWebOpener final : public WebOpener {
public:
    explicit SystemWebOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    bool open(const std::string& address) override;

private:
    std::string program_;
};

class WebSystem final : public WorldSystem {
public:
    explicit WebSystem(std::unique_ptr<WebOpener> opener) : opener_(std::move(opener)) {}
    WebOpener& opener() { return *opener_; }

private:
    std::unique_ptr<WebOpener> opener_;
};

// Opens `address` through the world's WebSystem. An address that is not
// http or https is refused, and one that nothing can open is only logged.
void open_web_address(World& world, const std::string& address);

}  // namespace zw
