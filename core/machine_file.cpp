// Reading machine files: the JSON text, its shape, and the pictures it names.
//
// The parsed document is walked key by key against the tables below: each
// key reads into its field of the data model, and anything that does not fit
// is reported with its JSON path. Reading goes on after a problem, so one run
// reports them all.
#include "core/machine_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <system_error>

#include "core/machine_document.h"
#include "core/machine_edsave.h"
#include "engine/draw/sprite.h"
#include "engine/store/whole_file.h"

namespace core {
namespace {

using json = MachineJson;

// Values shown in messages are cut after this many characters.
constexpr std::size_t LONGEST_QUOTE = 60;

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

// How a value that has the wrong type is shown in a message.
std::string shown(const json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > LONGEST_QUOTE) text = text.substr(0, LONGEST_QUOTE) + "...";
    return engine::printable(text);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Edits (insertions, deletions, replacements) between two words, ignoring case.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::string x = lowered(a);
    std::string y = lowered(b);
    // One row of the edit table is enough: after round i, row[j] is the distance between the first
    // i letters of x and the first j of y. For "ab" and "b" the row goes from [0, 1] to [1, 1] to
    // [2, 1], and the answer is its last entry, 1.
    std::vector<std::size_t> row(y.size() + 1);
    // Before any letter of x is used, reaching j letters of y takes j insertions.
    for (std::size_t j = 0; j <= y.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        // This keeps the previous round's row[0], which the next line overwrites but the first
        // replacement step still needs.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            std::size_t above = row[j];
            // The three candidates are dropping a letter of x, adding a letter of y, and replacing
            // one letter by the other, which costs nothing when they are equal. row[j] still holds
            // the previous round here, while row[j - 1] is already from this one.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

// Pairs an enumeration value with its spelling in the machine file. readName searches such a table
// from the front and lists its names in the same order when none fits.
template <typename E>
struct Named {
    const char* name;
    E value;
};

// An enumerator without an entry in its table can't be written in a machine file, so a new one has
// to be added here as well. The spelling is matched exactly, including case.
constexpr std::array<Named<pRNGs>, 3> RNG_NAMES{{{"RngNative", pRNGs::RngNative},
                                                 {"RngMersenneTwister", pRNGs::RngMersenneTwister},
                                                 {"RngCrypto", pRNGs::RngCrypto}}};
constexpr std::array<Named<SetsType>, 2> SET_TYPE_NAMES{{{"normal", SetsType::normal}, {"scatter", SetsType::scatter}}};
constexpr std::array<Named<LinkPosition>, 3> LINK_POSITION_NAMES{
    {{"Top", LinkPosition::Top}, {"Mid", LinkPosition::Mid}, {"Bottom", LinkPosition::Bottom}}};
constexpr std::array<Named<engine::Ease>, 6> EASE_NAMES{{{"linear", engine::Ease::linear},
                                                         {"inQuad", engine::Ease::inQuad},
                                                         {"outQuad", engine::Ease::outQuad},
                                                         {"inOutQuad", engine::Ease::inOutQuad},
                                                         {"outCubic", engine::Ease::outCubic},
                                                         {"outElastic", engine::Ease::outElastic}}};

// Reads JSON values into the fields of the data model and reports what does not fit.
class ShapeReader {
public:
    using FieldRead = std::function<void(const json&, const std::string&)>;
    // One key an object may have, and what to do with its value. The key is a view that owns no
    // text, so it must point to something that outlives the table, as the string literals used
    // below do.
    struct Field {
        std::string_view key;
        FieldRead read;
    };

    // Only the address of the list is kept, so the caller's list has to outlive the reader.
    explicit ShapeReader(std::vector<MachineProblem>& problems) : problems_(&problems) {}

    // Adds to the list and returns normally, so the caller goes on with the next key or element.
    // The void functions here use "return problem(...)" to report and leave in one statement.
    void problem(const std::string& path, std::string message) { problems_->push_back({path, std::move(message)}); }

    // Reads each key of an object with the field of that name; `what` names the object in messages.
    void readObject(const json& value, const std::string& path, std::string_view what,
                    const std::vector<Field>& fields) {
        if (!value.is_object()) return expected(value, path, std::string("an object with the fields of ") += what);
        for (const auto& [key, member] : value.items()) {
            auto field =
                std::find_if(fields.begin(), fields.end(), [&name = key](const Field& f) { return f.key == name; });
            if (field == fields.end()) {
                unknownKey(engine::childPath(path, key), key, what, fields);
            } else {
                field->read(member, engine::childPath(path, key));
            }
        }
    }

    // Makes the table entry for a plain field. The overload of read is chosen by the type of the
    // target, so a record or a list of records leads back into readObject and nesting needs no
    // further code. The closure holds this reader and the target by reference, so both must stay
    // in place while the table is in use.
    template <typename T>
    FieldRead into(T& target) {
        return [this, &target](const json& value, const std::string& path) { read(value, path, target); };
    }

    void read(const json& value, const std::string& path, bool& out) {
        // Numbers are not taken for truth values: 0 and 1 are refused.
        if (!value.is_boolean()) return expected(value, path, "true or false");
        out = value.get<bool>();
    }

    void read(const json& value, const std::string& path, int& out) {
        constexpr auto lowest = static_cast<double>(std::numeric_limits<int>::min());
        constexpr auto highest = static_cast<double>(std::numeric_limits<int>::max());
        // A number written with a fraction or exponent counts as whole if nothing follows the
        // point: 3.0 is taken, 3.5 is not. The finite check is needed because truncating infinity
        // gives infinity again, which would pass as whole.
        bool whole = value.is_number_integer() || (value.is_number_float() && std::isfinite(value.get<double>()) &&
                                                   std::trunc(value.get<double>()) == value.get<double>());
        if (!whole) return expected(value, path, "a whole number");
        // Unsigned is asked first because is_number_integer is also true for unsigned values. Read
        // as signed, 18446744073709551615 would become -1 and pass the range check; read this way
        // it stays near 1.8e19 and is refused. Rounding to double does no harm, since every int is
        // exact in a double.
        double number = value.is_number_unsigned()  ? static_cast<double>(value.get<std::uint64_t>())
                        : value.is_number_integer() ? static_cast<double>(value.get<std::int64_t>())
                                                    : value.get<double>();
        // Both bounds are allowed: 2147483647 is taken, 2147483648 is refused.
        if (number < lowest || number > highest) {
            return problem(path, "the number " + shown(value) +
                                     " is out of range; whole numbers here lie between -2147483648 and 2147483647");
        }
        // The range check has to come first, because converting a double that does not fit an int
        // is undefined.
        out = static_cast<int>(number);
    }

    void read(const json& value, const std::string& path, float& out) {
        if (!value.is_number()) return expected(value, path, "a number");
        double number = value.get<double>();
        // The test is written as "not within the limit" so that NaN, for which every comparison is
        // false, is refused too. A float reaches about 3.4e38, so 1e39 is too large although it
        // fits a double.
        if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
            return problem(path, "the number " + shown(value) + " is too large");
        }
        // The value is rounded to the nearest float here, so 0.1 is not kept to the precision of a
        // double.
        out = static_cast<float>(number);
    }

    void read(const json& value, const std::string& path, std::string& out) {
        if (!value.is_string()) return expected(value, path, "a text in quotes");
        out = value.get<std::string>();
    }

    // Leaves the reference either without a value or with a name of at least one character, so an
    // empty picture entry has a single form.
    void read(const json& value, const std::string& path, AssetRef& out) {
        if (value.is_null()) {
            out.reset();
        } else if (!value.is_string()) {
            expected(value, path, "a picture's file name in quotes, or null");
        } else if (value.get<std::string>().empty()) {
            problem(path, "the file name is empty; write null for no picture");
        } else {
            out = value.get<std::string>();
        }
    }

    void read(const json& value, const std::string& path, pRNGs& out) { readName(value, path, out, RNG_NAMES); }
    void read(const json& value, const std::string& path, SetsType& out) { readName(value, path, out, SET_TYPE_NAMES); }
    void read(const json& value, const std::string& path, LinkPosition& out) {
        readName(value, path, out, LINK_POSITION_NAMES);
    }
    void read(const json& value, const std::string& path, engine::Ease& out) { readName(value, path, out, EASE_NAMES); }

    void read(const json& value, const std::string& path, engine::Vec3& out) {
        if (!value.is_array() || value.size() < 2 || value.size() > 3) {
            return expected(value, path, "a list of 2 or 3 numbers [x, y, z]");
        }
        std::array<float*, 3> axes{&out.x, &out.y, &out.z};
        for (std::size_t i = 0; i < value.size(); ++i) read(value[i], engine::indexPath(path, i), *axes[i]);
    }

    // A colour is [r, g, b] or [r, g, b, a]; without alpha it is opaque. The channels' range is validated later.
    void read(const json& value, const std::string& path, engine::Color& out) {
        if (!value.is_array() || value.size() < 3 || value.size() > 4) {
            return expected(value, path, "a colour [r, g, b] or [r, g, b, a] with channels from 0 to 1");
        }
        out.a = 1;
        std::array<float*, 4> channels{&out.r, &out.g, &out.b, &out.a};
        for (std::size_t i = 0; i < value.size(); ++i) read(value[i], engine::indexPath(path, i), *channels[i]);
    }

    // This can't be another overload of read: AssetRef is the same type,
    // std::optional<std::string>, and into() would pick the picture reader with its messages about
    // file names. The key "linesShader" therefore calls this by name.
    void readShaderName(const json& value, const std::string& path, std::optional<std::string>& out) {
        if (value.is_null()) {
            out.reset();
        } else if (!value.is_string()) {
            expected(value, path, "a shader's name in quotes, or null");
        } else if (value.get<std::string>().empty()) {
            problem(path, "the shader's name is empty; write null to draw with the default");
        } else {
            out = value.get<std::string>();
        }
    }

    template <typename T>
    void read(const json& value, const std::string& path, std::vector<T>& out) {
        if (!value.is_array()) return expected(value, path, "a list in [ ]");
        out.clear();
        for (std::size_t i = 0; i < value.size(); ++i) {
            T item{};
            read(value[i], engine::indexPath(path, i), item);
            out.push_back(std::move(item));
        }
    }

    void read(const json& value, const std::string& path, SetsWrapper& out) {
        readObject(value, path, "a symbol set",
                   {{"typeofSet", into(out.typeofSet)},
                    {"symbols", into(out.symbols)},
                    {"scatterCount", into(out.scatterCount)},
                    {"allowWilds", into(out.allowWilds)}});
    }

    void read(const json& value, const std::string& path, PaysWrapper& out) {
        readObject(value, path, "a pay table",
                   {{"pays", into(out.pays)},
                    {"anticipate", into(out.anticipate)},
                    {"paySound", into(out.paySound)},
                    {"anticipationSound", into(out.anticipationSound)}});
    }

    void read(const json& value, const std::string& path, LinesWrapper& out) {
        readObject(value, path, "a payline", {{"positions", into(out.positions)}});
    }

    void read(const json& value, const std::string& path, FrequencyWrapper& out) {
        readObject(value, path, "a symbol's weights per reel", {{"freq", into(out.freq)}});
    }

    void read(const json& value, const std::string& path, BetsWrapper& out) {
        readObject(value, path, "a bet", {{"value", into(out.value)}, {"canBet", into(out.canBet)}});
    }

    // Fills two targets from one object, the record and the list of its linked pictures, and so
    // can't be reached through into(). MachineReader calls it once per entry and supplies both.
    void readSymbolInfo(const json& value, const std::string& path, SlotSymbolInfo& out,
                        std::vector<AssetRef>& linked) {
        readObject(value, path, "a symbol's properties",
                   {{"linkedSymbol", into(linked)},
                    {"active", into(out.active)},
                    {"link", into(out.link)},
                    {"linkName", into(out.linkName)},
                    {"linked", into(out.linked)},
                    {"linkPosition", into(out.linkPosition)},
                    {"isWild", into(out.isWild)},
                    {"clampPerReel", into(out.clampPerReel)},
                    {"clampTotal", into(out.clampTotal)},
                    {"symbolIndex", into(out.symbolIndex)},
                    {"perReelFrequency", into(out.perReelFrequency)}});
    }

private:
    // Words a value of the wrong type or shape: a "name" written as [] gives "expected a text in
    // quotes, got a list". The target is left as it was.
    void expected(const json& value, const std::string& path, std::string_view what) {
        std::string message = "expected ";
        message += what;
        message += ", got ";
        message += shown(value);
        problem(path, std::move(message));
    }

    template <typename E, std::size_t N>
    void readName(const json& value, const std::string& path, E& out, const std::array<Named<E>, N>& names) {
        std::string choices;
        for (const Named<E>& named : names) {
            // The type is asked first because get<std::string> throws on a value that is not a
            // string. A value of another type thus runs through the whole table and ends in the
            // message below.
            if (value.is_string() && value.get<std::string>() == named.name) {
                out = named.value;
                return;
            }
            // The list of choices grows while the table is searched and is used only if nothing
            // matched. For SET_TYPE_NAMES it ends as "normal", "scatter", each in quotes.
            if (!choices.empty()) choices += ", ";
            choices += inQuotes(named.name);
        }
        expected(value, path, "one of " + choices);
    }

    void unknownKey(const std::string& path, const std::string& key, std::string_view what,
                    const std::vector<Field>& fields) {
        const Field* closest = nullptr;
        // Starting at 3 with a strict comparison means that only a key at most two edits away is
        // suggested: "spinTme" is one edit from "spinTime" and gets it. On a tie the key that
        // stands first in the table wins.
        std::size_t best = 3;
        for (const Field& field : fields) {
            std::size_t distance = editDistance(key, field.key);
            if (distance < best) {
                best = distance;
                closest = &field;
            }
        }
        std::string message = "unknown key";
        if (closest != nullptr) {
            message += "; did you mean ";
            message += inQuotes(closest->key);
            // The limit of 11 just takes in the largest nested record, a symbol's properties. The
            // top-level table is far longer, so its keys are not spelled out in the message.
            message += '?';
        } else if (fields.size() <= 11) {
            message += "; the keys of ";
            message += what;
            message += " are ";
            for (const Field& field : fields) {
                if (&field != &fields.front()) message += ", ";
                message += field.key;
            }
        } else {
            message += "; `sandcove check --help` lists the keys of a machine file";
        }
        problem(path, std::move(message));
    }

    std::vector<MachineProblem>* problems_;
};

// Reads the top-level object of a machine file into the machine.
class MachineReader {
public:
    // Both arguments are held by reference or address and must outlive the reader. The machine is
    // filled in place, starting from the defaults it was built with.
    MachineReader(MachineFile& machine, std::vector<MachineProblem>& problems) : machine_(machine), shape_(problems) {}

