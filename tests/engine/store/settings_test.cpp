// Tests of the stored settings: values in memory, the file round trip, what
// happens to bad files, failed writes, autosave timing, and that a process
// killed while saving never leaves a torn file.
#include "engine/store/settings.h"

#include "engine/base/log.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Declared by hand for the allocation test at the end. It has C linkage so that the name matches
// the one in the sanitizer runtime, and it exists only in builds with AddressSanitizer.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace {

namespace fs = std::filesystem;
using engine::CapturingLogSink;
using engine::LogLevel;
using engine::Result;
using engine::ScopedLogSink;
using engine::Settings;

// Length of one simulated frame in seconds. The autosave tests add it to a time of their own and
// pass that to pollAutosave, so seconds of autosaving pass without any waiting.
constexpr double FRAME = 1.0 / 60.0;

using testsupport::readText;

// The stream is flushed and closed when it goes out of scope, so the content is on disk before the
// caller loads it. The parent directory must exist; a failed write is not reported here.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Files in the directory that a bad settings file was moved to.
std::vector<fs::path> movedAside(const fs::path& directory) {
    // The order of the result is whatever the directory iterator gives, so callers must not rely
    // on it. The directory itself must exist, or the iterator throws.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
}

// Counts error entries only, so information or warnings logged on the way do not upset the exact
// counts in the tests.
int errorCount(const CapturingLogSink& sink) {
    int count = 0;
    for (const auto& entry : sink.entries()) count += entry.level == LogLevel::error ? 1 : 0;
    return count;
}

// Sets an environment variable (or unsets it, for nullopt) and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before the variable changes, because the pointer
        // from getenv may no longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Restores in the destructor, so the variable is put back even when a failed ASSERT leaves the
    // test early. Nested scopes on one name unwind in the right order, the inner one first.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object. The tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set at all, which is different from being set to an empty
    // text: the first is unset again, the second is set back to "".
    std::optional<std::string> old_;
};

TEST(Settings, StoresIntsAndTextsAndReadsFallbackForMissingKeysOrTheOtherType) {
    Settings settings;
    EXPECT_TRUE(settings.setInt("_credits", 5000));
    EXPECT_TRUE(settings.setString("TIMER_KEY", "2024-05-01 10:00:00"));

    EXPECT_EQ(settings.getInt("_credits", 50), 5000);
    EXPECT_EQ(settings.getString("TIMER_KEY", "none"), "2024-05-01 10:00:00");
    EXPECT_TRUE(settings.hasKey("_credits"));
    EXPECT_TRUE(settings.hasKey("TIMER_KEY"));

    EXPECT_FALSE(settings.hasKey("KO_SPINSCOUNT"));
    EXPECT_EQ(settings.getInt("KO_SPINSCOUNT", 5), 5);
    // Without a fallback argument a missing integer reads as 0, and a missing text as "".
    EXPECT_EQ(settings.getInt("KO_SPINSCOUNT"), 0);
    EXPECT_EQ(settings.getString("missing", "fallback"), "fallback");
    EXPECT_EQ(settings.getString("missing"), "");

    // Reading with the other type gives the fallback and leaves the value alone.
    EXPECT_EQ(settings.getInt("TIMER_KEY", -7), -7);
    EXPECT_EQ(settings.getString("_credits", "not a text"), "not a text");
    EXPECT_EQ(settings.getInt("_credits"), 5000);
}

TEST(Settings, SettingAKeyReplacesItsValueWhateverItsType) {
    Settings settings;
    settings.setInt("key", 1);
    settings.setInt("key", 2);
    EXPECT_EQ(settings.getInt("key"), 2);

    // A key holds one value of one type. Storing a text must also drop the integer 2, or the read
    // below would return it in place of -1.
    settings.setString("key", "now a text");
    EXPECT_EQ(settings.getString("key"), "now a text");
    EXPECT_EQ(settings.getInt("key", -1), -1);

    settings.setInt("key", 3);
    EXPECT_EQ(settings.getInt("key"), 3);
    EXPECT_EQ(settings.getString("key", "fallback"), "fallback");
}

