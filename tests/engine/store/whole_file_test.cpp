// Reading named files whole: the bytes of files and pipes, and a reason, never a hang, a throw or a huge
// allocation, for what cannot or should not be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/store/file_descriptor.h"
#include "engine/store/whole_file.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(WholeFile, ReadsEveryByteOfAFileAndOfAPipe) {
    testsupport::TempDir dir;
    const std::string bytes("{\"a\": 1}\n\0\xff", 11);
    std::ofstream(dir.path() / "m.json", std::ios::binary) << bytes;
    for (FileTypes accepted : {FileTypes::regular, FileTypes::anyButDirectories}) {
        Result<std::string> read = readWholeFile(dir.path() / "m.json", accepted);
        ASSERT_TRUE(read.ok()) << read.error().message;
        EXPECT_EQ(read.value(), bytes);
    }
    // A pipe, as `cat m.json | sandcove check /dev/stdin` gives one.
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe(ends), 0);
    FileDescriptor reader(ends[0]);
    FileDescriptor writer(ends[1]);
    ASSERT_EQ(::write(writer.get(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    writer.close();
    Result<std::string> piped = readWholeFile("/dev/fd/" + std::to_string(reader.get()), FileTypes::anyButDirectories);
    ASSERT_TRUE(piped.ok()) << piped.error().message;
    EXPECT_EQ(piped.value(), bytes);
}

TEST(WholeFile, WhatCannotOrShouldNotBeReadGetsAReason) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    // Sparse: a size past the bound that costs no disk, refused before a byte is read.
    std::ofstream(dir.path() / "huge.svg") << "<svg width='1' height='1'/>";
    fs::resize_file(dir.path() / "huge.svg", LARGEST_WHOLE_FILE + 1);
    struct Case {
        fs::path file;
        FileTypes accepted;
        std::string error;
    };
    const Case cases[] = {
        {dir.path() / "missing", FileTypes::anyButDirectories, "cannot read the file: No such file or directory"},
        {dir.path(), FileTypes::anyButDirectories, "cannot read the file: it is a directory"},
        {dir.path(), FileTypes::regular, "cannot read the file: it is a directory, not a regular file"},
        // A FIFO without a writer would block its opening for ever.
        {dir.path() / "pipe", FileTypes::regular, "cannot read the file: it is a pipe, not a regular file"},
        {"/dev/null", FileTypes::regular, "cannot read the file: it is a device, not a regular file"},
        {"/dev/zero", FileTypes::anyButDirectories,
         "the file goes on past 16 MiB; files of more than that are not read"},
        {dir.path() / "huge.svg", FileTypes::regular,
         "the file has 16777217 bytes; files of more than 16 MiB are not read"},
        // A regular file of size 0 whose reading fails: the error is returned, not thrown.
        {"/proc/self/mem", FileTypes::regular, "cannot read the file: Input/output error"},
    };
    for (const Case& c : cases) {
        Result<std::string> read = readWholeFile(c.file, c.accepted);
        ASSERT_FALSE(read.ok()) << c.file;
        EXPECT_EQ(read.error().message, c.error) << c.file;
    }
}

TEST(WholeFile, AFileThatDoesNotExistIsNoErrorWhenTheCallerAsksIfItExists) {
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "present") << "bytes";
    const struct {
        fs::path file;
        std::optional<std::string> bytes;
    } cases[] = {
        {dir.path() / "present", "bytes"},
        {dir.path() / "missing", std::nullopt},
        // A file on the way where a folder would be: nothing can be found below it either.
        {dir.path() / "present" / "below", std::nullopt},
    };
    for (const auto& [file, bytes] : cases) {
        Result<std::optional<std::string>> read = readWholeFileIfExists(file, FileTypes::regular);
        ASSERT_TRUE(read.ok()) << file << ": " << read.error().message;
        EXPECT_EQ(read.value(), bytes) << file;
    }
    // Anything else that stops the reading is still an error, with the same reason readWholeFile gives.
    Result<std::optional<std::string>> folder = readWholeFileIfExists(dir.path(), FileTypes::regular);
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().message, "cannot read the file: it is a directory, not a regular file");
}

}  // namespace
}  // namespace engine
