#include "app/play/input_script.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "app/play/window_play.h"
#include "engine/store/json_reading.h"
#include "engine/store/whole_file.h"
#include "theme/auto_spins.h"

namespace sandcove {
namespace {

using nlohmann::json;

std::optional<std::string> readResult(const json& value, core::SuppliedResult& result) {
    if (!value.is_array()) return "\"result\" must be a list of reels, each a list of symbol indices";
    for (const json& reel : value) {
        if (!reel.is_array()) return "each reel of \"result\" must be a list of symbol indices";
        std::vector<int>& column = result.emplace_back();
        for (const json& cell : reel) {
            if (!cell.is_number_integer()) return "a symbol index of \"result\" must be a whole number";
            // An unsigned reading keeps the values above the largest signed 64-bit number from wrapping.
            bool fits = cell.is_number_unsigned() ? cell.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                                  : cell.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                        cell.get<std::int64_t>() <= std::numeric_limits<int>::max();
            if (!fits) {
                return "a symbol index of \"result\" must lie between -2147483648 and 2147483647; " + cell.dump() +
                       " does not";
            }
            column.push_back(cell.get<int>());
        }
    }
    return std::nullopt;
}

// The parser's reason, without its code and the line number of the one-line text, and cut short.
std::string notJson(const std::string& text, const engine::JsonReadError& error) {
    constexpr std::size_t LONGEST_REASON = 120;
    std::string_view reason = error.message;
    if (error.nestedTooDeep) {
        // The text is one line, so only its column says where.
        std::string message(reason);
        if (std::size_t line = message.find("line 1, "); line != std::string::npos) message.erase(line, 8);
        return message;
    }
    for (std::string_view lead : {"] ", "parse error at line 1, "}) {
        std::size_t found = reason.find(lead);
        if (found != std::string_view::npos) reason.remove_prefix(found + lead.size());
    }
    std::string message = "not valid JSON: " + std::string(reason.substr(0, LONGEST_REASON));
    if (reason.size() > LONGEST_REASON) message += "...";
    if (text.find("NaN") != std::string::npos || text.find("Infinity") != std::string::npos) {
        message += " (JSON has no NaN or Infinity; give a number)";
    }
    return message;
}

std::optional<std::string> readGuiPress(const json& line, ScriptedPress& press) {
    if (!line["gui"].is_string() || line["gui"].get<std::string>().empty()) {
        return "\"gui\" must be the text of a GUI button, for example \"Spin\"";
    }
    if (line.contains("result")) return "only a \"spin\" press can carry a \"result\", not a GUI press";
    if (line.contains("size")) return "only a \"resize\" press can carry a \"size\", not a GUI press";
    if (line.contains("spins")) return "only an \"autoplay\" press can carry \"spins\", not a GUI press";
    press.control = line["gui"].get<std::string>();
    press.target = PressTarget::guiButton;
    return std::nullopt;
}

// The "size" of a resize press, which it must carry and no other press may.
std::optional<std::string> readSize(const json& line, ScriptedPress& press) {
    const bool resize = press.control == RESIZE_PRESS;
    if (!line.contains("size")) {
        if (resize) return "a \"resize\" press needs the screen's new \"size\", for example \"1170x2532\"";
        return std::nullopt;
    }
    if (!resize) return "only a \"resize\" press can carry a \"size\"";
    std::optional<PixelSize> size =
        line["size"].is_string() ? parsePixelSize(line["size"].get<std::string>()) : std::nullopt;
    if (!size) {
        return "\"size\" must be WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(MOST_PIXELS) +
               ", such as \"1170x2532\"";
    }
    press.size = engine::ScreenSize{size->width, size->height};
    return std::nullopt;
}

// The "spins" of an autoplay press, which only it may carry.
std::optional<std::string> readSpins(const json& line, ScriptedPress& press) {
    if (!line.contains("spins")) return std::nullopt;
    if (press.control != AUTOPLAY_PRESS) return "only an \"autoplay\" press can carry \"spins\"";
    const json& spins = line["spins"];
    constexpr int MOST = theme::AutoSpins::MOST_SPINS;
    bool fits = false;
    if (spins.is_number_unsigned()) {
        fits = spins.get<std::uint64_t>() >= 1 && spins.get<std::uint64_t>() <= static_cast<std::uint64_t>(MOST);
    } else if (spins.is_number_integer()) {
        fits = spins.get<std::int64_t>() >= 1 && spins.get<std::int64_t>() <= MOST;
    }
    if (!fits) {
        return "\"spins\" must be a whole number of spins from 1 to " + std::to_string(MOST) + ", such as 25";
    }
    press.spins = spins.get<int>();
    return std::nullopt;
}

std::optional<std::string> readPress(const std::string& text, ScriptedPress& press) {
    auto read = engine::readJson(text);
    if (!read) return notJson(text, read.error());
    json& line = read.value();
    if (!line.is_object()) return "expected a JSON object in { }, got " + std::string(line.type_name());
    for (const auto& [key, value] : line.items()) {
        if (key != "at" && key != "press" && key != "gui" && key != "result" && key != "size" && key != "spins") {
            return "unknown key \"" + key + "\"";
        }
    }
    if (!line.contains("at") || !line["at"].is_number() || line["at"].get<double>() < 0) {
        return "\"at\" must be a moment in seconds, 0 or more";
    }
    if (line.contains("press") && line.contains("gui")) {
        return "a line presses either a control (\"press\") or a GUI button (\"gui\"), not both";
    }
    press.at = line["at"].get<double>();
    if (line.contains("gui")) return readGuiPress(line, press);
    if (!line.contains("press") || !line["press"].is_string() || line["press"].get<std::string>().empty()) {
        return "\"press\" must name a control, for example \"spin\" (or \"gui\" the text of a GUI button)";
    }
    press.control = line["press"].get<std::string>();
    if (auto problem = readSize(line, press)) return problem;
    if (auto problem = readSpins(line, press)) return problem;
    if (line.contains("result")) {
        if (press.control != "spin") return "only a \"spin\" press can carry a \"result\"";
        core::SuppliedResult result;
        if (auto problem = readResult(line["result"], result)) return problem;
        press.result = std::move(result);
    }
    return std::nullopt;
}

}  // namespace

engine::Result<std::vector<ScriptedPress>> parseInputScript(const std::string& text) {
    std::vector<ScriptedPress> presses;
    std::string problems;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        ScriptedPress press;
        press.line = number;
        if (auto problem = readPress(line, press)) {
            problems += "line " + std::to_string(number) + ": " + *problem + "\n";
            continue;
        }
        presses.push_back(std::move(press));
    }
    if (!problems.empty()) {
        problems.pop_back();
        return engine::Error{problems};
    }
    // Presses at the same moment keep the order of the script.
    std::stable_sort(presses.begin(), presses.end(),
                     [](const ScriptedPress& a, const ScriptedPress& b) { return a.at < b.at; });
    return presses;
}

std::optional<std::string> resultsUnfitForMachine(const std::vector<ScriptedPress>& presses,
                                                  const core::SlotConfig& machine) {
    std::vector<std::pair<int, std::string>> problems;
    for (const ScriptedPress& press : presses) {
        if (!press.result) continue;
        for (const std::string& problem : core::suppliedResultProblems(machine, *press.result)) {
            problems.emplace_back(press.line, problem);
        }
    }
    if (problems.empty()) return std::nullopt;
    // The presses come sorted by moment; the report follows the script.
    std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string report;
    for (const auto& [line, problem] : problems) {
        if (!report.empty()) report += "\n";
        report += "line " + std::to_string(line) + ": " + problem;
    }
    return report;
}

engine::Result<std::vector<ScriptedPress>> readInputScript(const std::filesystem::path& file) {
    // A pipe serves as well as a file (`--input /dev/stdin`).
    engine::Result<std::string> text = engine::readWholeFile(file, engine::FileTypes::anyButDirectories);
    if (!text) return engine::Error{"input script " + file.string() + ": " + text.error().message};
    auto presses = parseInputScript(text.value());
    if (!presses.ok()) return engine::Error{file.string() + ":\n" + presses.error().message};
    return presses;
}

}  // namespace sandcove