TEST(Settings, DeleteKeyAndDeleteAllRemoveValues) {
    Settings settings;
    settings.setInt("a", 1);
    settings.setString("b", "two");
    settings.setInt("c", 3);

    settings.deleteKey("a");
    // Deleting a key that was never set is allowed and does nothing.
    settings.deleteKey("never set");
    EXPECT_FALSE(settings.hasKey("a"));
    EXPECT_EQ(settings.getInt("a", 9), 9);
    EXPECT_TRUE(settings.hasKey("b"));

    settings.deleteAll();
    EXPECT_FALSE(settings.hasKey("b"));
    EXPECT_FALSE(settings.hasKey("c"));
}

TEST(Settings, BecomesDirtyOnlyWhenSomethingChanges) {
    struct Case {
        const char* name;
        std::function<void(Settings&)> change;
        bool dirty;
    };
    // Each row starts from a saved store with _credits 5000 and TIMER_KEY "t". Writing the value
    // already there, deleting an absent key or having a text refused must not cause a new save; a
    // change of type counts as a change even when the digits look alike, as with 5000 and "5000".
    const Case cases[] = {
        {"same integer again", [](Settings& s) { s.setInt("_credits", 5000); }, false},
        {"same text again", [](Settings& s) { s.setString("TIMER_KEY", "t"); }, false},
        {"delete a missing key", [](Settings& s) { s.deleteKey("missing"); }, false},
        {"refused text", [](Settings& s) { s.setString("TIMER_KEY", "\xff"); }, false},
        {"new integer", [](Settings& s) { s.setInt("_credits", 4999); }, true},
        {"new text", [](Settings& s) { s.setString("TIMER_KEY", "u"); }, true},
        {"new key", [](Settings& s) { s.setInt("CurrentXP", 0); }, true},
        {"integer over a text", [](Settings& s) { s.setInt("TIMER_KEY", 0); }, true},
        {"text over an integer", [](Settings& s) { s.setString("_credits", "5000"); }, true},
        {"delete a key", [](Settings& s) { s.deleteKey("_credits"); }, true},
        {"delete all", [](Settings& s) { s.deleteAll(); }, true},
    };
    // The row with the refused text logs an error, which is captured here.
    CapturingLogSink sink;
    ScopedLogSink scoped(sink);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.setInt("_credits", 5000);
        settings.setString("TIMER_KEY", "t");
        EXPECT_TRUE(settings.isDirty());
        // These two stop the row if the store is not clean, since a store still dirty from the
        // setup would make the result of the change meaningless.
        ASSERT_TRUE(settings.save());
        ASSERT_FALSE(settings.isDirty());

        c.change(settings);
        EXPECT_EQ(settings.isDirty(), c.dirty);
    }

    // Deleting everything from a store that holds nothing changes nothing, so it stays clean.
    Settings empty;
    empty.deleteAll();
    EXPECT_FALSE(empty.isDirty());
}

