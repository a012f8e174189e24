// Names in the content that stand for files reach files of the content
// folder only, and only regular ones of a sane size: a name that led to
// /dev/zero grew the game without end, one that led to a FIFO blocked the
// load for ever, and "../" or an absolute name read any file at all.
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/text_file.h"
#include "engine/storage/storage_test_support.h"
#include "scenes/game_assets.h"
#include "scenes/game_content.h"

namespace zw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Makes a file or link inside the copied content folder, next to the copy.
using Plant = std::function<void(const fs::path& content, const fs::path& outside)>;

struct NamedFile {
    const char* name;     // the case
    const char* written;  // the controller name written into the first kind of zombies.json
    Plant plant;
    const char* complaint;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const NamedFile& file, std::ostream* out) { *out << file.name; }

// For the cases where the written name alone is at fault and no file has to be made.
void nothing(const fs::path&, const fs::path&) {}

// Well-formed JSON that really exists, so a refusal cannot be put down to a missing or unreadable
// target.
void write_secret(const fs::path& outside) { storage_test::write_bytes(outside / "secret.json", "{\"layers\": []}"); }

class ControllerNamedInZombies : public ::testing::TestWithParam<NamedFile> {};

TEST_P(ControllerNamedInZombies, IsRefusedAtItsPlaceInTheFile) {
    storage_test::ScratchFolder scratch;
    const fs::path content = scratch.path() / "content";
    // Works on a copy, because the test rewrites zombies.json and plants files that must not end
    // up in the shipped content.
    fs::copy(default_content_folder(), content, fs::copy_options::recursive);
    write_secret(scratch.path());
    GetParam().plant(content, scratch.path());
    nlohmann::json zombies = nlohmann::json::parse(std::ifstream(content / "zombies.json"));
    zombies["kinds"][0]["animators"][0] = GetParam().written;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the load reads it.
    std::ofstream(content / "zombies.json") << zombies.dump(2);

    const GameAssetsLoad load = load_game_assets(content);
    EXPECT_FALSE(load.assets);
    // The problem names the file that holds the bad name and the place in it as a JSON pointer,
    // here the first animator of the first kind, and not just the file that was asked for.
    EXPECT_THAT(load.problem, StartsWith((content / "zombies.json").string() + ": /kinds/0/animators/0: "));
    EXPECT_THAT(load.problem, HasSubstr(GetParam().complaint));
}

// Names are taken from the animators folder, so "../../secret.json" climbs out of animators and
// content to the secret beside them. The first four cases fail on the name itself. The links pass
// as names and are refused for where they lead, and the rest for what is found there. The FIFO has
// no writer, so merely opening it to read would block; its type has to be known before that.
INSTANTIATE_TEST_SUITE_P(
    Names, ControllerNamedInZombies,
    ::testing::Values(
        NamedFile{"up_and_out", "../../secret.json", nothing, "is not a name inside the content folder"},
        NamedFile{"absolute", "/etc/passwd", nothing, "is not a name inside the content folder"},
        NamedFile{"dot", "./zombie_walking.json", nothing, "is not a name inside the content folder"},
        NamedFile{"empty", "", nothing, "the name is empty"},
        NamedFile{"link_out", "link.json",
                  [](const fs::path& content, const fs::path& outside) {
                      fs::create_symlink(outside / "secret.json", content / "animators" / "link.json");
                  },
                  "outside"},
        NamedFile{"device", "zero.json",
                  [](const fs::path& content, const fs::path&) {
                      fs::create_symlink("/dev/zero", content / "animators" / "zero.json");
                  },
                  "outside"},
        NamedFile{"fifo", "fifo.json",
                  [](const fs::path& content, const fs::path&) {
                      ::mkfifo((content / "animators" / "fifo.json").c_str(), 0644);
                  },
                  "fifo.json: it is not a regular file"},
        NamedFile{"folder", "deeper",
                  [](const fs::path& content, const fs::path&) { fs::create_directory(content / "animators" / "deeper"); },
                  "deeper: it is not a regular file"},
        NamedFile{"too_large", "large.json",
                  [](const fs::path& content, const fs::path&) {
                      // One byte over the limit of 1048576, the smallest size that must be
                      // refused. Spaces alone are not JSON either, so the complaint about the size
                      // also shows that it is checked before parsing.
                      storage_test::write_bytes(content / "animators" / "large.json",
                                                std::string(largest_content_file + 1, ' '));
                  },
                  "large.json: it is larger than the 1048576 bytes a content file may have"},
        NamedFile{"missing", "nowhere.json", nothing, "nowhere.json: cannot read the file: No such file or directory"}),
    storage_test::case_name<NamedFile>);

TEST(ControllerNamedInZombies, MayLieInAFolderOfTheAnimatorsOrBehindALinkThatStaysInside) {
    storage_test::ScratchFolder scratch;
    const fs::path content = scratch.path() / "content";
    fs::copy(default_content_folder(), content, fs::copy_options::recursive);
    fs::create_directory(content / "animators" / "kinds");
    fs::copy_file(content / "animators" / "zombie_walking.json", content / "animators" / "kinds" / "walking.json");
    // A relative link target is resolved from the folder of the link, so this leads to
    // animators/kinds/walking.json and stays inside the content.
    fs::create_symlink("kinds/walking.json", content / "animators" / "walking_link.json");
    nlohmann::json zombies = nlohmann::json::parse(std::ifstream(content / "zombies.json"));
    zombies["kinds"][0]["animators"] = {"kinds/walking.json", "walking_link.json"};
    std::ofstream(content / "zombies.json") << zombies.dump(2);
    const GameAssetsLoad load = load_game_assets(content);
    EXPECT_TRUE(load.assets) << load.problem;
}

// Two fixed files are spoilt at once. The first load stops at waves.json, and only once that is
// mended does the second get as far as player.json. No entry in the content names these files, so
// the place in the message is the root, "/".
TEST(ContentFiles, AFixedFileThatIsNoRegularFileIsRefusedWithoutWaitingOnIt) {
    storage_test::ScratchFolder scratch;
    const fs::path content = scratch.path() / "content";
    fs::copy(default_content_folder(), content, fs::copy_options::recursive);
    fs::remove(content / "waves.json");
    ASSERT_EQ(::mkfifo((content / "waves.json").c_str(), 0644), 0);
    fs::remove(content / "animators" / "player.json");
    fs::create_symlink("/dev/zero", content / "animators" / "player.json");

    const GameAssetsLoad waves = load_game_assets(content);
    EXPECT_EQ(waves.problem, (content / "waves.json").string() + ": /: it is not a regular file");
    // The FIFO has to go first, since copy_file without options fails when its target exists.
    fs::remove(content / "waves.json");
    fs::copy_file(default_content_folder() / "waves.json", content / "waves.json");
    const GameAssetsLoad player = load_game_assets(content);
    EXPECT_EQ(player.problem, (content / "animators" / "player.json").string() + ": /: it is not a regular file");
}

TEST(ContentFiles, ALimitAboveEveryShippedFile) {
    for (const auto& entry : fs::recursive_directory_iterator(default_content_folder())) {
        if (!entry.is_regular_file()) continue;
        // Leaves room for growth: a shipped file has to stay under a sixteenth of the limit, 65536
        // bytes.
        EXPECT_LT(entry.file_size() * 16, largest_content_file) << entry.path();
    }
}

}  // namespace
}  // namespace zw
