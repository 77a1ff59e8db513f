#include "engine/store/json_problem.h"

namespace engine {

std::string describe(const JsonProblem& problem) {
    if (problem.path.empty()) return problem.message;
    std::string line = problem.path;
    line += ": ";
    line += problem.message;
    return line;
}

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

}  // namespace engine