    void read(const json& document) {
        if (!document.is_object()) {
            return shape_.problem("", "a machine file holds one JSON object { ... }, not " + shown(document));
        }
        shape_.readObject(document, "", "a machine file", fields());
        // readObject visits only keys that are present, so a missing one has to be asked for
        // separately. A name of the wrong type has already been reported and does not get this
        // second message.
        if (!document.contains("name")) {
            shape_.problem("name", "a machine needs a name, the name of its scene object, e.g. \"name\": \"Sandcove\"");
        }
    }

private:
    // The table of top-level keys, with closures that point into machine_. The spelling of a key
    // is part of the file format: changing one here turns that key into an unknown one in files
    // already written. Keys go to the slot's configuration or to the machine's own fields beside
    // it, though the file holds them all on one level.
    std::vector<ShapeReader::Field> fields() {
        SlotConfig& c = machine_.slot;
        return {{"name", shape_.into(machine_.name)},
                {"position", shape_.into(machine_.position)},
                {"scale", shape_.into(machine_.scale)},
                {"pixelsPerUnit", shape_.into(machine_.pixelsPerUnit)},
                {"debugMode", shape_.into(c.debugMode)},
                {"activeRNG", shape_.into(c.activeRNG)},
                {"reelHeight", shape_.into(c.reelHeight)},
                {"reelIndent", shape_.into(c.reelIndent)},
                {"numberOfReels", shape_.into(c.numberOfReels)},
                {"horizontalReelPaddingPercent", shape_.into(c.horizontalReelPaddingPercent)},
                {"verticalSymbolPaddingPercent", shape_.into(c.verticalSymbolPaddingPercent)},
                {"spinTime", shape_.into(c.spinTime)},
                {"spinTimeIncPerReel", shape_.into(c.spinTimeIncPerReel)},
                {"spinTimeScatterAnticipation", shape_.into(c.spinTimeScatterAnticipation)},
                {"spinningSpeed", shape_.into(c.spinningSpeed)},
                {"easeOutTime", shape_.into(c.easeOutTime)},
                {"reelEase", shape_.into(c.reelEase)},
                {"reelCenter", [this](const json& value, const std::string& path) { refuseReelCenter(value, path); }},
                {"usePool", shape_.into(c.usePool)},
                {"symbolBgTemplates", shape_.into(machine_.symbolBgTemplates)},
                {"symbolTemplates", shape_.into(machine_.symbolTemplates)},
                {"symbolInfo", [this](const json& value, const std::string& path) { readSymbolInfo(value, path); }},
                {"displayLineBoxes", shape_.into(c.displayLineBoxes)},
                {"lineboxTemplate", shape_.into(machine_.lineboxTemplate)},
                {"winboxTemplates", shape_.into(machine_.winboxTemplates)},
                {"reelFrequencies", shape_.into(c.reelFrequencies)},
                {"symbolFrequencies", shape_.into(c.symbolFrequencies)},
                {"symbolSetNames", shape_.into(c.symbolSetNames)},
                {"edsave",
                 [this](const json& value, const std::string&) {
                     // The value is copied whole, whatever its JSON type, and nothing in it is
                     // checked. The record is const and shared, so copies of the machine point to
                     // the same one. An "edsave" written as null makes a record that holds null,
                     // not an empty pointer.
                     machine_.edsave = std::make_shared<const EdsaveRecord>(EdsaveRecord{value});
                 }},
                {"betsPerLine", shape_.into(c.betsPerLine)},
                {"symbolSets", shape_.into(c.symbolSets)},
                {"setPays", shape_.into(c.setPays)},
                {"lines", shape_.into(c.lines)},
                {"linesEnabled", shape_.into(machine_.lines.linesEnabled)},
                {"linesZorder", shape_.into(machine_.lines.linesZorder)},
                {"linesShader",
                 [this](const json& value, const std::string& path) {
                     shape_.readShaderName(value, path, machine_.lines.linesShader);
                 }},
                {"payLineWidth", shape_.into(machine_.lines.payLineWidth)},
                {"strokeWidth", shape_.into(machine_.lines.strokeWidth)},
                {"payLineColor1", shape_.into(machine_.lines.payLineColor1)},
                {"payLineColor2", shape_.into(machine_.lines.payLineColor2)},
                {"strokeColor", shape_.into(machine_.lines.strokeColor)},
                {"percision", shape_.into(c.percision)},
                {"credits", [this](const json& value, const std::string& path) { readCredits(value, path); }},
                {"wins", [this](const json& value, const std::string& path) { readWins(value, path); }}};
    }