TEST(Settings, InMemoryStoreSavesWithoutTouchingTheDisk) {
    testsupport::TempDir dir;
    // Both variables that the default data directory depends on point into the empty temporary
    // directory. If the store fell back to that default path, the file would turn up there and
    // fail the last check.
    ScopedEnv dataHome("XDG_DATA_HOME", dir.path().string());
    ScopedEnv home("HOME", dir.path().string());

    Settings settings;
    // A store built without a path has an empty file path. Saving it succeeds and clears the dirty
    // state without writing.
    EXPECT_TRUE(settings.file().empty());
    settings.setInt("_credits", 1);
    Result<void> saved = settings.save();
    EXPECT_TRUE(saved) << saved.error().message;
    EXPECT_FALSE(settings.isDirty());
    settings.setInt("_credits", 2);
    // Ten seconds between the polls is far more than the one second within which a store with a
    // file has to write.
    settings.pollAutosave(0);
    settings.pollAutosave(10);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Settings, RefusesKeysAndTextsThatAreNotUtf8) {
    CapturingLogSink sink;
    ScopedLogSink scoped(sink);
    Settings settings;
    settings.setString("name", "kept");

    const char* badTexts[] = {"\xff", "abc\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
    for (const char* bad : badTexts) {
        SCOPED_TRACE(testing::PrintToString(bad));
        // The same bytes are tried as a value, as the key of a text and as the key of an integer,
        // since all three would end up in the file. A refusal must leave the earlier value "kept"
        // in place.
        EXPECT_FALSE(settings.setString("name", bad));
        EXPECT_FALSE(settings.setString(bad, "value"));
        EXPECT_FALSE(settings.setInt(bad, 1));
        EXPECT_FALSE(settings.hasKey(bad));
    }
    EXPECT_EQ(settings.getString("name"), "kept");
    EXPECT_TRUE(sink.contains(LogLevel::error, "not valid UTF-8"));

    // Valid characters of two, three and four bytes are still accepted.
    EXPECT_TRUE(settings.setString("name", "Ünïcødé ✓ 𝄞"));
}

TEST(Settings, ValuesSurviveSaveAndReload) {
    testsupport::TempDir dir;
    // The directories do not exist yet: the first save makes them.
    const fs::path file = dir.path() / "data" / "sandcove" / Settings::FILE_NAME;
    {
        Settings settings(file);
        // The values sit at the edges: both ends of the 32-bit range, a zero, an empty text, and a
        // key and text with quotes, a line break, a tab and a backslash that JSON has to escape.
        settings.setInt("_credits", 5000);
        settings.setInt("max", INT32_MAX);
        settings.setInt("min", INT32_MIN);
        settings.setInt("flag", 0);
        settings.setString("TIMER_KEY", "05/01/2024 10:00:00");
        settings.setString("empty", "");
        settings.setString("quoted \"key\"", "line one\nline \"two\"\t\\ Ünïcødé ✓");
        settings.setInt("deleted later", 1);
        ASSERT_TRUE(settings.save());
        // The key has already reached the disk, so the second save must replace the whole file and
        // not just add to it.
        settings.deleteKey("deleted later");
        Result<void> saved = settings.save();
        ASSERT_TRUE(saved) << saved.error().message;
    }
    CapturingLogSink sink;
    ScopedLogSink scoped(sink);
    Settings reloaded(file);
    // Loading a good file is silent and leaves the store clean; otherwise every start would lead
    // to a needless write.
    EXPECT_TRUE(sink.entries().empty());
    EXPECT_FALSE(reloaded.isDirty());
    EXPECT_EQ(reloaded.getInt("_credits"), 5000);
    EXPECT_EQ(reloaded.getInt("max"), INT32_MAX);
    EXPECT_EQ(reloaded.getInt("min"), INT32_MIN);
    EXPECT_TRUE(reloaded.hasKey("flag"));
    // The fallback of 1 tells a stored 0 from a missing key. The empty text below is read with a
    // fallback for the same reason.
    EXPECT_EQ(reloaded.getInt("flag", 1), 0);
    EXPECT_EQ(reloaded.getString("TIMER_KEY"), "05/01/2024 10:00:00");
    EXPECT_TRUE(reloaded.hasKey("empty"));
    EXPECT_EQ(reloaded.getString("empty", "fallback"), "");
    EXPECT_EQ(reloaded.getString("quoted \"key\""), "line one\nline \"two\"\t\\ Ünïcødé ✓");
    EXPECT_FALSE(reloaded.hasKey("deleted later"));
    // The integer stays an integer and the text stays a text.
    EXPECT_EQ(reloaded.getString("_credits", "x"), "x");
    EXPECT_EQ(reloaded.getInt("TIMER_KEY", -1), -1);
}

TEST(Settings, WritesTheSameReadableJsonWhateverTheOrderOfChanges) {
    testsupport::TempDir dir;
    const fs::path first = dir.path() / "first.json";
    const fs::path second = dir.path() / "second.json";
    {
        Settings settings(first);
        settings.setInt("b", 2);
        settings.setString("t", "text");
        settings.setInt("a", 1);
        ASSERT_TRUE(settings.save());
    }
    {
        Settings settings(second);
        settings.setInt("a", 1);
        // Here "t" is an integer first and a text afterwards. The file must show only the final
        // state, with no trace of "t" among the integers.
        settings.setInt("t", 0);
        settings.setString("t", "text");
        settings.setInt("b", 2);
        ASSERT_TRUE(settings.save());
    }
    const std::string text = readText(first);
    EXPECT_EQ(text, readText(second));
    // Comparing parsed documents leaves the spacing open. Parsing also hides the order of the
    // keys, so that is checked on the raw text below.
    EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(R"({"format": 1, "integers": {"a": 1, "b": 2},
                                                                      "texts": {"t": "text"}})"));
    EXPECT_LT(text.find("\"a\""), text.find("\"b\""));
    // The first and last line break must be at different places, so there are at least two. A text
    // without any would give npos twice and fail as well.
    EXPECT_NE(text.find('\n'), text.rfind('\n')) << "one value per line, for people reading it";
}

