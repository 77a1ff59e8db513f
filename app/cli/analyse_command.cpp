// `sandcove analyse MACHINE.json`: the return of a machine computed exactly,
// without sampling, under the same draw and pay rules as `sandcove simulate`
// (wins/exact_analysis.h), reported in the same shape and marked "exact".
//
// A machine file that fails validation gets the report of `sandcove check` and
// exit code 1 (its pictures need not be there), as does a machine too large to
// analyse exactly in its states or its memory (the message says how far the
// analysis got and names `simulate`) and a report that cannot be written; a
// bad option exits with code 2.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli/cli_checks.h"
#include "app/cli/commands.h"
#include "app/cli/jackpot_report.h"
#include "app/cli/machine_problems.h"
#include "app/cli/played_bet.h"
#include "app/cli/text_format.h"
#include "app/play/write_failure.h"
#include "core/machine_file.h"
#include "engine/base/sha256.h"
#include "returns/exact/exact_analysis.h"
#include "returns/exact/exact_memory.h"

namespace sandcove {
namespace {

constexpr const char* PREFIX = "sandcove analyse: ";

using json = nlohmann::ordered_json;

struct AnalyseOptions {
    std::string machine;
    PlayedBetOptions played;
    std::optional<std::string> json;
    std::optional<std::string> memory;
};

// The memory the analysis may take without --memory: 4 GiB, or half of this host's memory when that is less.
std::size_t defaultMemory() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return wins::DEFAULT_EXACT_BYTES;
    return std::min(wins::DEFAULT_EXACT_BYTES,
                    static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize) / 2);
}

struct AnalyseReport {
    std::string file;
    std::string machineName;
    std::string sha256;
    int betIndex = 0;
    double seconds = 0;
    wins::ExactAnalysis analysis;
};

int usageError(const std::string& message) { return reportCommandError(PREFIX, message, EXIT_USAGE); }
int failure(const std::string& message) { return reportCommandError(PREFIX, message, EXIT_FAILURE_FOUND); }

void writeTextReport(std::ostream& out, const AnalyseReport& report) {
    const wins::ExactAnalysis& exact = report.analysis;
    out << "Machine      " << report.file << " (" << report.machineName << ")\n";
    out << "SHA-256      " << report.sha256 << "\n";
    out << "Exact        at bet " << exact.betPerLine << " per line (bet index " << report.betIndex << ") on "
        << exact.linesPlayed << " lines: " << exact.totalBetPerSpin << " credits a spin\n\n";
    std::size_t nameWidth = 6;
    for (const wins::ExactRow& row : exact.rows) nameWidth = std::max(nameWidth, row.name.size());
    out << padRight("Result", nameWidth) << "  Matches   Probability   Win per spin     Net\n";
    for (const wins::ExactRow& row : exact.rows) {
        out << padRight(row.name, nameWidth) << "  " << padLeft(std::to_string(row.matches), 7) << "  "
            << padLeft(formatted("%.6e", row.probability), 12) << "  " << padLeft(formatted("%.6g", row.winPerSpin), 13)
            << "  " << padLeft(std::to_string(row.net), 6) << "\n";
    }
    out << "\nReturn           " << formatted("%.6f %%", exact.returnPercent) << "  (exact; "
        << formatted("%.6g", exact.meanWin) << " credits won a spin on average)\n";
    if (exact.jackpots.hasJackpots) {
        out << "With jackpots    " << formatted("%.6f %%", exact.returnWithJackpotsPercent) << "  ("
            << jackpotNote(exact.jackpots, exact.linesPlayed, "exact; ") << ")\n";
    }
    out << "Hit frequency    " << formatted("%.6f %%", exact.hitFrequencyPercent);
    if (exact.hitFrequencyPercent > 0)
        out << "  (1 spin in " << formatted("%.2f", 100.0 / exact.hitFrequencyPercent) << ")";
    out << "\nSpin deviation   " << formatted("%.6f", exact.spinStandardDeviation)
        << " total bets (standard deviation of one spin's win)\n";
    out << "Net pay per line variance " << formatted("%.6g", exact.variance) << ", standard deviation "
        << formatted("%.6g", exact.standardDeviation) << ", volatility " << formatted("%.6g", exact.volitility) << "\n";
    out << "\nStates           " << exact.largestStateCount << " at most between two reels, "
        << wins::bytesText(static_cast<double>(exact.peakBytes)) << " of memory at most ("
        << formatted("%.2f", report.seconds) << " s)\n";
}

