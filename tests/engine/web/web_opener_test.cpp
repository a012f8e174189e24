/*
 * Checks which addresses count as web pages, how a request to open one reaches the world's opener,
 * and how the system opener starts a program. The world tests use an opener that records
 * addresses, while the system tests write a small shell script and start it as a real process.
 * That script reports its arguments through a file, which the test waits for and reads. Log lines
 * are caught by swapping the log sink during a call.
 */
#include "engine/web/web_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "engine/web/web_address.h"
#include "support/recording_opener.h"

namespace zw {
namespace {

struct AddressCase {
    const char* address;
    bool accepted;
};

class WebAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddresses, OnlyHttpAndHttpsWithAHostAndNoSpaces) {
    EXPECT_EQ(is_web_address(GetParam().address), GetParam().accepted) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddresses,
    ::testing::Values(AddressCase{"https://example.org/zombie-waves", true}, AddressCase{"http://example.org", true},
                      AddressCase{"https://example.org/a?b=c#d", true}, AddressCase{"https://", false},
                      AddressCase{"https:///path", false}, AddressCase{"ftp://example.org", false},
                      AddressCase{"file:///etc/passwd", false}, AddressCase{"javascript:alert(1)", false},
                      AddressCase{"--help", false}, AddressCase{"example.org", false},
                      AddressCase{"https://example.org/a b", false}, AddressCase{"https://example.org/\nx", false},
                      AddressCase{"https://user@example.org", false}, AddressCase{"", false}));

// The sink is shared by the whole program, so the previous one is put back after the action. Each
// line is copied into a string, because a string_view does not own its text.
std::vector<std::string> logged_while(const std::function<void()>& action) {
    std::vector<std::string> lines;
    const log::Sink previous = log::set_sink([&](log::Level, std::string_view text) { lines.emplace_back(text); });
    action();
    log::set_sink(previous);
    return lines;
}

TEST(OpenWebAddress, GoesToTheWorldsOpenerOnlyForWebAddresses) {
    World world;
    std::vector<std::string> opened;
    world.add_system<WebSystem>(std::make_unique<RecordingOpener>(opened));
    open_web_address(world, "https://example.org/page");
    // Only the refused request runs under the catching sink, so the single line must come from the
    // refusal.
    const std::vector<std::string> lines = logged_while([&] { open_web_address(world, "file:///etc/passwd"); });
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/page"});
    ASSERT_EQ(lines.size(), 1u);
    // A refused address is not echoed: it may hold anything.
    EXPECT_EQ(lines[0].find("passwd"), std::string::npos);
}

TEST(OpenWebAddress, WithoutAnOpenerOnlyALogLineSaysThePage) {
    World world;
    const std::vector<std::string> lines = logged_while([&] { open_web_address(world, "https://example.org/page"); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://example.org/page"), std::string::npos);
}

class SystemOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and process: tests run side by side.
        folder_ = std::filesystem::temp_directory_path() /
                  ("zw-web-opener-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(getpid()));
        // A "heard" file left by an earlier run would be taken for this run's answer.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        program_ = folder_ / "opener";
        // The script writes the argument count and the first argument to a temporary file, then
        // renames it. A rename within one folder happens in one step, so once "heard" exists it is
        // complete.
        std::ofstream(program_) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (folder_ / "heard").string()
                                << ".tmp\"\nmv \"" << (folder_ / "heard").string() << ".tmp\" \""
                                << (folder_ / "heard").string() << "\"\n";
        // A newly written file is not executable, and the script could not be started without
        // this.
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The program runs on its own, so its answer may come late. The loop waits up to 200 * 10 ms =
    // 2 s; after that the missing file reads as empty text, and the comparison fails instead of
    // hanging.
    std::string heard() {
        const std::filesystem::path file = folder_ / "heard";
        for (int wait = 0; wait < 200 && !std::filesystem::exists(file); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
    std::filesystem::path program_;
};

TEST_F(SystemOpener, StartsTheProgramWithTheAddressAsItsOneArgumentAndNoShell) {
    // A shell would run the part in $( ) and create the file "ran", with ${IFS} serving as the
    // space. Passed on as a plain argument, the text arrives unchanged and counts as one.
    const std::string address = "https://example.org/$(touch${IFS}" + (folder_ / "ran").string() + ")`id`;x";
    SystemWebOpener opener(program_.string());
    EXPECT_TRUE(opener.open(address));
    EXPECT_EQ(heard(), "1|" + address);
    // Looked at only after heard() has returned, when the program has already had its chance to
    // run.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "ran"));
}

TEST_F(SystemOpener, AMissingProgramOnlyLogsThePage) {
    SystemWebOpener opener((folder_ / "no-such-opener").string());
    // Starts as true, so that the false expected below can only come from open().
    bool started = true;
    const std::vector<std::string> lines = logged_while([&] { started = opener.open("https://example.org/page"); });
    EXPECT_FALSE(started);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("https://example.org/page"), std::string::npos);
}

}  // namespace
}  // namespace zw
