#include "engine/store/move_aside.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The local time as YYYYmmdd-HHMMSS.
std::string timestampNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

Result<fs::path> moveAside(const fs::path& file) {
    std::string base = file.filename().string() + ".corrupt-" + timestampNow();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        fs::path aside = file.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        std::error_code error;
        if (fs::symlink_status(aside, error).type() != fs::file_type::not_found) continue;
        if (std::rename(file.c_str(), aside.c_str()) != 0) {
            int renameError = errno;
            return Error{std::strerror(renameError)};
        }
        return aside;
    }
    return Error{"too many moved-aside files named " + base};
}

std::string moveAsideSaying(const fs::path& file) {
    Result<fs::path> aside = moveAside(file);
    if (!aside) return "moving it aside failed (" + aside.error().message + "), so it stays where it is";
    return "moved it to " + aside.value().string();
}

}  // namespace engine
