// Tests of the directory lock: one holder at a time, freed when the holder goes.
#include "engine/store/directory_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = DirectoryLock::Status;

TEST(DirectoryLock, OneHolderAtATimeAndFreeAgainOnceItIsGone) {
    testsupport::TempDir dir;
    // The directory does not exist yet: taking the lock makes it.
    const fs::path data = dir.path() / "data" / "sandcove";
    auto first = std::make_unique<DirectoryLock>(data);
    ASSERT_EQ(first->status(), Status::held) << first->problem();
    EXPECT_EQ(first->file(), data / DirectoryLock::FILE_NAME);
    EXPECT_TRUE(fs::is_regular_file(first->file()));

    // flock excludes a second open of the file even within one process, as it does another game.
    DirectoryLock second(data);
    EXPECT_EQ(second.status(), Status::heldElsewhere);
    EXPECT_NE(second.problem().find(first->file().string()), std::string::npos) << second.problem();

    first.reset();
    DirectoryLock third(data);
    EXPECT_EQ(third.status(), Status::held) << third.problem();
}

TEST(DirectoryLock, ADirectoryThatCannotBeMadeLeavesTheLockUnavailableWithTheReason) {
    testsupport::TempDir dir;
    const fs::path blocker = dir.path() / "file";
    std::ofstream(blocker) << "in the way";
    DirectoryLock lock(blocker / "sandcove");
    EXPECT_EQ(lock.status(), Status::unavailable);
    EXPECT_NE(lock.problem().find((blocker / "sandcove").string()), std::string::npos) << lock.problem();
}

}  // namespace
}  // namespace engine
