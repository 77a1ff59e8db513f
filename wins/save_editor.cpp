#include "wins/save_editor.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace wins {
namespace {

using json = nlohmann::ordered_json;

void readBool(const json& record, const char* key, bool& field) {
    auto found = record.find(key);
    if (found != record.end() && found->is_boolean()) field = found->get<bool>();
}

// Whole numbers only, and only those a 32-bit field can hold.
void readInt(const json& record, const char* key, int& field) {
    auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) return;
    if (found->is_number_unsigned()) {
        auto value = found->get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) field = static_cast<int>(value);
        return;
    }
    auto value = found->get<std::int64_t>();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        field = static_cast<int>(value);
    }
}

// Whole numbers of 0 and more.
void readCount(const json& record, const char* key, std::uint64_t& field) {
    auto found = record.find(key);
    if (found == record.end() || !found->is_number_integer()) return;
    if (found->is_number_unsigned()) {
        field = found->get<std::uint64_t>();
    } else if (found->get<std::int64_t>() >= 0) {
        field = static_cast<std::uint64_t>(found->get<std::int64_t>());
    }
}

void readFloat(const json& record, const char* key, float& field) {
    auto found = record.find(key);
    if (found != record.end() && found->is_number()) field = found->get<float>();
}

void readText(const json& record, const char* key, std::string& field) {
    auto found = record.find(key);
    if (found != record.end() && found->is_string()) field = found->get<std::string>();
}

// The float as the double of its shortest decimal form, so that 95.25F is written 95.25 and 95.1F 95.1, not
// 95.09999847412109.
double shortestDecimal(float value) {
    // The shortest form of a float, such as -1.1754944e-38, fits well within 32 characters.
    std::array<char, 32> text{};
    auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double shortest = 0;
    // The text has no terminating zero, so written.ptr marks its end. Parsing it as a double gives
    // the double nearest to the decimal text, not the widened float.
    std::from_chars(text.data(), written.ptr, shortest);
    return shortest;
}

}  // namespace

SaveEditor readSaveEditor(const json& edsave) {
    SaveEditor save;
    if (!edsave.is_object()) return save;
    readBool(edsave, "autoCompute", save.autoCompute);
    readFloat(edsave, "returnPercent", save.returnPercent);
    readCount(edsave, "returnTotalWon", save.returnTotalWon);
    readCount(edsave, "returnTotalBet", save.returnTotalBet);
    readText(edsave, "returnData", save.returnData);
    readInt(edsave, "returnPercentItterations", save.returnPercentItterations);
    readBool(edsave, "showBasicSettingsPanel", save.showBasicSettingsPanel);
    readBool(edsave, "showSymbolSetupPanel", save.showSymbolSetupPanel);
    readBool(edsave, "symbolDeclarations", save.symbolDeclarations);
    readBool(edsave, "showOccurences", save.showOccurences);
    readBool(edsave, "showSymbolSetsPanel", save.showSymbolSetsPanel);
    readBool(edsave, "showLinesSetupPanel", save.showLinesSetupPanel);
    readBool(edsave, "showReturnPanel", save.showReturnPanel);
    readBool(edsave, "showNotificationsPanel", save.showNotificationsPanel);
    return save;
}

void writeReturnResults(const SaveEditor& save, json& edsave) {
    // Indexing a list, text or number by key would throw, so such a record is replaced first.
    if (!edsave.is_object()) edsave = json::object();
    edsave["returnPercent"] = shortestDecimal(save.returnPercent);
    edsave["returnTotalWon"] = save.returnTotalWon;
    edsave["returnTotalBet"] = save.returnTotalBet;
    edsave["returnData"] = save.returnData;
}

}  // namespace wins
