#pragma once

#include <string>
#include <vector>

#include "engine/web/web_opener.h"

namespace zw {

// Stands in for the desktop's opener: notes each address instead of starting
// a program, so a test can see what would have been opened.
class RecordingOpener final : public WebOpener {
public:
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    bool open(const std::string& address) override {
        opened_.push_back(address);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

}  // namespace zw
