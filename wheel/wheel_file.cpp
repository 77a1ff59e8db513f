#include "wheel/wheel_file.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/store/json_problem.h"
#include "engine/store/whole_file.h"
#include "wheel/json_fields.h"

namespace Kestrelo {
namespace {

// Both ends of these ranges are accepted: a speedMultiplier of 5 passes and 6 is a problem.
constexpr std::int32_t LOWEST_SPEED_MULTIPLIER = 1;
constexpr std::int32_t HIGHEST_SPEED_MULTIPLIER = 5;
constexpr std::int32_t SHORTEST_DURATION = 2;
constexpr std::int32_t LONGEST_DURATION = 10;
// The number of label strings of a language, as Configs::defLangStrs.
constexpr std::size_t LANGUAGE_STRINGS = 6;

// Why a file name cannot be read beside the wheel file: it must be relative and stay inside that folder.
std::optional<std::string> whyNotInsideFolder(std::string_view name) {
    // This test comes first because front() below needs at least one character.
    if (name.empty()) return "the file name is empty";
    // A system call that takes a C string would stop at the NUL and open another name than the one
    // checked here.
    if (name.find('\0') != std::string_view::npos) return "the file name holds a NUL character";
    // Both slashes and the drive form are refused on every platform, so a wheel file gets the same
    // verdict wherever it is read. The colon test also catches a drive-relative name such as
    // "C:a.png".
    if (name.front() == '/' || name.front() == '\\' || (name.size() >= 2 && name[1] == ':')) {
        return "the file name is an absolute path; name it relative to the wheel file's folder";
    }
    std::size_t start = 0;
    // Looks at the name one segment at a time. "art/../x.png" gives "art" (0 to 3), then ".." (4
    // to 6), and is refused, even though it would end up inside the folder again. A name such as
    // "a..b.png" passes, because a whole segment must equal "..". At the last segment end is the
    // name's size, so start moves past it and the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return "the file name leaves the wheel file's folder with \"..\"";
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::string> whyNotServerAddress(std::string_view url) {
    std::string_view rest = url;
    if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    } else if (rest.starts_with("https://")) {
        rest.remove_prefix(8);
    } else {
        return "the prize server's address must start with http:// or https://";
    }
    if (rest.empty() || rest.front() == '/') return "the prize server's address names no host";
    if (!url.ends_with('/')) return "the prize server's address must end in \"/\": file names are appended to it";
    return std::nullopt;
}

class WheelReader {
public:
    WheelReader(WheelFile& wheel, std::vector<engine::JsonProblem>& problems) : wheel_(wheel), fields_(problems) {}

    void read(const WheelJson& document) {
        if (!document.is_object()) return fields_.expected(document, "", "an object with the wheel's settings");
        // A new setting needs its name here as well as a read below; with the read alone, the key
        // would be reported as unknown.
        fields_.unknownKeys(document, "",
                            {"prizes", "spinTurnCost", "speedMultiplier", "duration", "curve", "freeSpinTime", "langId",
                             "langs", "prizeSource", "localPrizeList", "serverURL"});
        if (const WheelJson* value = member(document, "prizes")) readPrizes(*value, "prizes");
        readMemberInRange(document, "spinTurnCost", 0, INT32_MAX, wheel_.spinTurnCost);
        readMemberInRange(document, "speedMultiplier", LOWEST_SPEED_MULTIPLIER, HIGHEST_SPEED_MULTIPLIER,
                          wheel_.speedMultiplier);
        readMemberInRange(document, "duration", SHORTEST_DURATION, LONGEST_DURATION, wheel_.duration);
        if (const WheelJson* value = member(document, "curve")) readCurve(*value, "curve");
        readMemberInRange(document, "freeSpinTime", 1, INT32_MAX, wheel_.freeSpinTime);
        // The full int32 range sets no bounds beyond the type itself.
        readMemberInRange(document, "langId", INT32_MIN, INT32_MAX, wheel_.langId);
        if (const WheelJson* value = member(document, "langs")) readLangs(*value, "langs");
        if (const WheelJson* value = member(document, "prizeSource")) readPrizeSource(*value, "prizeSource");
        // The local list and the server address are both read and checked whichever of them
        // prizeSource selects, so a wheel with local prizes still needs a well-formed serverURL.
        if (const WheelJson* value = member(document, "localPrizeList")) {
            readFileName(*value, "localPrizeList", wheel_.localPrizeList);
        }
        if (const WheelJson* value = member(document, "serverURL")) readServerURL(*value, "serverURL");
    }

private:
    const WheelJson* member(const WheelJson& object, std::string_view key) { return fields_.required(object, "", key); }

