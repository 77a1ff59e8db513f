#include "returns/simulator/save_editor.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace wins {
namespace {

using json = nlohmann::ordered_json;

// Values quoted in warnings are cut after this many characters.
constexpr std::size_t LONGEST_QUOTE = 40;

// Reads the record's keys into fields; a key of the wrong type or out of range is noted when warnings are asked for.
class RecordReader {
public:
    RecordReader(const json& record, std::vector<core::MachineProblem>* warnings)
        : record_(record), warnings_(warnings) {}

    void read(const char* key, bool& field) {
        const json* found = find(key);
        if (found == nullptr) return;
        if (!found->is_boolean()) return ignored(key, *found, "true or false");
        field = found->get<bool>();
    }

    // Whole numbers only, and only those a 32-bit field can hold.
    void read(const char* key, int& field) {
        const json* found = find(key);
        if (found == nullptr) return;
        bool fits = found->is_number_unsigned()
                        ? found->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                        : found->is_number_integer() && found->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                              found->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return ignored(key, *found, "a whole number from -2147483648 to 2147483647");
        field = found->get<int>();
    }

    // Whole numbers of 0 and more.
    void read(const char* key, std::uint64_t& field) {
        const json* found = find(key);
        if (found == nullptr) return;
        if (found->is_number_unsigned()) {
            field = found->get<std::uint64_t>();
        } else if (found->is_number_integer() && found->get<std::int64_t>() >= 0) {
            field = static_cast<std::uint64_t>(found->get<std::int64_t>());
        } else {
            ignored(key, *found, "a whole number of 0 or more");
        }
    }

    void read(const char* key, float& field) {
        const json* found = find(key);
        if (found == nullptr) return;
        if (!found->is_number()) return ignored(key, *found, "a number");
        field = found->get<float>();
    }

    void read(const char* key, std::string& field) {
        const json* found = find(key);
        if (found == nullptr) return;
        if (!found->is_string()) return ignored(key, *found, "a text in quotes");
        field = found->get<std::string>();
    }

private:
    const json* find(const char* key) const {
        auto found = record_.find(key);
        return found != record_.end() ? &*found : nullptr;
    }

    void ignored(const char* key, const json& value, const char* expected) {
        if (warnings_ == nullptr) return;
        std::string shown = value.is_array() ? "a list" : value.is_object() ? "an object" : value.dump();
        if (shown.size() > LONGEST_QUOTE) shown = shown.substr(0, LONGEST_QUOTE) + "...";
        warnings_->push_back({std::string("edsave.") + key, std::string("expected ") + expected + ", got " + shown +
                                                                "; the simulator reads the default instead"});
    }

    const json& record_;
    std::vector<core::MachineProblem>* warnings_;
};

SaveEditor readRecord(const json& edsave, std::vector<core::MachineProblem>* warnings) {
    SaveEditor save;
    if (!edsave.is_object()) {
        if (warnings != nullptr && !edsave.is_null()) {
            warnings->push_back({"edsave", "expected an object with the simulator's settings, got " +
                                               std::string(edsave.type_name()) + "; it reads the defaults instead"});
        }
        return save;
    }
    RecordReader reader(edsave, warnings);
    reader.read("autoCompute", save.autoCompute);
    reader.read("returnPercent", save.returnPercent);
    reader.read("returnTotalWon", save.returnTotalWon);
    reader.read("returnTotalBet", save.returnTotalBet);
    reader.read("returnData", save.returnData);
    reader.read("returnPercentItterations", save.returnPercentItterations);
    reader.read("showBasicSettingsPanel", save.showBasicSettingsPanel);
    reader.read("showSymbolSetupPanel", save.showSymbolSetupPanel);
    reader.read("symbolDeclarations", save.symbolDeclarations);
    reader.read("showOccurences", save.showOccurences);
    reader.read("showSymbolSetsPanel", save.showSymbolSetsPanel);
    reader.read("showLinesSetupPanel", save.showLinesSetupPanel);
    reader.read("showReturnPanel", save.showReturnPanel);
    reader.read("showNotificationsPanel", save.showNotificationsPanel);
    return save;
}

// The float as the double of its shortest decimal form, so that 95.25F is written 95.25 and 95.1F 95.1, not
// 95.09999847412109.
double shortestDecimal(float value) {
    std::array<char, 32> text{};
    auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = 0;
    std::from_chars(text.data(), written.ptr, shortest);
    return shortest;
}

}  // namespace

SaveEditor readSaveEditor(const json& edsave) { return readRecord(edsave, nullptr); }

std::vector<core::MachineProblem> saveEditorWarnings(const json& edsave) {
    std::vector<core::MachineProblem> warnings;
    readRecord(edsave, &warnings);
    return warnings;
}

void writeReturnResults(const SaveEditor& save, json& edsave) {
    if (!edsave.is_object()) edsave = json::object();
    edsave["returnPercent"] = shortestDecimal(save.returnPercent);
    edsave["returnTotalWon"] = save.returnTotalWon;
    edsave["returnTotalBet"] = save.returnTotalBet;
    edsave["returnData"] = save.returnData;
}

}  // namespace wins