TEST(Settings, MissingFileGivesAnEmptyStoreWithoutError) {
    testsupport::TempDir dir;
    CapturingLogSink sink;
    ScopedLogSink scoped(sink);
    Settings settings(dir.path() / Settings::FILE_NAME);
    EXPECT_FALSE(settings.hasKey("_credits"));
    EXPECT_FALSE(settings.isDirty());
    EXPECT_TRUE(sink.entries().empty());
    // Opening a store only reads. The file is first made by a save, not by the constructor.
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(Settings, BadFileIsMovedAsideAndLoggedAndTheStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", R"({"format": 1, "integers": {"_credits": 50)", "parse error at line 1, column"},
        {"not JSON at all", "credits=5000", "parse error at line 1, column"},
        {"long text cut short", R"({"format": 1, "integers": {}, "texts": {"t": ")" + std::string(5000, 'x'), "..."},
        {"empty file", "", "not JSON"},
        {"array", "[1, 2, 3]", "not an object"},
        {"no format", R"({"integers": {}, "texts": {}})", "\"format\""},
        {"newer format", R"({"format": 2, "integers": {}, "texts": {}})", "unsupported format 2"},
        {"no texts", R"({"format": 1, "integers": {}})", "\"texts\""},
        {"unknown member", R"({"format": 1, "integers": {}, "texts": {}, "floats": {}})", "\"floats\""},
        {"text among integers", R"({"format": 1, "integers": {"a": "1"}, "texts": {}})", "\"a\""},
        {"bool among integers", R"({"format": 1, "integers": {"a": true}, "texts": {}})", "\"a\""},
        {"fraction", R"({"format": 1, "integers": {"a": 1.5}, "texts": {}})", "32-bit"},
        {"integer among texts", R"({"format": 1, "integers": {}, "texts": {"t": 1}})", "\"t\""},
        {"key of both types", R"({"format": 1, "integers": {"k": 1}, "texts": {"k": "1"}})", "both"},
        {"above 32 bits", R"({"format": 1, "integers": {"a": 2147483648}, "texts": {}})", "32-bit"},
        {"below 32 bits", R"({"format": 1, "integers": {"a": -2147483649}, "texts": {}})", "32-bit"},
        {"beyond 64 bits", R"({"format": 1, "integers": {"a": 100000000000000000000}, "texts": {}})", "32-bit"},
        {"beyond a double", R"({"format": 1, "integers": {"a": 1e999}, "texts": {}})", "number overflow parsing"},
        // Naming the integer in the message would print its value, recursing 70,000 levels deep.
        {"nested 70,000 levels deep",
         R"({"format": 1, "integers": {"a": )" + std::string(70000, '[') + std::string(70000, ']') + "}}",
         "lists and objects nest more than 64 levels deep at line 1, column 95"},
    };
    testsupport::TempDir dir;
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir.path() / std::to_string(row++);
        fs::create_directories(folder);
        const fs::path file = folder / Settings::FILE_NAME;
        writeText(file, c.content);

        CapturingLogSink sink;
        ScopedLogSink scoped(sink);
        Settings settings(file);

        EXPECT_FALSE(settings.hasKey("_credits"));
        EXPECT_FALSE(settings.hasKey("a"));
        EXPECT_FALSE(settings.isDirty());
        EXPECT_FALSE(fs::exists(file));
        std::vector<fs::path> aside = movedAside(folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(aside[0]), c.content);
        EXPECT_TRUE(aside[0].filename().string().starts_with("settings.json.corrupt-"));
        ASSERT_EQ(errorCount(sink), 1);
        EXPECT_TRUE(sink.contains(LogLevel::error, file.string()));
        EXPECT_TRUE(sink.contains(LogLevel::error, aside[0].string()));
        EXPECT_TRUE(sink.contains(LogLevel::error, c.reason)) << sink.entries()[0].message;
        EXPECT_LT(sink.entries()[0].message.size(), 1000u) << "a readable line, not the file quoted whole";

        // A fresh file is written without touching the one moved aside.
        settings.setInt("_credits", 7);
        ASSERT_TRUE(settings.save());
        EXPECT_EQ(Settings(file).getInt("_credits"), 7);
        EXPECT_EQ(readText(aside[0]), c.content);
    }
}

TEST(Settings, SecondBadFileIsMovedAsideBesideTheFirst) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / Settings::FILE_NAME;
    CapturingLogSink sink;
    ScopedLogSink scoped(sink);
    writeText(file, "first");
    // Loading moves the file away, so the next writeText creates a new one under the same name.
    // The second move then has to choose a name that is not taken, or the first file would be
    // lost.
    Settings first(file);
    writeText(file, "second");
    Settings second(file);

    std::vector<fs::path> aside = movedAside(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {readText(aside[0]), readText(aside[1])};
    // Sorted because the directory may list the two files in either order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

// True when loading the file returns within a few seconds. A child process loads it, so that a load
// that blocks fails the test instead of hanging it.
bool loadsWithoutBlocking(const fs::path& file) {
    pid_t child = ::fork();
    // A failed fork counts as a failed load, so the caller's ASSERT stops the test.
    if (child < 0) return false;
    if (child == 0) {
        CapturingLogSink sink;
        ScopedLogSink scoped(sink);
        Settings settings(file);
        ::_exit(0);
    }
    int status = 0;
    // Polls up to 500 times with 10 ms between, about five seconds. WNOHANG makes waitpid return 0
    // while the child still runs. A child that crashes is collected as well but gives false, since
    // only a normal exit with status 0 counts.
    for (int wait = 0; wait < 500; ++wait) {
        if (::waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::usleep(10000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return false;
}

TEST(Settings, FileThatCannotBeReadIsReportedLeftInPlaceAndNeverSavedOver) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // Each row puts something unreadable at the settings path. The "keep" folder inside the
    // directory shows later that its content was left alone, and the FIFO has no writer, so a
    // plain open for reading would wait forever.
    const Case cases[] = {
        {"a directory", [](const fs::path& file) { fs::create_directories(file / "keep"); }, "a directory"},
        {"a symbolic link to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); },
         "cannot read the file: Too many levels of symbolic links"},
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "it is a pipe, not a regular file"},
        {"no read permission",
         [](const fs::path& file) {
             writeText(file, R"({"format": 1, "integers": {"_credits": 123}, "texts": {}})");
             fs::permissions(file, fs::perms::none);
         },
         "Permission denied"},
    };
    testsupport::TempDir dir;
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permissions do not stop root from reading.
        if (std::string_view(c.reason) == "Permission denied" && ::geteuid() == 0) continue;
        const fs::path folder = dir.path() / std::to_string(row++);
        fs::create_directories(folder);
        const fs::path file = folder / Settings::FILE_NAME;
        c.make(file);
        // Looks at the entry itself and not at what it points to, because following the link to
        // itself would end in an error.
        const fs::file_status before = fs::symlink_status(file);
        // Tried in a child process first, since the same load is then done in this process, where
        // blocking would hang the whole run.
        ASSERT_TRUE(loadsWithoutBlocking(file));

        CapturingLogSink sink;
        ScopedLogSink scoped(sink);
        Settings settings(file);
        EXPECT_FALSE(settings.hasKey("_credits"));
        ASSERT_EQ(errorCount(sink), 1);
        EXPECT_TRUE(sink.contains(LogLevel::error, file.string()));
        EXPECT_TRUE(sink.contains(LogLevel::error, c.reason)) << sink.entries()[0].message;
        EXPECT_TRUE(sink.contains(LogLevel::error, "not be saved")) << sink.entries()[0].message;

        // Unlike a corrupt file, which is moved away to make room for a new one, an unreadable one
        // may still hold good data. The store therefore refuses to save over it, and the change
        // stays in memory and dirty.
        settings.setInt("_credits", 1);
        Result<void> saved = settings.save();
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.error().message.find(file.string()), std::string::npos) << saved.error().message;
        EXPECT_TRUE(settings.isDirty());
        // Autosave says once that it is refused, rather than every few seconds.
        for (double now = 0; now < 30.0; now += FRAME) settings.pollAutosave(now);
        // One error from loading and one from autosave over 30 simulated seconds. The explicit
        // save returned its error to the caller without logging it.
        EXPECT_EQ(errorCount(sink), 2);
        EXPECT_TRUE(sink.contains(LogLevel::error, "Autosave refused"));

        EXPECT_TRUE(movedAside(folder).empty());
        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        // Type and permissions must be as before: the store may neither replace the entry nor
        // loosen its mode to get at it.
        EXPECT_EQ(fs::symlink_status(file).permissions(), before.permissions());
        if (fs::is_directory(before)) {
            EXPECT_TRUE(fs::is_directory(file / "keep"));
        }
    }
}

TEST(Settings, FailedSaveReturnsAnErrorNamingTheFileAndStaysDirty) {
    testsupport::TempDir dir;
    // The directory that should hold the file is a regular file.
    const fs::path blocker = dir.path() / "sandcove";
    writeText(blocker, "in the way");
    const fs::path file = blocker / Settings::FILE_NAME;

    Settings settings(file);
    settings.setInt("_credits", 42);
    Result<void> saved = settings.save();
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().message.find(file.string()), std::string::npos) << saved.error().message;
    // The first letter is left out so that "Not a directory" and "not a directory" both match.
    EXPECT_NE(saved.error().message.find("ot a directory"), std::string::npos) << saved.error().message;
    EXPECT_TRUE(settings.isDirty());
    EXPECT_EQ(readText(blocker), "in the way");

    fs::remove(blocker);
    // The same store saves once the obstacle is gone, and makes the missing directory itself. A
    // failed write does not block later saves, as a failed read does.
    saved = settings.save();
    ASSERT_TRUE(saved) << saved.error().message;
    EXPECT_FALSE(settings.isDirty());
    EXPECT_EQ(Settings(file).getInt("_credits"), 42);
}

