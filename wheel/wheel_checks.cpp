#include "wheel/wheel_checks.h"

#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/store/json_problem.h"
#include "engine/store/json_reading.h"
#include "engine/store/whole_file.h"
#include "wheel/prize_data.h"
#include "wheel/wheel_file.h"

namespace Kestrelo {
namespace {

std::vector<engine::JsonProblem> missingPictures(const Kestrelo::WheelFile& wheel,
                                                 const std::filesystem::path& directory) {
    std::vector<engine::JsonProblem> problems;
    for (std::size_t i = 0; i < wheel.prizes.size(); ++i) {
        const std::string& picture = wheel.prizes[i].picture;
        if (picture.empty()) continue;
        std::filesystem::path file = (directory / picture).lexically_normal();
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error)) {
            problems.push_back({engine::childPath(engine::indexPath("prizes", i), "picture"),
                                "the picture \"" + picture + "\" does not exist (looked for " + file.string() + ")"});
        }
    }
    return problems;
}

// The local prize list's problems, each under "localPrizeList" and naming the list's own path.
std::vector<engine::JsonProblem> localListProblems(const Kestrelo::WheelFile& wheel,
                                                   const std::filesystem::path& directory) {
    if (!wheel.localPrizes) return {};
    std::filesystem::path file = (directory / wheel.localPrizeList).lexically_normal();
    engine::Result<std::string> text = engine::readWholeFile(file, engine::FileTypes::regular);
    if (!text) return {{"localPrizeList", file.string() + ": " + text.error().message}};
    std::vector<engine::JsonProblem> problems;
    for (const engine::JsonProblem& problem : prizeListProblems(text.value())) {
        problems.push_back({"localPrizeList", wheel.localPrizeList + ": " + engine::describe(problem)});
    }
    return problems;
}

}  // namespace

CheckedFileKind kindOfCheckedFile(std::string_view text) {
    // A text that is no document is left to the machine reader, which says why.
    auto read = engine::readJson(text);
    if (!read || !read.value().is_object()) return CheckedFileKind::machine;
    const nlohmann::json& document = read.value();
    if (document.contains("prizeList")) return CheckedFileKind::prizeList;
    if (document.contains("prizes") && document.contains("spinTurnCost")) return CheckedFileKind::wheelFile;
    return CheckedFileKind::machine;
}

std::vector<engine::JsonProblem> wheelFileProblems(std::string_view text, const std::filesystem::path& directory) {
    auto wheel = Kestrelo::parseWheelFile(text);
    if (!wheel) return wheel.error();
    std::vector<engine::JsonProblem> problems = localListProblems(wheel.value(), directory);
    for (engine::JsonProblem& problem : missingPictures(wheel.value(), directory)) {
        problems.push_back(std::move(problem));
    }
    return problems;
}

std::vector<engine::JsonProblem> prizeListProblems(std::string_view text) {
    auto list = Kestrelo::readPrizeList(text);
    if (!list) return list.error();
    std::vector<engine::JsonProblem> problems;
    const auto& prizes = list.value().prizeList;
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        if (std::optional<std::string> why = Kestrelo::whyNotPlainPictureName(prizes[i].imgId)) {
            problems.push_back({engine::childPath(engine::indexPath("prizeList", i), "imgId"), std::move(*why)});
        }
    }
    return problems;
}

std::vector<engine::JsonProblem> prizeListWarnings(std::string_view text) {
    auto list = Kestrelo::readPrizeList(text);
    if (!list || list.value().prizeList.size() <= Kestrelo::PRIZE_LIST_MIN_ENTRIES) return {};
    std::size_t unused = list.value().prizeList.size() - Kestrelo::PRIZE_LIST_MIN_ENTRIES;
    return {{"prizeList", "the wheel has 12 slices; the last " + std::to_string(unused) +
                              (unused == 1 ? " entry is" : " entries are") + " not used"}};
}

}  // namespace Kestrelo
