#include "engine/store/json_problem.h"

namespace core {

std::string childPath(const std::string& path, std::string_view key) {
    std::string out = path;
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::string indexPath(const std::string& path, std::size_t index) {
    std::string out = path;
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

}  // namespace core