TEST(Settings, AutosaveWritesWithinOneSecondOfAChangeButNotAtOnce) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / Settings::FILE_NAME;
    Settings settings(file);
    // Starts well above zero, so a store that took the time itself for the time since the change
    // would write too early.
    double now = 100.0;
    for (int frame = 0; frame < 120; ++frame, now += FRAME) settings.pollAutosave(now);
    EXPECT_FALSE(fs::exists(file)) << "nothing to write while clean";

    const double changedAt = now;
    settings.setInt("_credits", 4990);
    std::optional<double> writtenAt;
    // Runs for twice the allowed second, so a late write is reported with its delay instead of as
    // no write at all.
    for (; now < changedAt + 2.0; now += FRAME) {
        settings.pollAutosave(now);
        if (!writtenAt && fs::exists(file)) writtenAt = now;
    }
    ASSERT_TRUE(writtenAt);
    // The lower bound leaves time for more changes to join the same write; the upper one limits
    // how much a crash can lose.
    EXPECT_GE(*writtenAt - changedAt, 0.25);
    EXPECT_LE(*writtenAt - changedAt, 1.0);
    EXPECT_FALSE(settings.isDirty());
    EXPECT_EQ(Settings(file).getInt("_credits"), 4990);
}

TEST(Settings, AutosaveCoalescesChangesAndStaysQuietOnceWritten) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / Settings::FILE_NAME;
    Settings settings(file);
    double now = 5.0;

    // A change every frame for a quarter second gives one write, with the last value.
    const double changedAt = now;
    // About fifteen changes, one per frame. The file must not appear during any of them, as the
    // first of them is less than a quarter second old.
    for (int32_t credits = 1; now < changedAt + 0.25; ++credits, now += FRAME) {
        settings.setInt("_credits", credits);
        settings.pollAutosave(now);
        EXPECT_FALSE(fs::exists(file));
    }
    // Read back instead of worked out, because adding up FRAME rounds and the loop may run one
    // frame more or less.
    const int32_t last = settings.getInt("_credits");
    for (; now < changedAt + 1.0; now += FRAME) settings.pollAutosave(now);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Settings(file).getInt("_credits"), last);

    // Clean: no further writes, so a removed file stays removed.
    fs::remove(file);
    for (; now < changedAt + 4.0; now += FRAME) settings.pollAutosave(now);
    EXPECT_FALSE(fs::exists(file));

    // The next change is written again, within a second.
    settings.setString("TIMER_KEY", "later");
    const double laterAt = now;
    for (; now < laterAt + 1.0; now += FRAME) settings.pollAutosave(now);
    EXPECT_EQ(Settings(file).getString("TIMER_KEY"), "later");
}

