// Stored settings: loading, the file format and the write-out, which goes
// through writeFileAtomically (atomic_file.h), so a crash never tears the file.
#include "engine/store/settings.h"

#include "engine/base/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/json_reading.h"
#include "engine/store/move_aside.h"
#include "engine/store/whole_file.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <limits>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF). The file is JSON, which cannot carry anything else.
bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t codePoint = 0;
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            codePoint = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            codePoint = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            codePoint = byte & 0x07;
        } else {
            return false;
        }
        // The length is checked before the following bytes are read, so a sequence cut off by the
        // end of the text is refused without reading past it.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by sequence length, this holds the smallest code point that needs that many
        // bytes. The bytes C0 AF decode to 0x2F, which is below 0x80, so this overlong form is
        // refused; E2 82 AC decodes to 0x20AC, which is above 0x800 and passes.
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF) return false;
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::optional<std::string> Settings::parse(const std::string& text, Values& values) {
    auto read = readJson(text);
    if (!read) {
        if (read.error().nestedTooDeep) return read.error().message;
        // A syntax error, or a number too large for a double. The parser quotes the token it stopped in, which
        // can be a whole long text.
        constexpr size_t longest = 240;
        std::string message = read.error().message;
        if (message.size() > longest) message = message.substr(0, longest) + "...";
        return "not JSON: " + message;
    }
    const json& document = read.value();
    if (!document.is_object()) return "wrong shape: the document is not an object";
    for (const auto& [name, member] : document.items()) {
        if (name != "format" && name != "integers" && name != "texts") {
            return "wrong shape: unknown member \"" + name + "\"";
        }
    }
    auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer()) {
        return "wrong shape: \"format\" is missing or not an integer";
    }
    if (*format != Settings::FORMAT_VERSION) {
        return "unsupported format " + format->dump() + " (this build reads format " +
               std::to_string(Settings::FORMAT_VERSION) + ")";
    }
    auto integers = document.find("integers");
    auto texts = document.find("texts");
    if (integers == document.end() || !integers->is_object()) {
        return "wrong shape: \"integers\" is missing or not an object";
    }
    if (texts == document.end() || !texts->is_object()) {
        return "wrong shape: \"texts\" is missing or not an object";
    }

    Values loaded;
    for (const auto& [key, item] : integers->items()) {
        bool fits = false;
        if (item.is_number_unsigned()) {
            fits = item.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()};
        } else if (item.is_number_integer()) {
            auto number = item.get<int64_t>();
            fits = number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
        }
        if (!fits) return "wrong shape: integer \"" + key + "\" is " + item.dump() + ", not a 32-bit integer";
        loaded.emplace(key, Value(std::in_place_type<int32_t>, item.get<int32_t>()));
    }
    for (const auto& [key, item] : texts->items()) {
        if (!item.is_string()) return "wrong shape: text \"" + key + "\" is " + item.dump() + ", not a string";
        if (!loaded.emplace(key, Value(std::in_place_type<std::string>, item.get<std::string>())).second) {
            return "wrong shape: \"" + key + "\" is both an integer and a text";
        }
    }
    values = std::move(loaded);
    return std::nullopt;
}

Settings::Settings() = default;

// Loading happens during construction and reports problems through the log and blockedReason_, so
// the object is usable with defaults even when the file is not.
Settings::Settings(std::filesystem::path file) : file_(std::move(file)) { load(); }

std::filesystem::path Settings::defaultDataDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty is treated like an unset one, here and for HOME below.
    if (dataHome != nullptr && dataHome[0] != '\0') return fs::path(dataHome) / "sandcove";
    fs::path home;
    if (const char* variable = std::getenv("HOME"); variable != nullptr && variable[0] != '\0') {
        home = variable;
    } else {
        // Without $HOME, the account's home directory from the user database.
        struct passwd entry {};
        struct passwd* found = nullptr;
        char buffer[4096];
        // getpwuid_r returns 0 even when the user has no entry, so the found pointer is checked as
        // well. The entry's strings live in the local buffer, and assigning to home copies the
        // path before the buffer goes away.
        if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
            home = found->pw_dir;
        }
    }
    return home / ".local" / "share" / "sandcove";
}

