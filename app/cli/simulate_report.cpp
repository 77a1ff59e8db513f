#include "app/cli/simulate_report.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/jackpot_report.h"
#include "app/cli/text_format.h"
#include "returns/simulator/simulation_runner.h"

namespace sandcove {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* CRYPTO_NOTE =
    "the crypto source reads the kernel's random bytes and cannot be seeded: every run gives different results";
constexpr const char* BAND_NOTE =
    "each band holds the wins from its lower edge (included) to its upper edge (excluded)";

// The band's label in total bets: "0", "above 0 to 1", "1 to 2", ..., "100 and more".
std::string bandLabel(std::size_t band) {
    if (band == 0) return "0";
    if (band == 1) return "above 0, below 1";
    std::string low = std::to_string(wins::WIN_BAND_EDGES[band - 2]);
    if (band == wins::WIN_BANDS - 1) return low + " and more";
    return low + " to " + std::to_string(wins::WIN_BAND_EDGES[band - 1]);
}

double percentOf(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

void writeTable(std::ostream& out, const wins::SimulationSummary& summary) {
    std::size_t nameWidth = 6;
    for (const wins::SimulatedResult& row : summary.rows) nameWidth = std::max(nameWidth, row.name.size());
    out << padRight("Result", nameWidth) << "  Matches      Occurrences   Probability          Win total     Net\n";
    for (const wins::SimulatedResult& row : summary.rows) {
        out << padRight(row.name, nameWidth) << "  " << padLeft(std::to_string(row.matches), 7) << "  "
            << padLeft(groupedCount(row.occurenceCount), 15) << "  "
            << padLeft(formatted("%.6e", static_cast<double>(row.probability)), 12) << "  "
            << padLeft(groupedCount(row.winTotal), 17) << "  " << padLeft(std::to_string(row.net), 6) << "\n";
    }
}

std::string intervalText(const wins::SimulationSummary& summary, bool hasInterval, double low, double high) {
    if (hasInterval) return formatted("%.4f %%", low) + " to " + formatted("%.4f %%", high);
    if (summary.spins < wins::MIN_SPINS_FOR_INTERVAL) {
        return "none: the run is too short for an interval (" + groupedCount(summary.spins) + " spins; it takes " +
               groupedCount(wins::MIN_SPINS_FOR_INTERVAL) + " or more)";
    }
    return "none: the run is too short for an interval at this machine's spread (it would reach below 0 %); run "
           "more spins";
}

// The return with the pots at their seed amounts, with its interval and the pots won; on fewer lines than all, the
// machine's own return.
std::string jackpotText(const wins::SimulationSummary& summary) {
    std::string text = formatted("%.4f %%", summary.returnWithJackpotsPercent) + "  (";
    if (summary.jackpots.inPlay) {
        text += "95% interval " +
                intervalText(summary, summary.hasConfidenceIntervalWithJackpots,
                             summary.confidenceWithJackpotsLowPercent, summary.confidenceWithJackpotsHighPercent) +
                "; " + groupedCount(summary.potsWon) + (summary.potsWon == 1 ? " pot" : " pots") + " won, ";
    }
    return text + jackpotNote(summary.jackpots, summary.linesPlayed, "") + ")";
}

std::string precisionText(const SimulationReport& report) {
    std::string target = "\u00b1" + formatted("%g %%", report.precisionPercent);
    std::optional<double> reached = intervalHalfWidthPercent(report.summary);
    if (report.precisionReached) {
        return "stopped at precision " + target + " after " + groupedCount(report.summary.spins) + " spins";
    }
    std::string now = reached ? "\u00b1" + formatted("%.4f %%", *reached) : std::string("no interval yet");
    return "not reached: " + target + " asked, " + now + " at the cap of " + groupedCount(report.summary.spins) +
           " spins";
}

// A CSV field: quoted when it holds a comma, a quote or a line break, its quotes doubled.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string csvNumber(double value) { return formatted("%.10g", value); }

}  // namespace

std::optional<double> intervalHalfWidthPercent(const wins::SimulationSummary& summary) {
    if (!summary.hasConfidenceInterval) return std::nullopt;
    return (summary.confidenceHighPercent - summary.confidenceLowPercent) / 2;
}

const char* sourceName(core::pRNGs source) {
    switch (source) {
        case core::pRNGs::RngNative:
            return "native";
        case core::pRNGs::RngMersenneTwister:
            return "mt";
        case core::pRNGs::RngCrypto:
            return "crypto";
    }
    return "unknown";
}

std::string repeatCommand(const SimulationReport& report) {
    std::string command = "sandcove simulate " + report.file;
    if (report.spinsGiven) command += " --spins " + std::to_string(report.spins);
    command += " --bet-index " + std::to_string(report.betIndex) + " --lines " + std::to_string(report.lines) +
               " --rng " + sourceName(report.source);
    if (report.seed) command += " --seed " + std::to_string(*report.seed);
    if (report.precisionText) command += " --precision " + *report.precisionText;
    return command;
}

void writeTextReport(std::ostream& out, const SimulationReport& report) {
    const wins::SimulationSummary& summary = report.summary;
    out << "Machine      " << report.file << " (" << report.machineName << ")\n";
    out << "SHA-256      " << report.sha256 << "\n";
    out << "Spins        " << groupedCount(summary.spins) << " at bet " << summary.betPerLine << " per line (bet index "
        << report.betIndex << ") on " << summary.linesPlayed << " lines: " << groupedCount(summary.totalBetPerSpin)
        << " credits a spin\n";
    out << "Source       " << sourceName(report.source);
    if (report.seed) {
        out << ", seed " << *report.seed << (report.seedGiven ? "" : " (from the clock)");
    } else {
        out << ": " << CRYPTO_NOTE;
    }
    out << "\nRepeat with  " << repeatCommand(report) << "\n\n";

    writeTable(out, summary);

    out << "\nReturn           " << formatted("%.4f %%", summary.returnPercent) << "  ("
        << groupedCount(summary.totalWon) << " won of " << groupedCount(summary.totalBet) << " bet)\n";
    out << "95% interval     "
        << intervalText(summary, summary.hasConfidenceInterval, summary.confidenceLowPercent,
                        summary.confidenceHighPercent)
        << "\n";
    if (summary.jackpots.hasJackpots) out << "With jackpots    " << jackpotText(summary) << "\n";
    if (report.precisionText) out << "Precision        " << precisionText(report) << "\n";
    out << "Hit frequency    " << formatted("%.4f %%", summary.hitFrequencyPercent);
    if (summary.hitFrequencyPercent > 0) {
        out << "  (1 spin in " << formatted("%.2f", 100.0 / summary.hitFrequencyPercent) << ")";
    }
    out << "\nSpin deviation   " << formatted("%.4f", summary.spinStandardDeviation)
        << " total bets (standard deviation of one spin's win)\n";
    out << "Largest win      " << formatted("%.2f", summary.largestWinMultiple) << " total bets ("
        << groupedCount(summary.largestWin) << " credits)\n";
    out << "Net pay per line variance " << formatted("%.6g", static_cast<double>(summary.statistics.variance))
        << ", standard deviation " << formatted("%.6g", static_cast<double>(summary.statistics.standardDeviation))
        << ", volatility " << formatted("%.6g", static_cast<double>(summary.statistics.volitility)) << "\n";
    if (summary.drawsAboveTotal > 0) {
        out << "Draws above the total weight, drawn again: " << groupedCount(summary.drawsAboveTotal) << "\n";
    }

    out << "\nWins in total bets (" << BAND_NOTE << ")\n";
    for (std::size_t band = 0; band < summary.bands.size(); ++band) {
        out << "  " << padRight(bandLabel(band), 18) << padLeft(groupedCount(summary.bands[band]), 16) << "  "
            << padLeft(formatted("%.4f %%", percentOf(summary.bands[band], summary.spins)), 10) << "\n";
    }

    double rate = report.seconds > 0 ? static_cast<double>(summary.spins) / report.seconds : 0;
    out << "\nSpeed            " << groupedCount(static_cast<std::uint64_t>(rate)) << " spins per second ("
        << formatted("%.2f", report.seconds) << " s on ";
    if (report.ranks > 1) out << report.ranks << " ranks of ";
    out << report.threads << (report.threads == 1 ? " thread" : " threads") << ")\n";
}

wins::SaveEditor savedResults(const SimulationReport& report) {
    const wins::SimulationSummary& summary = report.summary;
    std::ostringstream data;
    data << groupedCount(summary.spins) << " spins at bet " << summary.betPerLine << " per line on "
         << summary.linesPlayed << " lines, " << sourceName(report.source);
    if (report.seed) data << " seed " << *report.seed;
    data << "\n";
    writeTable(data, summary);
    wins::SaveEditor save;
    save.returnPercent = static_cast<float>(summary.returnPercent);
    save.returnTotalWon = summary.totalWon;
    save.returnTotalBet = summary.totalBet;
    save.returnData = data.str();
    return save;
}

json reportJson(const SimulationReport& report) {
    const wins::SimulationSummary& summary = report.summary;
    json out;
    out["machine"] = {{"file", report.file}, {"name", report.machineName}, {"sha256", report.sha256}};
    out["options"] = {{"spins", report.spins},
                      {"betIndex", report.betIndex},
                      {"lines", report.lines},
                      {"rng", sourceName(report.source)},
                      {"seed", report.seed ? json(*report.seed) : json(nullptr)},
                      {"seedFromClock", report.seed.has_value() && !report.seedGiven},
                      {"spinsPerChunk", wins::SPINS_PER_CHUNK}};
    out["repeat"] = repeatCommand(report);
    if (!report.seed) out["note"] = CRYPTO_NOTE;
    out["bet"] = {{"betPerLine", summary.betPerLine},
                  {"linesPlayed", summary.linesPlayed},
                  {"totalBetPerSpin", summary.totalBetPerSpin}};
    out["results"] = {{"spins", summary.spins},
                      {"totalWon", summary.totalWon},
                      {"totalBet", summary.totalBet},
                      {"returnPercent", summary.returnPercent},
                      {"confidence95Percent", summary.hasConfidenceInterval
                                                  ? json{summary.confidenceLowPercent, summary.confidenceHighPercent}
                                                  : json(nullptr)},
                      {"hitFrequencyPercent", summary.hitFrequencyPercent},
                      {"spinStandardDeviation", summary.spinStandardDeviation},
                      {"largestWin", summary.largestWin},
                      {"largestWinMultiple", summary.largestWinMultiple},
                      {"drawsAboveTotal", summary.drawsAboveTotal}};
    if (summary.jackpots.hasJackpots) {
        json jackpots = jackpotJson(summary.jackpots);
        jackpots["returnPercent"] = summary.returnWithJackpotsPercent;
        jackpots["confidence95Percent"] =
            summary.hasConfidenceIntervalWithJackpots
                ? json{summary.confidenceWithJackpotsLowPercent, summary.confidenceWithJackpotsHighPercent}
                : json(nullptr);
        jackpots["potsWon"] = summary.potsWon;
        out["jackpots"] = jackpots;
    }
    if (report.precisionText) {
        std::optional<double> halfWidth = intervalHalfWidthPercent(summary);
        out["precision"] = {{"targetPercent", report.precisionPercent},
                            {"reached", report.precisionReached},
                            {"spins", summary.spins},
                            {"halfWidthPercent", halfWidth ? json(*halfWidth) : json(nullptr)}};
    }
    json bands = json::array();
    for (std::size_t band = 0; band < summary.bands.size(); ++band) {
        json entry;
        entry["band"] = bandLabel(band);
        entry["from"] = band < 2 ? 0 : wins::WIN_BAND_EDGES[band - 2];
        // The band of 0 holds 0 alone; the last has no upper edge.
        bool bounded = band > 0 && band < wins::WIN_BANDS - 1;
        entry["below"] = bounded ? json(wins::WIN_BAND_EDGES[band - 1]) : json(nullptr);
        entry["spins"] = summary.bands[band];
        entry["percent"] = percentOf(summary.bands[band], summary.spins);
        bands.push_back(entry);
    }
    out["distribution"] = {{"unit", "total bet"}, {"edges", BAND_NOTE}, {"bands", bands}};
    json rows = json::array();
    for (const wins::SimulatedResult& row : summary.rows) {
        rows.push_back({{"name", row.name},
                        {"matches", row.matches},
                        {"occurrences", row.occurenceCount},
                        {"probability", row.probability},
                        {"winTotal", row.winTotal},
                        {"net", row.net},
                        {"EV", row.EV},
                        {"AD", row.AD},
                        {"E2", row.E2},
                        {"CxF", row.CxF}});
    }
    out["table"] = {{"netPayi", summary.statistics.netPayi},
                    {"variance", summary.statistics.variance},
                    {"standardDeviation", summary.statistics.standardDeviation},
                    {"volitility", summary.statistics.volitility},
                    {"rows", rows}};
    out["run"] = {{"ranks", report.ranks},
                  {"threads", report.threads},
                  {"jsonFile", report.jsonFile},
                  {"seconds", report.seconds},
                  {"spinsPerSecond", report.seconds > 0 ? static_cast<double>(summary.spins) / report.seconds : 0.0}};
    return out;
}

std::string reportCsv(const SimulationReport& report) {
    const wins::SimulationSummary& summary = report.summary;
    std::string csv = "kind,name,matches,occurrences,probability,winTotal,net,EV,AD,E2,CxF,from,below,percent\r\n";
    for (const wins::SimulatedResult& row : summary.rows) {
        csv += "result," + csvField(row.name) + "," + std::to_string(row.matches) + "," +
               std::to_string(row.occurenceCount) + "," + csvNumber(row.probability) + "," +
               std::to_string(row.winTotal) + "," + std::to_string(row.net) + "," + csvNumber(row.EV) + "," +
               csvNumber(row.AD) + "," + csvNumber(row.E2) + "," + csvNumber(row.CxF) + ",,,\r\n";
    }
    for (std::size_t band = 0; band < summary.bands.size(); ++band) {
        std::string from = std::to_string(band < 2 ? 0 : wins::WIN_BAND_EDGES[band - 2]);
        bool bounded = band > 0 && band < wins::WIN_BANDS - 1;
        std::string below = bounded ? std::to_string(wins::WIN_BAND_EDGES[band - 1]) : "";
        csv += "band," + csvField(bandLabel(band)) + ",," + std::to_string(summary.bands[band]) + ",,,,,,,," + from +
               "," + below + "," + csvNumber(percentOf(summary.bands[band], summary.spins)) + "\r\n";
    }
    return csv;
}

}  // namespace sandcove