TEST(Settings, FailedAutosaveLogsEachAttemptAndRetriesOnlyEveryFewSeconds) {
    testsupport::TempDir dir;
    const fs::path blocker = dir.path() / "sandcove";
    writeText(blocker, "in the way");
    const fs::path file = blocker / Settings::FILE_NAME;
    CapturingLogSink sink;
    ScopedLogSink scoped(sink);

    Settings settings(file);
    settings.setInt("_credits", 3);
    double now = 0;
    for (; now < 20.0; now += FRAME) settings.pollAutosave(now);
    // 1200 frames: a try every frame would log 1200 lines.
    const int failures = errorCount(sink);
    // With tries three seconds apart, 20 seconds hold at most seven: at 0, 3, 6, 9, 12, 15 and 18
    // seconds after the first.
    EXPECT_GE(failures, 2) << "it keeps trying";
    EXPECT_LE(failures, 7) << "no more than one try every three seconds";
    EXPECT_TRUE(sink.contains(LogLevel::error, file.string()));
    EXPECT_TRUE(settings.isDirty());

    fs::remove(blocker);
    const double fixedAt = now;
    // Stops as soon as the store is clean. Ten seconds leave room for the wait between tries, as
    // the obstacle may go just after a failed one.
    for (; now < fixedAt + 10.0 && settings.isDirty(); now += FRAME) settings.pollAutosave(now);
    EXPECT_FALSE(settings.isDirty());
    EXPECT_EQ(Settings(file).getInt("_credits"), 3);
    EXPECT_TRUE(sink.contains(LogLevel::info, file.string()));
}

