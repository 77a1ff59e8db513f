#include "engine/store/json_reading.h"

#include <algorithm>

namespace engine {

std::size_t tooDeeplyNestedAt(std::string_view text) {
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
            if (++depth > MOST_JSON_NESTING) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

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
    return "line " + std::to_string(line) + ", column " + std::to_string(before - lineStart + 1);
}

Result<nlohmann::json, JsonReadError> readJson(std::string_view text) {
    if (std::size_t at = tooDeeplyNestedAt(text); at != 0) {
        return JsonReadError{"lists and objects nest more than " + std::to_string(MOST_JSON_NESTING) +
                                 " levels deep at " + lineAndColumn(text, at),
                             true};
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        return JsonReadError{error.what(), false};
    }
}

}  // namespace engine