    void readMemberInRange(const WheelJson& object, std::string_view key, std::int32_t lowest, std::int32_t highest,
                           std::int32_t& out) {
        const WheelJson* value = member(object, key);
        if (value == nullptr) return;
        readInRange(*value, std::string(key), lowest, highest, out);
    }

    // Writes out only when the number lies within the two inclusive bounds; otherwise out keeps
    // its value and a problem is added. INT32_MAX as highest stands for no upper bound and
    // shortens the message: -1 for spinTurnCost gives "must be at least 0, got -1", while 12 for
    // duration gives "must be from 2 to 10, got 12".
    void readInRange(const WheelJson& value, const std::string& path, std::int32_t lowest, std::int32_t highest,
                     std::int32_t& out) {
        std::optional<std::int32_t> number = fields_.int32(value, path);
        if (!number) return;
        if (*number < lowest || *number > highest) {
            std::string message = "must be ";
            message += highest == INT32_MAX ? "at least " + std::to_string(lowest)
                                            : "from " + std::to_string(lowest) + " to " + std::to_string(highest);
            message += ", got " + std::to_string(*number);
            return fields_.problem(path, std::move(message));
        }
        out = *number;
    }

    void readPrizes(const WheelJson& value, const std::string& path) {
        if (!value.is_array()) return fields_.expected(value, path, "a list of 12 prizes");
        if (value.size() != WHEEL_PRIZE_COUNT) {
            fields_.problem(path, "the wheel has " + std::to_string(WHEEL_PRIZE_COUNT) +
                                      " slices, so exactly that many prizes are needed; got " +
                                      std::to_string(value.size()));
        }
        for (std::size_t i = 0; i < value.size(); ++i) readPrize(value[i], engine::indexPath(path, i));
    }

    void readPrize(const WheelJson& value, const std::string& path) {
        if (!value.is_object()) {
            return fields_.expected(value, path, "an object with \"quantity\", \"type\" and \"picture\"");
        }
        fields_.unknownKeys(value, path, {"quantity", "type", "picture"});
        WheelPrize prize;
        if (const WheelJson* quantity = fields_.required(value, path, "quantity")) {
            readInRange(*quantity, engine::childPath(path, "quantity"), 1, INT32_MAX, prize.quantity);
        }
        if (const WheelJson* type = fields_.required(value, path, "type")) {
            std::int32_t kind = 0;
            readInRange(*type, engine::childPath(path, "type"), static_cast<std::int32_t>(RewardType::Coin),
                        static_cast<std::int32_t>(RewardType::Shield), kind);
            prize.type = static_cast<RewardType>(kind);
        }
        if (const WheelJson* picture = fields_.required(value, path, "picture"); picture && !picture->is_null()) {
            readFileName(*picture, engine::childPath(path, "picture"), prize.picture);
        }
        wheel_.prizes.push_back(std::move(prize));
    }

    void readFileName(const WheelJson& value, const std::string& path, std::string& out) {
        std::optional<std::string> name = fields_.text(value, path);
        if (!name) return;
        if (std::optional<std::string> why = whyNotInsideFolder(*name)) return fields_.problem(path, std::move(*why));
        out = std::move(*name);
    }

    void readCurve(const WheelJson& value, const std::string& path) {
        if (!value.is_array() || value.size() < 2) {
            return fields_.expected(value, path, "a list of at least two keys from (0, 0) to (1, 1)");
        }
        for (std::size_t i = 0; i < value.size(); ++i) readKey(value[i], engine::indexPath(path, i));
        if (wheel_.curve.size() != value.size()) return;
        checkCurveEnds(path);
        for (std::size_t i = 1; i < wheel_.curve.size(); ++i) {
            if (!(wheel_.curve[i].time > wheel_.curve[i - 1].time)) {
                fields_.problem(engine::childPath(engine::indexPath(path, i), "time"),
                                "the keys' times must rise from one key to the next");
            }
        }
    }

    // A spin starts at rest and ends exactly on its slice: the curve runs from (0, 0) to (1, 1).
    void checkCurveEnds(const std::string& path) {
        const engine::Keyframe& first = wheel_.curve.front();
        const engine::Keyframe& last = wheel_.curve.back();
        if (first.time != 0 || first.value != 0) {
            fields_.problem(engine::indexPath(path, 0), "the first key must be at time 0 with value 0");
        }
        if (last.time != 1 || last.value != 1) {
            fields_.problem(engine::indexPath(path, wheel_.curve.size() - 1),
                            "the last key must be at time 1 with value 1");
        }
    }