// The value the kill test stores with each counter, large enough that writing
// it takes a while, so a kill or a read is likely to land in the middle of a write.
std::string payloadFor(int32_t counter) {
    // Length and letter both follow from the counter, so a payload from another save is noticed: 1
    // gives 50001 times "b", and 1000 gives 50003 times "m". The counter must not be negative.
    return std::string(50000 + static_cast<size_t>(counter % 997), static_cast<char>('a' + counter % 26));
}

// Why the file is not a complete store the kill test wrote, if it is not.
std::optional<std::string> incompleteStore(const fs::path& file) {
    const std::string text = readText(file);
    try {
        // The json exception type caught below covers bad syntax, a missing member and a value of
        // the wrong type, so each becomes a reason and not an escaping exception.
        nlohmann::json document = nlohmann::json::parse(text);
        const auto counter = document.at("integers").at("counter").get<int32_t>();
        // The file may parse and still mix two saves, so the payload is compared with the one that
        // belongs to the counter stored beside it.
        if (document.at("texts").at("payload").get<std::string>() != payloadFor(counter)) {
            return "the payload does not belong to counter " + std::to_string(counter);
        }
    } catch (const nlohmann::json::exception& error) {
        return std::string(error.what()).substr(0, 200) + " in a file of " + std::to_string(text.size()) + " bytes";
    }
    return std::nullopt;
}

