#include "theme/coin_rules.h"

#include <limits>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/json_document.h"
#include "engine/store/whole_file.h"

namespace theme {
namespace {

// Sets value from the key when it holds a whole number from 1 to the largest int; logs and keeps it otherwise.
void readPositive(const engine::JsonDocument& document, const std::filesystem::path& file, const char* key,
                  int& value) {
    auto found = document.find(key);
    if (found == document.end()) return;
    if (found->is_number_integer() && *found >= 1 && *found <= std::numeric_limits<int>::max()) {
        value = found->get<int>();
        return;
    }
    engine::logError("The coin rules " + file.string() + ": \"" + key +
                     "\" must be a whole number of at least 1, not " + found->dump() + "; keeping " +
                     std::to_string(value));
}

}  // namespace

CoinRules readCoinRules(const std::filesystem::path& file) {
    CoinRules rules;
    auto text = engine::readWholeFileIfExists(file, engine::FileTypes::regular);
    if (!text) {
        engine::logError("The coin rules " + file.string() + " cannot be read (" + text.error().message +
                         "); using the defaults");
        return rules;
    }
    if (!text.value()) return rules;
    std::vector<engine::JsonProblem> problems;
    auto document = engine::parseJsonDocument(*text.value(), problems, "the coin rules");
    if (!document || !document->is_object() || !problems.empty()) {
        engine::logError("The coin rules " + file.string() + " are not a JSON object of rules; using the defaults");
        return rules;
    }
    int minutes = static_cast<int>(rules.bonusInterval.count());
    readPositive(*document, file, "bonusRefillTo", rules.bonusRefillTo);
    readPositive(*document, file, "bonusEveryMinutes", minutes);
    readPositive(*document, file, "levelRewardPerLevel", rules.levelRewardPerLevel);
    rules.bonusInterval = std::chrono::minutes{minutes};
    return rules;
}

}  // namespace theme
