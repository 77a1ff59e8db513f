#include "wins/save_editor.h"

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

void readFloat(const json& record, const char* key, float& field) {
    auto found = record.find(key);
    if (found != record.end() && found->is_number()) field = found->get<float>();
}

void readText(const json& record, const char* key, std::string& field) {
    auto found = record.find(key);
    if (found != record.end() && found->is_string()) field = found->get<std::string>();
}

}  // namespace

SaveEditor readSaveEditor(const json& edsave) {
    SaveEditor save;
    if (!edsave.is_object()) return save;
    readBool(edsave, "autoCompute", save.autoCompute);
    readFloat(edsave, "returnPercent", save.returnPercent);
    readInt(edsave, "returnTotalWon", save.returnTotalWon);
    readInt(edsave, "returnTotalBet", save.returnTotalBet);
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

}  // namespace wins
