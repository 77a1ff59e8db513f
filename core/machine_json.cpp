// Parsing machine files' JSON text.
//
// The parser reports a syntax error with the offset of the byte it stopped
// at; line and column are counted from it. A callback follows the parser
// through the document to note keys given twice, which the parser itself
// would silently resolve by keeping the later value.
#include "core/machine_json.h"

#include <algorithm>
#include <set>
#include <utility>

namespace core {
namespace {

using json = MachineJson;

// Parser messages quote what they read last, which can be long.
constexpr std::size_t LONGEST_REASON = 240;
// The deepest nesting of lists and objects a machine file may use.
constexpr int MAX_NESTING = 64;

// Line and column (both from 1) of the character at a 1-based byte offset.
std::string lineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t before = std::min(byte == 0 ? 0 : byte - 1, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < before; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    std::string out = "line ";
    out += std::to_string(line);
    out += ", column ";
    out += std::to_string(before - lineStart + 1);
    return out;
}

// The parser's own explanation, without its exception id and position.
std::string parserReason(const std::string& what) {
    std::string reason = what;
    std::size_t start = reason.find("parse error");
    if (start != std::string::npos) {
        std::size_t colon = reason.find(": ", start);
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    if (reason.size() > LONGEST_REASON) reason = reason.substr(0, LONGEST_REASON) + "...";
    return printable(reason);
}

// Notes keys that occur twice in one object while the parser reads.
class DuplicateKeys {
public:
    explicit DuplicateKeys(std::vector<MachineProblem>& problems) : problems_(&problems) {}

    bool onEvent(json::parse_event_t event, const json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start: frames_.emplace_back(true); break;
        case json::parse_event_t::array_start: frames_.emplace_back(false); break;
        case json::parse_event_t::key: onKey(parsed.get<std::string>()); break;
        case json::parse_event_t::value: countElement(); break;
        case json::parse_event_t::object_end:
        case json::parse_event_t::array_end:
            if (!frames_.empty()) frames_.pop_back();
            countElement();
            break;
        }
        return true;
    }

private:
    struct Frame {
        explicit Frame(bool isObject) : object(isObject) {}
        bool object;
        std::string key;
        std::size_t index = 0;
        std::set<std::string> keys;
    };

    void onKey(const std::string& key) {
        if (frames_.empty()) return;
        frames_.back().key = key;
        if (frames_.back().keys.insert(key).second) return;
        problems_->push_back({path(), "this key is given twice in the same object; only one value can be kept"});
    }

    // A value inside a list moves the list on to its next element.
    void countElement() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }

    std::string path() const {
        std::string out;
        for (const Frame& frame : frames_) out = frame.object ? childPath(out, frame.key) : indexPath(out, frame.index);
        return out;
    }

    std::vector<MachineProblem>* problems_;
    std::vector<Frame> frames_;
};

// Where in the text a number that overflowed stands; the parser does not say.
std::string overflowProblem(std::string_view text, const std::string& what) {
    std::size_t open = what.find('\'');
    std::size_t close = what.rfind('\'');
    if (open == std::string::npos || close <= open) return printable(what);
    std::string number = what.substr(open + 1, close - open - 1);
    std::string message = "the number " + printable(number);
    message += " is too large to read";
    std::size_t at = text.find(number);
    return at == std::string_view::npos ? message : lineAndColumn(text, at + 1) + ": " + message;
}

// The 1-based offset of the bracket that opens a level deeper than MAX_NESTING, or 0 when there is none.
std::size_t tooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MAX_NESTING) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

}  // namespace

std::optional<MachineJson> parseMachineJson(std::string_view text, std::vector<MachineProblem>& problems) {
    // Copying and destroying a document recurses as deep as it nests, so deep nesting is refused first.
    if (std::size_t at = tooDeep(text); at != 0) {
        std::string message = lineAndColumn(text, at);
        message += ": lists and objects nest more than ";
        message += std::to_string(MAX_NESTING);
        message += " levels deep here; a machine file needs only a few";
        problems.push_back({"", std::move(message)});
        return std::nullopt;
    }
    DuplicateKeys duplicates(problems);
    json::parser_callback_t callback = [&duplicates](int, json::parse_event_t event, json& parsed) {
        return duplicates.onEvent(event, parsed);
    };
    try {
        return json::parse(text.begin(), text.end(), callback);
    } catch (const json::parse_error& error) {
        std::string message = lineAndColumn(text, error.byte);
        message += ": the file is not valid JSON: ";
        message += parserReason(error.what());
        problems.push_back({"", std::move(message)});
    } catch (const json::exception& error) {
        problems.push_back({"", overflowProblem(text, error.what())});
    }
    return std::nullopt;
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

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        out += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return out;
}

}  // namespace core
