// Finding the top-level keys of a machine file's text and splicing a new
// edsave value in.
//
// The text has been read as JSON before, so the scan only needs to find where
// each top-level value begins and ends: strings are skipped with their
// escapes, lists and objects by counting brackets outside strings. Keys are
// decoded by the JSON parser, so an escaped key is recognised too.
#include "core/machine_edsave.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/machine_document.h"

namespace core {
namespace {

using json = MachineJson;

constexpr std::size_t NOT_FOUND = std::string_view::npos;
constexpr std::string_view EDSAVE_KEY = "edsave";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// One key of the top-level object and where its value lies in the text.
struct Member {
    std::string key;
    std::size_t keyStart = 0;
    std::size_t valueStart = 0;
    std::size_t valueEnd = 0;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// The position after the string that opens at `at`.
std::size_t skipString(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return NOT_FOUND;
}

// The position after the value that starts at `at`.
std::size_t skipValue(std::string_view text, std::size_t at) {
    if (at >= text.size()) return NOT_FOUND;
    if (text[at] == '"') return skipString(text, at);
    if (text[at] != '{' && text[at] != '[') {
        while (at < text.size() && !isSpace(text[at]) && text[at] != ',' && text[at] != '}' && text[at] != ']') ++at;
        return at;
    }
    int depth = 0;
    while (at < text.size()) {
        char c = text[at];
        if (c == '"') {
            at = skipString(text, at);
            if (at == NOT_FOUND) return NOT_FOUND;
            continue;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return at + 1;
        }
        ++at;
    }
    return NOT_FOUND;
}

// The members of the top-level object in their order, and the position of its closing brace.
struct TopLevel {
    std::vector<Member> members;
    std::size_t close = 0;
};

std::optional<TopLevel> scanTopLevel(std::string_view text) {
    TopLevel top;
    std::size_t at = skipSpace(text, text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0);
    if (at >= text.size() || text[at] != '{') return std::nullopt;
    at = skipSpace(text, at + 1);
    while (at < text.size() && text[at] != '}') {
        if (!top.members.empty()) {
            if (text[at] != ',') return std::nullopt;
            at = skipSpace(text, at + 1);
        }
        if (at >= text.size() || text[at] != '"') return std::nullopt;
        Member member;
        member.keyStart = at;
        std::size_t keyEnd = skipString(text, at);
        if (keyEnd == NOT_FOUND) return std::nullopt;
        member.key = json::parse(text.substr(at, keyEnd - at)).get<std::string>();
        at = skipSpace(text, keyEnd);
        if (at >= text.size() || text[at] != ':') return std::nullopt;
        member.valueStart = skipSpace(text, at + 1);
        member.valueEnd = skipValue(text, member.valueStart);
        if (member.valueEnd == NOT_FOUND) return std::nullopt;
        at = skipSpace(text, member.valueEnd);
        top.members.push_back(std::move(member));
    }
    if (at >= text.size()) return std::nullopt;
    top.close = at;
    return top;
}

// How the file lays out a top-level key: on a line of its own after some indentation, or after other text on its
// line (a file written on one line).
struct Layout {
    bool ownLine = false;
    std::string indent;
    std::string newline = "\n";
};

Layout layoutOf(std::string_view text, const Member& member) {
    std::size_t lineEnd = member.keyStart == 0 ? NOT_FOUND : text.rfind('\n', member.keyStart - 1);
    if (lineEnd == NOT_FOUND) return {};
    std::string_view before = text.substr(lineEnd + 1, member.keyStart - lineEnd - 1);
    if (!std::all_of(before.begin(), before.end(), [](char c) { return c == ' ' || c == '\t'; })) return {};
    return {true, std::string(before), lineEnd > 0 && text[lineEnd - 1] == '\r' ? "\r\n" : "\n"};
}

// The record as JSON text for a key laid out as given: one indentation step per level (the top-level keys stand
// one step in), continued lines indented like the key.
std::string recordText(const json& edsave, const Layout& layout) {
    if (!layout.ownLine || layout.indent.empty()) return edsave.dump();
    bool tabs = layout.indent.find('\t') != std::string::npos;
    std::string dumped = edsave.dump(tabs ? 1 : static_cast<int>(layout.indent.size()), tabs ? '\t' : ' ');
    std::string out;
    // JSON texts carry their line breaks escaped, so every newline here is one of the layout's.
    for (char c : dumped) {
        if (c == '\n') {
            out += layout.newline;
            out += layout.indent;
        } else {
            out += c;
        }
    }
    return out;
}

std::string spliced(std::string_view text, std::size_t from, std::size_t to, std::string_view insert) {
    std::string out(text.substr(0, from));
    out += insert;
    out += text.substr(to);
    return out;
}

std::string withEdsave(std::string_view text, const TopLevel& top, const json& edsave) {
    auto found = std::find_if(top.members.begin(), top.members.end(),
                              [](const Member& member) { return member.key == EDSAVE_KEY; });
    if (found != top.members.end()) {
        return spliced(text, found->valueStart, found->valueEnd, recordText(edsave, layoutOf(text, *found)));
    }
    std::string entry = "\"" + std::string(EDSAVE_KEY) + "\": ";
    if (top.members.empty()) return spliced(text, top.close, top.close, entry + edsave.dump());
    const Member& last = top.members.back();
    Layout layout = layoutOf(text, last);
    std::string separator = layout.ownLine ? "," + layout.newline + layout.indent : ", ";
    return spliced(text, last.valueEnd, last.valueEnd, separator + entry + recordText(edsave, layout));
}

}  // namespace

const nlohmann::ordered_json& edsaveOf(const MachineFile& machine) {
    static const nlohmann::ordered_json none;
    return machine.edsave ? machine.edsave->json : none;
}

engine::Result<std::string> replaceEdsave(std::string_view text, const nlohmann::ordered_json& edsave) {
    try {
        std::optional<TopLevel> top = scanTopLevel(text);
        if (!top) return engine::Error{"the file does not hold one JSON object"};
        std::string out = withEdsave(text, *top, edsave);
        // The splice must have changed the record and nothing else.
        json expected = json::parse(text);
        expected[std::string(EDSAVE_KEY)] = edsave;
        if (json::parse(out) != expected) return engine::Error{"the record could not be put in the file's text"};
        return out;
    } catch (const json::exception& error) {
        return engine::Error{std::string("the file's text could not be read: ") + error.what()};
    }
}

}  // namespace core
