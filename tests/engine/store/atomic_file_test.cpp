// Replacing a file atomically: the new content with the permissions asked for, or the old file untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/store/atomic_file.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::readText;

TEST(AtomicFile, ReplacesTheContentWithThePermissionsGivenEvenOverAStaleTemporary) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "machine.json";
    std::ofstream(file) << "old";
    // A temporary left behind by a killed write, with a mode of its own.
    std::ofstream(dir.path() / "machine.json.tmp") << "stale and longer";
    fs::permissions(dir.path() / "machine.json.tmp", fs::perms::owner_all | fs::perms::others_all);

    const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    Result<void> written = writeFileAtomically(file, "new", kept);
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(readText(file), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, kept);
    EXPECT_FALSE(fs::exists(dir.path() / "machine.json.tmp"));
}

TEST(AtomicFile, AWriteThatCannotStartLeavesTheFileAndNamesTheStep) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "machine.json";
    std::ofstream(file) << "old";
    fs::create_directory(dir.path() / "machine.json.tmp");
    Result<void> written = writeFileAtomically(file, "new");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().message, "creating " + file.string() + ".tmp: Is a directory");
    EXPECT_EQ(readText(file), "old");
}

// A full disk is played by a temporary that leads to /dev/full: the write fails as it would there.
TEST(AtomicFile, AnOutputFileOnAFullDiskIsAnErrorAndLeavesNoTornFile) {
    testsupport::TempDir dir;
    const fs::path picture = dir.path() / "frame-000001.png";
    fs::create_symlink("/dev/full", dir.path() / "frame-000001.png.tmp");
    Result<void> written = writeOutputFile(picture, std::string(100000, 'x'));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().message, "writing " + picture.string() + ".tmp: No space left on device");
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // A device is written in place, as it cannot be replaced.
    written = writeOutputFile("/dev/full", "x");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().message, "writing /dev/full: No space left on device");
    ASSERT_TRUE(writeOutputFile("/dev/null", "x").ok());

    ASSERT_TRUE(writeOutputFile(picture, "png").ok());
    EXPECT_EQ(readText(picture), "png");
}

}  // namespace
}  // namespace engine
