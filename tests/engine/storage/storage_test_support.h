/*
 * Gives a storage test a folder and a log record that last as long as the objects holding them.
 * ScratchFolder empties its place on construction and removes it at the end; LogCapture installs
 * itself as the log sink and puts the former sink back, so nested captures must end in the reverse
 * order of their start.
 */
#pragma once
// Shared by the storage tests: a private folder per test, whole-file byte
// reads and writes, and a capture of what the code logged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/log/log.h"

namespace zw::storage_test {

// ctest runs tests side by side, so the name carries the test and the process.
class ScratchFolder {
public:
    ScratchFolder() {
        // There is a current test only while one runs, so the object must be made in a test body
        // or as a fixture member, not as a global.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zw-storage-") + test->test_suite_name() + "-" + test->name() + "-" +
                           std::to_string(::getpid());
        // Parameterized suite and test names contain slashes, which would otherwise become nested
        // folders.
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() / name;
        // A killed run leaves its folder behind, and a later process may get the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Names of everything directly inside, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// Names parameterized cases after their "name" field.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& tested) {
    return tested.param.name;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
inline std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct LogLine {
    log::Level level;
    std::string text;
};

// The sink holds a pointer to this object, so copying is ruled out and the object must outlive its
// use as the sink.
class LogCapture {
public:
    LogCapture()
        : previous_(log::set_sink([this](log::Level level, std::string_view text) {
              lines_.push_back({level, std::string(text)});
          })) {}
    ~LogCapture() { log::set_sink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> at(log::Level level) const {
        std::vector<std::string> texts;
        for (const LogLine& line : lines_) {
            if (line.level == level) texts.push_back(line.text);
        }
        return texts;
    }

    bool empty() const { return lines_.empty(); }

private:
    // Must stay above previous_, whose initializer installs the sink that appends here.
    std::vector<LogLine> lines_;
    log::Sink previous_;
};

}  // namespace zw::storage_test
