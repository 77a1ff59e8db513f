// A fresh, empty directory for one test, removed when the test ends, and the whole text of a file in it.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The file's bytes as they stand; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);

}  // namespace testsupport
