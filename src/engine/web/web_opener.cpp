#include "engine/web/web_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/web/web_address.h"

extern char** environ;

namespace zw {

bool SystemWebOpener::open(const std::string& address) {
    std::vector<char*> arguments{const_cast<char*>(program_.c_str()), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, arguments.data(), environ);
    if (failed != 0) {
        log::info("no web browser could be started (" + program_ + ": " + std::strerror(failed) +
                  "); the page is " + address);
        return false;
    }
    // The opener hands the page to the browser and ends; reap it without
    // holding up the frame.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void open_web_address(World& world, const std::string& address) {
    if (!is_web_address(address)) {
        // Not echoed: an address that failed the check may hold anything.
        log::warning("refused to open an address that is not a plain http or https one");
        return;
    }
    WebSystem* web = world.system<WebSystem>();
    if (web == nullptr) {
        log::info("no web browser here; the page is " + address);
        return;
    }
    web->opener().open(address);
}

}  // namespace zw