json reportJson(const AnalyseReport& report) {
    const wins::ExactAnalysis& exact = report.analysis;
    json out;
    out["machine"] = {{"file", report.file}, {"name", report.machineName}, {"sha256", report.sha256}};
    out["method"] = "exact";
    out["options"] = {{"betIndex", report.betIndex}, {"lines", exact.linesPlayed}};
    out["bet"] = {{"betPerLine", exact.betPerLine},
                  {"linesPlayed", exact.linesPlayed},
                  {"totalBetPerSpin", exact.totalBetPerSpin}};
    out["results"] = {{"returnPercent", exact.returnPercent},
                      {"hitFrequencyPercent", exact.hitFrequencyPercent},
                      {"spinStandardDeviation", exact.spinStandardDeviation},
                      {"meanWin", exact.meanWin},
                      {"meanSquareWin", exact.meanSquareWin}};
    if (exact.jackpots.hasJackpots) {
        out["jackpots"] = jackpotJson(exact.jackpots);
        out["jackpots"]["returnPercent"] = exact.returnWithJackpotsPercent;
        out["jackpots"]["meanWin"] = exact.meanWinWithJackpots;
    }
    json rows = json::array();
    for (const wins::ExactRow& row : exact.rows) {
        double apart = row.net - exact.netPayPerLine;
        rows.push_back({{"name", row.name},
                        {"matches", row.matches},
                        {"probability", row.probability},
                        {"winPerSpin", row.winPerSpin},
                        {"net", row.net},
                        {"EV", exact.netPayPerLine},
                        {"AD", apart},
                        {"E2", apart * apart},
                        {"CxF", row.probability * apart * apart}});
    }
    out["table"] = {{"variance", exact.variance},
                    {"standardDeviation", exact.standardDeviation},
                    {"volitility", exact.volitility},
                    {"rows", rows}};
    out["run"] = {
        {"seconds", report.seconds}, {"largestStateCount", exact.largestStateCount}, {"peakBytes", exact.peakBytes}};
    return out;
}

int runAnalyse(const AnalyseOptions& options) {
    if (options.json) {
        auto overwrite = outputOverwritesInput({"--json", *options.json}, {{"the machine file", options.machine}});
        if (overwrite) return usageError(*overwrite);
    }
    std::string bytes;
    int exitCode = 0;
    std::optional<core::MachineFile> read = readMachineToRun(options.machine, bytes, exitCode);
    if (!read) return exitCode;
    const core::MachineFile& machine = *read;
    const core::SlotConfig& config = machine.slot;

    engine::Result<PlayedBet> played = playedBet(config, options.played);
    if (!played) return usageError(played.error().message);
    int betIndex = played.value().betIndex;
    int lines = played.value().lines;

    AnalyseReport report;
    report.file = options.machine;
    report.machineName = machine.name;
    report.sha256 = engine::sha256Hex(bytes);
    report.betIndex = betIndex;
    std::size_t memory = options.memory ? *parseByteSize(*options.memory) : defaultMemory();
    auto started = std::chrono::steady_clock::now();
    auto analysis = wins::analyseExactly(config, betIndex, lines, wins::MOST_EXACT_STATES, memory);
    if (!analysis) return failure(options.machine + ": " + analysis.error().message);
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    report.analysis = analysis.value();

    writeTextReport(std::cout, report);
    flushStandardOutput();
    if (options.json) {
        engine::Result<void> written = writeTextFile(*options.json, reportJson(report).dump(2) + "\n");
        if (!written) return failure("the JSON report was not written: " + written.error().message);
    }
    return EXIT_OK;
}

constexpr const char* FOOTER = R"(Computes what `sandcove simulate` estimates, exactly: the return, the hit
frequency, the standard deviation of one spin's win and the probability of
every tally row, under the simulator's draw (weights, per-reel and total
caps, lone bottom chain pieces) and pay rules (every paying set on a line,
scatter sets too, and the scatter sets over the window).

For a machine with a scatter set named Jackpot, a line "With jackpots"
gives the return with the three pots at their seed amounts (1,000, 10,000
and 100,000) paid for 5, 6 and 7 of its symbols instead of the set's pays,
from the exact chances of those counts. The game pays a pot only on all of
the machine's lines: on fewer the figure is the machine's own return.

The return and the rows add up over the lines and the square of a spin's win
over pairs of lines, so the grid is walked reel by reel in small walks: each
line with the scatter counts, each pair of lines, and the spins that have not
won yet, each keeping only what the rest of the grid can still change. A
machine whose walk would hold more than 4,000,000 states, or whose reel column
comes out in more than 65,536 ways (tall reels of many symbols), is refused
with exit code 1 as soon as it gets there: estimate it with `sandcove
simulate`. So is one that would take more memory than --memory allows
(default 4G, or half this host's memory when that is less): before any walk
when the columns of the capped symbols alone would take more (each count of
their copies so far has its own columns), else as soon as the walks reach
it. The draw's point is taken as uniform over the weights.

The maths needs none of the machine's pictures: those missing are one
warning on standard error. The machine file "-" is standard input.

Exit codes: 0 done, 1 the machine file has problems, the machine is too
large to analyse exactly (in states or in memory) or the report could not be
written, 2 the command line is wrong.

Examples:
  sandcove analyse assets/machines/sandcove.json
  sandcove analyse my_machine.json --bet-index 2 --lines 10 --json exact.json
  sandcove analyse my_machine.json --memory 12G)";

}  // namespace

void addAnalyseCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<AnalyseOptions>();
    CLI::App* command = app.add_subcommand("analyse", "Compute a machine's return exactly, without sampling");
    command->add_option("machine", options->machine, "The machine file to analyse (- for standard input)")
        ->required()
        ->type_name("MACHINE.json");
    addPlayedBetOptions(*command, options->played);
    command->add_option("--json", options->json, "Also write the report as JSON to this file")->type_name("FILE");
    command
        ->add_option("--memory", options->memory,
                     "The most memory the analysis may take, e.g. 512M or 12G (default 4G, or half of this host's "
                     "memory when that is less)")
        ->check(byteSize())
        ->type_name("SIZE");
    command->footer(FOOTER);
    command->callback([options, &exitCode] { exitCode = runAnalyse(*options); });
}

}  // namespace sandcove