    void readSymbolInfo(const json& value, const std::string& path) {
        if (!value.is_array()) return shape_.problem(path, "expected a list in [ ], got " + shown(value));
        for (std::size_t i = 0; i < value.size(); ++i) {
            shape_.readSymbolInfo(value[i], engine::indexPath(path, i), machine_.slot.symbolInfo.emplace_back(),
                                  machine_.linkedSymbols.emplace_back());
        }
    }

    // Keys left out keep the defaults of MachineCredits: {"credits": 500} still plays 1 line at a
    // bet of 1 per line.
    void readCredits(const json& value, const std::string& path) {
        MachineCredits& credits = machine_.credits;
        shape_.readObject(value, path, "the credits",
                          {{"persistant", shape_.into(credits.persistant)},
                           {"betPerLineDefaultIndex", shape_.into(credits.betPerLineDefaultIndex)},
                           {"betPerLineIndex", shape_.into(credits.betPerLineIndex)},
                           {"credits", shape_.into(credits.credits)},
                           {"betPerLine", shape_.into(credits.betPerLine)},
                           {"linesPlayed", shape_.into(credits.linesPlayed)}});
    }

    void readWins(const json& value, const std::string& path) {
        shape_.readObject(value, path, "the win display",
                          {{"showWinTime", shape_.into(machine_.wins.showWinTime)},
                           {"delayBetweenShowingWins", shape_.into(machine_.wins.delayBetweenShowingWins)}});
    }

