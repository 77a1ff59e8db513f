// Stored settings: a persistent key-value store of 32-bit integers and texts.
//
// Values live in memory, so reading and setting them is cheap and never
// touches the disk; a bool is stored by callers as 1 or 0. A key holds one
// value at a time: setting an integer on a key that holds a text replaces it.
//
// Writing out is explicit (save) or driven by the frame loop (pollAutosave,
// within a second of the first unsaved change). Every write goes to a
// temporary file in the same directory, is flushed to disk and renamed over
// the file, so a crash leaves either the old or the new file, never a torn one.
//
// A file that is read but is not a store is moved aside beside itself and
// reported through logError; the store then starts empty. A file that cannot
// be read at all (no permission, a directory or FIFO in its place) is reported
// and left where it is: the store starts empty and refuses to write out for
// the rest of the run. A file is never overwritten silently. The file is JSON
// with sorted keys:
//   {"format": 1, "integers": {"_credits": 5000}, "texts": {"TIMER_KEY": "..."}}
#pragma once

#include "engine/base/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
public:
    // Name of the settings file inside the data directory.
    static constexpr const char* FILE_NAME = "settings.json";
    // Version written to and required in the file's "format" field.
    static constexpr int FORMAT_VERSION = 1;
    // Seconds between the poll that first sees a change and the autosave.
    static constexpr double AUTOSAVE_DELAY = 0.5;
    // Seconds between autosave attempts after one has failed.
    static constexpr double AUTOSAVE_RETRY_INTERVAL = 5.0;

    // An in-memory store: it never touches the disk and save() does nothing.
    Settings();
    // A store kept in the file; loads it when it exists.
    explicit Settings(std::filesystem::path file);

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    Settings(Settings&&) = default;
    Settings& operator=(Settings&&) = default;

    // $XDG_DATA_HOME/sandcove when that is set and not empty, else ~/.local/share/sandcove.
    static std::filesystem::path defaultDataDirectory();

    // The file the store is kept in; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }

    // The integer stored under the key, or the fallback when it is missing or holds a text.
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    // Stores an integer under the key; returns false (storing nothing) when the key is not UTF-8.
    bool setInt(std::string_view key, int32_t value);
    // The text stored under the key, or the fallback when it is missing or holds an integer.
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    // Stores a text under the key; returns false (storing nothing) when key or text is not UTF-8.
    bool setString(std::string_view key, std::string_view value);
    // True when the key holds a value of either type.
    bool hasKey(std::string_view key) const;
    // Removes the key and its value, if present.
    void deleteKey(std::string_view key);
    // Removes every key.
    void deleteAll();

    // True when the store holds changes that are not written out yet.
    bool isDirty() const { return dirty_; }
    // Writes the store out when it is dirty; on failure it stays dirty.
    Result<void> save();
    // Called once per frame with the real time since start; autosaves a change after a short delay.
    void pollAutosave(double nowSeconds);

private:
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Fills values from a file's text; returns why the text is not a store, if it is not.
    static std::optional<std::string> parse(const std::string& text, Values& values);
    void load();
    Result<void> writeOut() const;
    void markChanged();

    std::filesystem::path file_;
    Values values_;
    bool dirty_ = false;
    // Why writing out is refused: the file could not be read, or was bad and could not be moved aside.
    std::optional<std::string> blockedReason_;
    // Time of the poll that first saw the current unsaved changes.
    std::optional<double> dirtySeenAt_;
    // Earliest time of the next autosave attempt after a failure.
    double nextAttemptAt_ = 0;
    bool autosaveFailing_ = false;
};

}  // namespace engine
