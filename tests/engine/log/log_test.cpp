/*
 * Checks that text bound for the log keeps valid UTF-8 and has control characters and malformed
 * bytes written as \x escapes. A table drives the printable function directly, and one test
 * follows a broken stored text from the JSON reader into a captured warning.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/records.h"
#include "engine/storage/storage_test_support.h"

namespace zw {
namespace {

struct Printed {
    const char* name;
    std::string text;
    std::string line;
};

// gtest finds this by argument type and shows the short name instead of the raw fields.
void PrintTo(const Printed& printed, std::ostream* out) { *out << printed.name; }

class LogLine : public ::testing::TestWithParam<Printed> {};

TEST_P(LogLine, KeepsUtf8AndEscapesEveryOtherByte) { EXPECT_EQ(log::printable(GetParam().text), GetParam().line); }

// Some rows have the shape of UTF-8 but break its rules: C0 AF spells the slash 2F in two bytes,
// ED A0 80 is the surrogate D800, and F4 90 80 80 is 110000, one past the last code point. The
// controls row gives its length, 14, because the NUL at its end would otherwise be lost.
INSTANTIATE_TEST_SUITE_P(
    Texts, LogLine,
    ::testing::Values(Printed{"plain", "coins: 100", "coins: 100"},
                      Printed{"two_to_four_byte_letters", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa7\x9f", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa7\x9f"},
                      Printed{"stray_bytes", "a\xff" "b\x80", "a\\xffb\\x80"},
                      Printed{"cut_short", "\xe2\x82", "\\xe2\\x82"},
                      Printed{"overlong_slash", "\xc0\xaf", "\\xc0\\xaf"},
                      Printed{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                      Printed{"past_the_last_code_point", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
                      Printed{"controls", std::string("new\nline\x1b[2J\x7f\0", 14), "new\\x0aline\\x1b[2J\\x7f\\x00"}),
    storage_test::case_name<Printed>);

TEST(LogLine, AStoredTextThatIsNotUtf8ReachesTheLogEscaped) {
    storage_test::LogCapture log;
    EXPECT_FALSE(character_equipment_from_json("{\"skin\":\xff\xfe}", "\"CharacterData\""));
    const std::vector<std::string> warnings = log.at(log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\\xff"), std::string::npos) << warnings[0];
    EXPECT_EQ(warnings[0].find('\xff'), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace zw
