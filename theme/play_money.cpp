#include "theme/play_money.h"

#include "engine/text/culture_format.h"

namespace theme {

std::string formatPlayMoney(int amount) { return engine::formatGroupedInteger(amount, PLAY_MONEY_CULTURE); }

}  // namespace theme