    void readKey(const WheelJson& value, const std::string& path) {
        if (!value.is_object()) {
            return fields_.expected(value, path, "a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}");
        }
        fields_.unknownKeys(value, path, {"time", "value", "inTangent", "outTangent"});
        engine::Keyframe key;
        bool complete = readNumber(value, path, "time", key.time);
        // The call stands before && so that it runs even when complete is already false; the other
        // way round, the first bad number would hide the problems of the later ones.
        complete = readNumber(value, path, "value", key.value) && complete;
        complete = readNumber(value, path, "inTangent", key.inTangent) && complete;
        complete = readNumber(value, path, "outTangent", key.outTangent) && complete;
        if (complete) wheel_.curve.push_back(key);
    }

    bool readNumber(const WheelJson& object, const std::string& path, std::string_view key, float& out) {
        const WheelJson* value = fields_.required(object, path, key);
        if (value == nullptr) return false;
        std::optional<float> number = fields_.number(*value, engine::childPath(path, key));
        if (number) out = *number;
        return number.has_value();
    }

    void readLangs(const WheelJson& value, const std::string& path) {
        if (!value.is_array()) return fields_.expected(value, path, "a list of languages");
        for (std::size_t i = 0; i < value.size(); ++i) readLang(value[i], engine::indexPath(path, i));
    }

    void readLang(const WheelJson& value, const std::string& path) {
        if (!value.is_object()) return fields_.expected(value, path, "an object with \"langName\" and \"stringList\"");
        fields_.unknownKeys(value, path, {"langName", "stringList"});
        Lang lang;
        if (const WheelJson* name = fields_.required(value, path, "langName")) {
            lang.langName = fields_.text(*name, engine::childPath(path, "langName")).value_or("");
        }
        if (const WheelJson* strings = fields_.required(value, path, "stringList")) {
            readStrings(*strings, engine::childPath(path, "stringList"), lang.stringList);
        }
        wheel_.langs.push_back(std::move(lang));
    }

    void readStrings(const WheelJson& value, const std::string& path, std::vector<std::string>& out) {
        if (!value.is_array() || value.size() != LANGUAGE_STRINGS) {
            return fields_.expected(value, path,
                                    "a list of " + std::to_string(LANGUAGE_STRINGS) + " texts, one per label");
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            out.push_back(fields_.text(value[i], engine::indexPath(path, i)).value_or(""));
        }
    }

    void readPrizeSource(const WheelJson& value, const std::string& path) {
        if (value == "local" || value == "server") {
            wheel_.localPrizes = value == "local";
        } else {
            // Anything but the two exact words ends here and leaves localPrizes at its default,
            // true.
            fields_.expected(value, path, "\"local\" or \"server\"");
        }
    }

    void readServerURL(const WheelJson& value, const std::string& path) {
        std::optional<std::string> url = fields_.text(value, path);
        if (!url) return;
        if (std::optional<std::string> why = whyNotServerAddress(*url)) return fields_.problem(path, std::move(*why));
        wheel_.serverURL = std::move(*url);
    }

    WheelFile& wheel_;
    JsonFields fields_;
};

}  // namespace

engine::Result<WheelFile, std::vector<engine::JsonProblem>> parseWheelFile(std::string_view text) {
    std::vector<engine::JsonProblem> problems;
    try {
        std::optional<WheelJson> document = engine::parseJsonDocument(text, problems, "a wheel file");
        if (!document) return problems;
        WheelFile wheel;
        WheelReader(wheel, problems).read(*document);
        if (!problems.empty()) return problems;
        return wheel;
    } catch (const std::exception& error) {
        // Nothing above is expected to throw; an exception still ends as a problem, not a crash.
        problems.push_back({"", std::string("the wheel file could not be read: ") + error.what()});
        return problems;
    }
}

engine::Result<WheelFile, std::vector<engine::JsonProblem>> readWheelFile(const std::filesystem::path& file) {
    engine::Result<std::string> text = engine::readWholeFile(file, engine::FileTypes::anyButDirectories);
    if (!text) return std::vector<engine::JsonProblem>{{"", text.error().message}};
    return parseWheelFile(text.value());
}

}  // namespace Kestrelo
