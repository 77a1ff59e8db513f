// The platform log kept in a file: appended to, and a write it could not make reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/file_log_sink.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testsupport::readText;

TEST(FileLogSink, AppendsEveryMessageAsALineAtOnce) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "game.log";
    std::ofstream(file) << "earlier run\n";
    auto sink = FileLogSink::open(file);
    ASSERT_TRUE(sink.ok()) << sink.error().message;
    {
        ScopedLogSink scoped(*sink.value());
        logInfo("25====> coins_small====> 1");
        logError("an error");
        // Written out already, while the sink lives: a run that ends abruptly keeps them.
        EXPECT_EQ(readText(file), "earlier run\n25====> coins_small====> 1\nan error\n");
    }
    EXPECT_FALSE(sink.value()->failure());
}

TEST(FileLogSink, AFileThatCannotBeOpenedOrWrittenIsNamedWithTheReason) {
    testsupport::TempDir dir;
    auto missing = FileLogSink::open(dir.path() / "no such folder" / "game.log");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message,
              "cannot open " + (dir.path() / "no such folder" / "game.log").string() + ": No such file or directory");

    auto full = FileLogSink::open("/dev/full");
    ASSERT_TRUE(full.ok()) << full.error().message;
    full.value()->write(LogLevel::info, "lost");
    full.value()->write(LogLevel::error, "lost too");
    ASSERT_TRUE(full.value()->failure());
    EXPECT_EQ(*full.value()->failure(), "cannot write the log to /dev/full: No space left on device");
}

}  // namespace
}  // namespace engine
