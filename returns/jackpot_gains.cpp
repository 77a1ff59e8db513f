#include "returns/jackpot_gains.h"

#include "core/jackpot_pots.h"

namespace wins {

JackpotPlay jackpotPlay(const core::SlotConfig& config, int betPerLine, int linesPlayed) {
    JackpotPlay play;
    play.lineCount = static_cast<int>(config.lines.size());
    play.inPlay = core::playsForJackpots(linesPlayed, config.lines.size());
    for (std::size_t set = 0; set < config.symbolSets.size() && set < config.symbolSetNames.size(); ++set) {
        if (config.symbolSets[set].typeofSet != core::SetsType::scatter) continue;
        if (config.symbolSetNames[set] != core::JACKPOT_SET_NAME) continue;
        play.hasJackpots = true;
        if (!play.inPlay || set >= config.setPays.size()) continue;
        const std::vector<int>& pays = config.setPays[set].pays;
        for (int pot = 0; pot < core::JACKPOT_POT_COUNT; ++pot) {
            const int matches = core::FIRST_JACKPOT_MATCHES + pot;
            if (matches > static_cast<int>(pays.size())) break;
            const std::int64_t tablePay =
                static_cast<std::int64_t>(betPerLine) * pays[static_cast<std::size_t>(matches - 1)];
            if (tablePay < 1) continue;
            play.gains.push_back(
                {static_cast<int>(set), matches, core::JACKPOT_SEED_AMOUNTS[static_cast<std::size_t>(pot)], tablePay});
        }
    }
    return play;
}

}  // namespace wins