// A missing file simply means defaults. Content that fails to parse is moved aside, which frees
// the name for the next save. If the file cannot be read or cannot be moved, blockedReason_ is
// set, and save then refuses to write for the life of this object.
void Settings::load() {
    Result<std::optional<std::string>> text = readWholeFileIfExists(file_, FileTypes::regular);
    // A file that cannot be read may still hold the player's settings (a wrong mode, a mount gone
    // bad): it is not corrupt, so it stays where it is and nothing is written over it this run.
    if (!text) {
        blockedReason_ = text.error().message;
        logError("Settings file " + file_.string() + ": " + text.error().message +
                 ". It is left as it is; starting from defaults, and settings will not be saved this run.");
        return;
    }
    if (!text.value()) return;
    // On failure parse leaves values_ untouched, so the object still holds its defaults in the
    // branches below.
    std::optional<std::string> problem = parse(*text.value(), values_);
    if (!problem) return;
    std::string reason = *problem;
    Result<fs::path> aside = moveAside(file_);
    if (!aside) {
        blockedReason_ = reason + "; moving it aside failed: " + aside.error().message;
        logError("Settings file " + file_.string() + " could not be loaded: " + reason + ". Moving it aside failed (" +
                 aside.error().message + "). Starting from defaults; settings will not be saved over it.");
        return;
    }
    logError("Settings file " + file_.string() + " could not be loaded: " + reason + ". Moved it to " +
             aside.value().string() + " and started from defaults.");
}

// A key that holds a text gives the fallback, just like a missing key; nothing is converted.
int32_t Settings::getInt(std::string_view key, int32_t fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* number = std::get_if<int32_t>(&found->second);
    return number != nullptr ? *number : fallback;
}

// Returns false only when a new key is refused. Storing the value already held succeeds without
// marking a change, so repeated identical calls cause no file writes.
bool Settings::setInt(std::string_view key, int32_t value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        auto* held = std::get_if<int32_t>(&found->second);
        if (held != nullptr && *held == value) return true;
        // If the key held a text, this assignment also switches the stored type, so getString then
        // returns its fallback for the key.
        found->second = value;
        markChanged();
        return true;
    }
    // Keys already stored were checked when they were added.
    if (!isUtf8(key)) {
        logError("Settings: refused an integer under a key that is not valid UTF-8");
        return false;
    }
    values_.emplace(std::string(key), Value(std::in_place_type<int32_t>, value));
    markChanged();
    return true;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const auto* text = std::get_if<std::string>(&found->second);
    return text != nullptr ? *text : std::string(fallback);
}

bool Settings::setString(std::string_view key, std::string_view value) {
    auto found = values_.find(key);
    if (found == values_.end() && !isUtf8(key)) {
        logError("Settings: refused a text under a key that is not valid UTF-8");
        return false;
    }
    // The value is checked even for a known key, and before anything is modified, so a refused
    // text leaves the old value in place. Without the check, the JSON writer would throw on the
    // bad bytes, and one bad text would make the whole save fail.
    if (!isUtf8(value)) {
        logError("Settings: refused the text for key \"" + std::string(key) + "\": it is not valid UTF-8");
        return false;
    }
    if (found == values_.end()) {
        values_.emplace(std::string(key), Value(std::in_place_type<std::string>, value));
        markChanged();
        return true;
    }
    if (auto* held = std::get_if<std::string>(&found->second)) {
        if (*held == value) return true;
        // Reuses the text's buffer when it is large enough.
        held->assign(value);
    } else {
        found->second.emplace<std::string>(value);
    }
    markChanged();
    return true;
}

bool Settings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::deleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    values_.erase(found);
    markChanged();
}

void Settings::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    markChanged();
}