TEST(Settings, KilledWhileSavingLeavesACompleteFile) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / Settings::FILE_NAME;
    int32_t lastSeen = 0;
    struct Moment {
        int readsBefore;
        int delayMicros;
    };
    // The moments vary how far the child gets before it is killed, from right after its first save
    // to after twenty reads by the parent. All rounds share one file, so each child goes on from
    // what the last one left.
    for (Moment moment : {Moment{0, 0}, Moment{2, 300}, Moment{5, 1000}, Moment{10, 3000}, Moment{20, 0}}) {
        SCOPED_TRACE("killed after " + std::to_string(moment.readsBefore) + " reads and " +
                     std::to_string(moment.delayMicros) + " us");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves new values as fast as it can until it is killed.
            ::close(ready[0]);
            Settings settings(file);
            // Continues from the stored counter and has no end of its own: only the kill or a
            // failed save stops it.
            for (int32_t counter = settings.getInt("counter") + 1;; ++counter) {
                settings.setInt("counter", counter);
                settings.setString("payload", payloadFor(counter));
                // The result of the first save is sent to the parent through the pipe, S for
                // success and E for an error. The parent waits for it, so a file exists before it
                // reads or kills.
                char signal = settings.save() ? 'S' : 'E';
                if (ready[1] >= 0) {
                    (void)!::write(ready[1], &signal, 1);
                    ::close(ready[1]);
                    ready[1] = -1;
                }
                // Leaves without returning into the test framework, which would otherwise run on
                // in the child as a second copy of the test program.
                if (signal == 'E') ::_exit(1);
            }
        }
        ::close(ready[1]);
        char signal = 0;
        // Returns 0 if the child dies before writing. That works only because the parent has
        // closed its own copy of the write end; with it open, the read would wait forever.
        const bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        // Readers must never see a torn file while the child writes, either.
        for (int read = 0; read < moment.readsBefore; ++read) {
            std::optional<std::string> problem = incompleteStore(file);
            EXPECT_FALSE(problem) << "read " << read << " while saving: " << *problem;
            if (problem) break;
        }
        ::usleep(static_cast<useconds_t>(moment.delayMicros));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Checked only after the child is killed and collected, so a failure here leaves no
        // process behind.
        ASSERT_TRUE(started && signal == 'S') << "the child could not save";

        CapturingLogSink sink;
        ScopedLogSink scoped(sink);
        Settings survivor(file);
        EXPECT_EQ(errorCount(sink), 0) << sink.entries()[0].message;
        const int32_t counter = survivor.getInt("counter");
        // Each round must have saved at least once, so the counter has to pass the one from the
        // round before. A store that fell back to defaults would read 0 and fail.
        EXPECT_GT(counter, lastSeen);
        EXPECT_EQ(survivor.getString("payload"), payloadFor(counter));
        lastSeen = counter;
    }
    EXPECT_TRUE(movedAside(dir.path()).empty());
}

TEST(Settings, DefaultDataDirectoryFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        const char* expected;
    };
    // A variable set to an empty text counts the same as one that is not set, and both lead to the
    // path under HOME.
    const Case cases[] = {
        {"/xdg/data", "/xdg/data/sandcove"},
        {"", "/home/player/.local/share/sandcove"},
        {std::nullopt, "/home/player/.local/share/sandcove"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        // Restored at the end of each pass, so no row sees the value of the one before.
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(Settings::defaultDataDirectory(), fs::path(c.expected));
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Atomic because the hooks run for allocations on every thread of the process. The flag limits the
// count to the stretch being measured.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};

// Runs inside malloc, so it must not allocate anything itself.
void onMalloc(const volatile void*, size_t) {
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
void onFree(const volatile void*) {}
#endif

TEST(Settings, ChangingExistingValuesDoesNotAllocate) {
#if defined(__SANITIZE_ADDRESS__)
    // Static, so that repeating the test in one process does not install the hooks again and count
    // each allocation twice.
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    if (!hooked) GTEST_SKIP() << "allocation hooks are not available";
    // Keys longer than the short-string buffer: looking them up through a
    // temporary std::string would allocate.
    constexpr std::string_view intKey = "ClassicMachine_betPerLineIndex";
    constexpr std::string_view textKey = "ClassicMachine_lastFreeSpinTime";
    Settings settings;
    // Creating the entries may allocate, so it happens before counting starts.
    settings.setInt(intKey, 0);
    settings.setString(textKey, "05/01/2024 10:00:00");

    allocations = 0;
    countingAllocations = true;
    int32_t sum = 0;
    for (int32_t i = 0; i < 100; ++i) {
        settings.setInt(intKey, i);
        sum += settings.getInt(intKey);
        sum += settings.hasKey(textKey) ? 1 : 0;
        // The texts have 19 and 16 characters, never more than the 19 stored at first, so the
        // string can reuse the memory it already has.
        settings.setString(textKey, i % 2 == 0 ? "05/01/2024 10:00:01" : "05/01/2024 10:00");
    }
    // Switched off before the checks, because the test framework may allocate.
    countingAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
    // The numbers 0 to 99 add up to 4950, and the key is found 100 times. This shows that the
    // calls did their work and were not just cheap because they failed.
    EXPECT_EQ(sum, 4950 + 100);
#else
    GTEST_SKIP() << "counts allocations through the AddressSanitizer hooks";
#endif
}

}  // namespace