    // The key stands in the table so that a file with it gets this explanation instead of "unknown
    // key". A null is accepted and has no effect.
    void refuseReelCenter(const json& value, const std::string& path) {
        if (value.is_null()) return;
        shape_.problem(path, "the reels always centre on the machine's own object; leave reelCenter out");
    }

    MachineFile& machine_;
    ShapeReader shape_;
};

}  // namespace

std::filesystem::path MachineFile::assetPath(const std::string& asset) const {
    // The path is tidied as text, without looking at the disk: "art/../seven.png" becomes
    // "seven.png" under the directory. An absolute name replaces the directory, as the path
    // operator defines it.
    return (directory / asset).lexically_normal();
}

MachineResult<MachineFile> readMachineText(std::string_view text, const std::filesystem::path& directory) {
    // Declared outside the try block so that the problems found before an exception are still
    // returned with it. The parser and the reader add to this same list.
    std::vector<MachineProblem> problems;
    try {
        std::optional<json> document = parseMachineJson(text, problems);
        // Without a document there is nothing to walk, so what the parser reported is the whole
        // answer.
        if (!document) return problems;
        MachineFile machine;
        machine.directory = directory;
        MachineReader(machine, problems).read(*document);
        // A single problem is enough to withhold the machine, so the caller gets either a machine
        // whose keys all fitted or the list, not a half-filled one.
        if (!problems.empty()) return problems;
        return machine;
    } catch (const std::exception& error) {
        // Nothing above is expected to throw; an exception still ends as a problem, not a crash.
        problems.push_back({"", std::string("the file could not be read: ") + error.what()});
        return problems;
    }
}

std::filesystem::path readablePath(const std::filesystem::path& file) {
    return file == STANDARD_INPUT_NAME ? std::filesystem::path("/dev/stdin") : file;
}

std::filesystem::path picturesDirectory(const std::filesystem::path& file) {
    return file == STANDARD_INPUT_NAME ? std::filesystem::path() : file.parent_path();
}

MachineResult<MachineFile> readMachineFile(const std::filesystem::path& file) {
    std::string bytes;
    // The bytes go into a local that is dropped on return, for callers that need only the machine.
    return readMachineFile(file, bytes);
}

MachineResult<MachineFile> readMachineFile(const std::filesystem::path& file, std::string& bytes) {
    // A pipe is read as well as a file (`sandcove check /dev/stdin`), up to the bound of every whole-file read.
    engine::Result<std::string> text = engine::readWholeFile(readablePath(file), engine::FileTypes::anyButDirectories);
    if (!text) return std::vector<MachineProblem>{{"", text.error().message}};
    bytes = std::move(text.value());
    return readMachineText(bytes, picturesDirectory(file));
}

engine::Result<std::shared_ptr<engine::Sprite>> loadMachineSprite(const MachineFile& machine,
                                                                  const std::string& asset) {
    std::filesystem::path file = machine.assetPath(asset);
    // Passing an error code selects the forms of the file checks that do not throw. If the state
    // of the file can't be found out, exists returns false and the picture is reported as not
    // existing.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return engine::Error{"the picture " + inQuotes(asset) + " does not exist (looked for " + file.string() + ")"};
    }
    // Asked before loading, so that a directory gets a sentence of its own instead of the sprite
    // loader's reason.
    if (std::filesystem::is_directory(file, error)) {
        return engine::Error{inQuotes(asset) + " is a directory, not a picture"};
    }
    // The machine's pixelsPerUnit goes with every picture loaded here, so they all share one
    // scale.
    auto sprite = engine::Sprite::load(file, machine.pixelsPerUnit);
    if (sprite) return sprite;
    // The sprite loader names the file in full; the designer knows it by its name in the machine file.
    std::string reason = sprite.error().message;
    // This has to match the start of the loader's message to the letter. If the wording differs,
    // nothing is cut and the designer sees the whole reason, with the full path in it.
    std::string prefix = "sprite file '" + file.string() + "': ";
    if (reason.starts_with(prefix)) reason = reason.substr(prefix.size());
    return engine::Error{inQuotes(asset) + " is not a picture the game can show: " + reason};
}

}  // namespace core