// The time of the change is not recorded here; pollAutosave notes when it first sees the flag.
// Further changes do not move that time, so a steady stream of them cannot keep putting off the
// autosave.
void Settings::markChanged() { dirty_ = true; }

// Does nothing when there is no change to write, and then succeeds even if the file is blocked.
// With an empty path the values live in memory only, and saving just clears the flag. On failure
// the flag and the time it was first seen are kept, so the changes stay pending for another
// attempt.
Result<void> Settings::save() {
    if (!dirty_) return {};
    if (!file_.empty()) {
        if (blockedReason_) {
            return Error{"Cannot save settings to " + file_.string() + ": the file there could not be loaded (" +
                         *blockedReason_ + ") and is kept as it is"};
        }
        Result<void> written = writeOut();
        if (!written) return written;
    }
    dirty_ = false;
    dirtySeenAt_.reset();
    return {};
}

// Writes the shape that parse accepts, sorting the values into two objects by their stored type.
// Both objects are present even when empty, because parse refuses a file that lacks either one.
Result<void> Settings::writeOut() const {
    json integers = json::object();
    json texts = json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            integers[key] = *number;
        } else {
            texts[key] = std::get<std::string>(value);
        }
    }
    json document = json::object();
    document["format"] = FORMAT_VERSION;
    document["integers"] = std::move(integers);
    document["texts"] = std::move(texts);
    std::string text;
    // The whole text is built in memory first, so an error here leaves the file on disk untouched.
    try {
        text = document.dump(2) + "\n";
    } catch (const json::exception& error) {
        return Error{"Cannot save settings to " + file_.string() + ": " + error.what()};
    }

    // A bare file name has an empty parent path, which create_directories cannot use, so the
    // current directory stands in for it. An existing directory is not an error.
    fs::path directory = file_.parent_path().empty() ? fs::path(".") : file_.parent_path();
    std::error_code directoryError;
    fs::create_directories(directory, directoryError);
    if (directoryError) {
        return Error{"Cannot save settings to " + file_.string() + ": creating directory " + directory.string() + ": " +
                     directoryError.message()};
    }

    Result<void> written = writeFileAtomically(file_, text);
    if (!written) return Error{"Cannot save settings to " + file_.string() + ": " + written.error().message};
    return {};
}

// Meant to be called repeatedly with a running clock. The first call that sees a change only notes
// the time, and a later one saves once AUTOSAVE_DELAY has passed since then.
void Settings::pollAutosave(double nowSeconds) {
    if (!dirty_) {
        dirtySeenAt_.reset();
        return;
    }
    // A clock that runs backwards restarts the wait: if the change was seen at 50 and the next
    // call brings 3, counting begins again from 3 instead of stalling until the clock passes 50
    // again.
    if (!dirtySeenAt_ || nowSeconds < *dirtySeenAt_) {
        dirtySeenAt_ = nowSeconds;
        return;
    }
    if (nowSeconds - *dirtySeenAt_ < AUTOSAVE_DELAY) return;
    // After a failure the delay above has already run out and stays so, so this check alone spaces
    // out the retries. Without it a failing save would be tried and logged on each call.
    if (autosaveFailing_ && nowSeconds < nextAttemptAt_) return;

    Result<void> saved = save();
    if (saved) {
        if (autosaveFailing_) logInfo("Settings autosaved to " + file_.string() + " after earlier failures");
        autosaveFailing_ = false;
        return;
    }
    autosaveFailing_ = true;
    // A refusal lasts the whole run, so it is said once rather than every few seconds.
    if (blockedReason_) {
        // No finite time reaches infinity, so the check above turns away later polls. A direct
        // call to save still returns the error to its caller.
        nextAttemptAt_ = std::numeric_limits<double>::infinity();
        logError("Autosave refused: " + saved.error().message + "; settings are not saved this run");
        return;
    }
    nextAttemptAt_ = nowSeconds + AUTOSAVE_RETRY_INTERVAL;
    logError("Autosave failed: " + saved.error().message + "; retrying in a few seconds");
}

}  // namespace engine
