// `sandcove simulate MACHINE.json`: estimates a machine's return by simulating
// spins, and reports the table of results with the figures a slot
// mathematician reads off a run.
//
// The spins run in chunks on every core; each chunk's generator follows from
// the seed and the chunk's number, so a seed gives the same result with any
// number of threads, and under mpirun with any number of ranks
// (wins/simulation_ranks.h), where the ranks other than 0 print nothing. A
// run without --seed takes one from the clock and prints it. With --save the
// results also go into the machine file's edsave record (simulate_save.h). A machine file that fails validation gets
// the report of `sandcove check` and exit code 1 (its warnings go to standard error, and the run goes on), as does a
// run whose results cannot be written; a bad option exits with code 2.
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/cli/cli_checks.h"
#include "app/cli/commands.h"
#include "app/cli/machine_problems.h"
#include "app/cli/played_bet.h"
#include "app/cli/progress_bar.h"
#include "app/cli/simulate_report.h"
#include "app/cli/simulate_save.h"
#include "app/cli/spin_count.h"
#include "app/cli/text_format.h"
#include "app/play/write_failure.h"
#include "core/machine_edsave.h"
#include "core/machine_file.h"
#include "engine/base/cores.h"
#include "engine/base/decimal_text.h"
#include "engine/base/sha256.h"
#include "returns/simulator/save_editor.h"
#include "returns/simulator/simulation_ranks.h"
#include "returns/simulator/simulation_runner.h"
#include "returns/simulator/simulation_summary.h"
#include "returns/simulator/spin_simulator.h"

namespace sandcove {
namespace {

constexpr const char* PREFIX = "sandcove simulate: ";
// More threads than any machine has cores is a slip of the keyboard, not a wish.
constexpr int MOST_THREADS = 1024;
// Without --spins or a count saved with the machine: a first estimate in well under a second.
constexpr int DEFAULT_SPINS = 10000;

struct SimulateOptions {
    std::string machine;
    std::optional<std::string> spins;
    PlayedBetOptions played;
    std::optional<std::string> rng;
    std::optional<long long> seed;
    std::optional<int> threads;
    std::optional<std::string> json;
    std::optional<std::string> csv;
    std::optional<std::string> precision;
    // Under mpirun: how long rank 0 waits for word from a silent rank, in seconds.
    double rankTimeout = std::chrono::duration<double>(wins::LONGEST_RANK_SILENCE).count();
    bool save = false;
};

int usageError(const std::string& message) { return reportCommandError(PREFIX, message, EXIT_USAGE); }
int failure(const std::string& message) { return reportCommandError(PREFIX, message, EXIT_FAILURE_FOUND); }

core::pRNGs sourceOf(const std::string& name) {
    if (name == "native") return core::pRNGs::RngNative;
    if (name == "crypto") return core::pRNGs::RngCrypto;
    return core::pRNGs::RngMersenneTwister;
}

// The half-width of --precision in percent: "0.02%" is a percent, a plain number ("0.0002") a fraction of the
// bet. Nothing when the text is no precision; it must be above 0 and at most 100 %.
std::optional<double> parsePrecisionPercent(const std::string& text) {
    bool percent = !text.empty() && text.back() == '%';
    std::string_view number(text.data(), text.size() - (percent ? 1 : 0));
    double value = 0;
    auto [end, error] = engine::readDecimal(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    double inPercent = percent ? value : value * 100;
    if (inPercent <= 0 || inPercent > 100) return std::nullopt;
    return inPercent;
}

// The spins of the short run that measures a machine's spread before a run to a precision.
constexpr std::uint64_t SPREAD_SPINS = 64 * wins::SPINS_PER_CHUNK;
// The seed of that run: the estimate is the same for every run of the machine, on every rank.
constexpr std::uint32_t SPREAD_SEED = 1;
// A run to a precision without --spins that would take more spins than this is refused: at some 10 to 100 million
// spins a second, 10 billion are minutes to hours of one host.
constexpr double MOST_SPINS_WITHOUT_CAP = 1e10;

// "1,234,567" for counts a report would print in full, "3.8e+25" beyond.
std::string spinsText(double spins) {
    if (spins < 1e15) return groupedCount(static_cast<std::uint64_t>(std::ceil(spins)));
    return formatted("%.2g", spins);
}

// Says how many spins the precision needs at the machine's spread, which a short run measures: the return's 95%
// interval is 1.96 standard deviations of a spin's win over the square root of the spins either side. Refuses a run
// without --spins that would need more than MOST_SPINS_WITHOUT_CAP; the exit code of that, else 0.
int sayPrecisionSpins(const SimulateOptions& options, std::optional<std::uint64_t> cap,
                      const wins::SpinSimulator& simulator, double precisionPercent, int threads) {
    wins::SimulationRequest request;
    request.seed = SPREAD_SEED;
    request.spins = SPREAD_SPINS;
    request.threads = threads;
    wins::SimulationRun spread = wins::runSimulation(simulator, request);
    // A scatter count beyond its pays stops the run itself, which says so.
    if (spread.tally.clampedSet >= 0) return EXIT_OK;
    double deviation = wins::summarize(simulator, spread.tally).spinStandardDeviation;
    double needed = std::max(static_cast<double>(wins::MIN_SPINS_FOR_INTERVAL),
                             std::pow(1.96 * 100 * deviation / precisionPercent, 2));
    std::string estimate = "--precision " + *options.precision + " needs about " + spinsText(needed) +
                           " spins at this machine's spread (a spin's win deviates by " + formatted("%.4g", deviation) +
                           " total bets over " + groupedCount(SPREAD_SPINS) + " spins measured first)";
    if (!cap && needed > MOST_SPINS_WITHOUT_CAP) {
        return usageError(estimate + ", more than the " + spinsText(MOST_SPINS_WITHOUT_CAP) +
                          " a run takes without --spins: give --spins to run that long, or ask a wider precision");
    }
    if (cap && needed > static_cast<double>(*cap)) {
        estimate += ", more than the " + groupedCount(*cap) + " of --spins: the run will stop short of it";
    }
    std::cerr << PREFIX << estimate << "\n";
    return EXIT_OK;
}

// A seed from the wall clock's nanoseconds, mixed so that runs a moment apart differ in every bit.
std::uint32_t clockSeed() {
    auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(wins::chunkState(static_cast<std::uint32_t>(now >> 32), now & 0xFFFFFFFFU));
}

// Everything a run needs once the options and the machine file have been checked.
struct PreparedRun {
    SimulationReport report;
    wins::SpinSimulator simulator;
    std::optional<double> precision;
    int threads = 1;
};

// Checks the options and reads the machine; the exit code of the first problem (already reported) or 0.
// The usage error of output files that would overwrite the machine file or each other, or of a --save that has no
// file to write into; nothing when the files are sound.
std::optional<std::string> filesProblem(const SimulateOptions& options) {
    for (const auto& [name, file] : {std::pair{"--json", options.json}, std::pair{"--csv", options.csv}}) {
        if (!file) continue;
        auto overwrite = outputOverwritesInput({name, *file}, {{"the machine file", options.machine}});
        if (overwrite) return overwrite;
    }
    if (options.json && options.csv) {
        auto overwrite = outputOverwritesInput({"--csv", *options.csv}, {{"--json", *options.json}});
        if (overwrite) return overwrite;
    }
    std::error_code error;
    std::filesystem::file_status machine = std::filesystem::status(options.machine, error);
    bool unwritable = options.machine == core::STANDARD_INPUT_NAME ||
                      (std::filesystem::exists(machine) && !std::filesystem::is_regular_file(machine));
    if (options.save && unwritable) {
        return "--save writes the results into the machine file, and " + options.machine +
               " is not a file it can write (a pipe or standard input); name the machine file itself";
    }
    return std::nullopt;
}

int prepareRun(const SimulateOptions& options, int defaultThreads, std::optional<PreparedRun>& prepared) {
    if (std::optional<std::string> problem = filesProblem(options)) return usageError(*problem);
    std::optional<double> precision;
    if (options.precision) {
        precision = parsePrecisionPercent(*options.precision);
        if (!precision) {
            return usageError("--precision " + *options.precision +
                              ": expected the half-width of the return's 95% interval, above 0 and at most 100 %, "
                              "as a percent (0.02%) or a fraction (0.0002)");
        }
    }
    std::string bytes;
    int exitCode = 0;
    std::optional<core::MachineFile> read = readMachineToRun(options.machine, bytes, exitCode);
    if (!read) return exitCode;
    const core::MachineFile& machine = *read;
    const core::SlotConfig& config = machine.slot;

    std::uint64_t spins = DEFAULT_SPINS;
    if (options.spins) {
        auto parsed = parseSpinCount(*options.spins, wins::MOST_SPINS);
        if (!parsed) return usageError("--spins " + parsed.error().message);
        spins = parsed.value();
    } else if (precision) {
        // The precision alone decides when the run ends.
        spins = wins::MOST_SPINS;
    } else {
        int saved = wins::readSaveEditor(core::edsaveOf(machine)).returnPercentItterations;
        if (saved >= 1) {
            spins = static_cast<std::uint64_t>(saved);
        } else {
            std::cerr << PREFIX << "edsave.returnPercentItterations is " << saved << ", not a spin count; running "
                      << DEFAULT_SPINS << " spins\n";
        }
    }

    engine::Result<PlayedBet> played = playedBet(config, options.played);
    if (!played) return usageError(played.error().message);
    int betIndex = played.value().betIndex;
    int lines = played.value().lines;
    core::pRNGs source = options.rng ? sourceOf(*options.rng) : config.activeRNG;
    if (source == core::pRNGs::RngCrypto && options.seed) {
        std::cerr << PREFIX << "--seed is ignored for crypto: its draws come from the kernel and cannot be repeated\n";
    }

    auto simulator = wins::SpinSimulator::create(config, betIndex, lines);
    if (!simulator) return failure(options.machine + ": " + simulator.error().message);
    int threads = options.threads.value_or(defaultThreads);
    if (precision) {
        std::optional<std::uint64_t> cap;
        if (options.spins) cap = spins;
        int code = sayPrecisionSpins(options, cap, simulator.value(), *precision, threads);
        if (code != EXIT_OK) return code;
    }

    SimulationReport report;
    report.file = options.machine;
    report.machineName = machine.name;
    report.sha256 = engine::sha256Hex(bytes);
    report.spins = spins;
    report.betIndex = betIndex;
    report.lines = lines;
    report.source = source;
    report.spinsGiven = options.spins.has_value() || !precision;
    if (precision) {
        report.precisionText = *options.precision;
        report.precisionPercent = *precision;
    }
    if (source != core::pRNGs::RngCrypto) {
        report.seedGiven = options.seed.has_value();
        report.seed = options.seed ? static_cast<std::uint32_t>(*options.seed) : clockSeed();
    }
    prepared.emplace(PreparedRun{std::move(report), std::move(simulator.value()), precision, threads});
    return EXIT_OK;
}

// Writes the report of a finished run, and the files the options ask for.
int finishRun(const SimulateOptions& options, PreparedRun& prepared, const wins::SimulationRun& run) {
    const wins::SpinSimulator& simulator = prepared.simulator;
    if (run.tally.clampedSet >= 0) {
        return failure(std::string(core::SlotErrors::CLAMP_SCATTER) + " (" + std::to_string(run.tally.clampedCount) +
                       " symbols of the scatter set " + simulator.setName(run.tally.clampedSet) +
                       " landed, more than its pay table covers)");
    }
    SimulationReport& report = prepared.report;
    report.threads = run.threads;
    report.jsonFile = options.json.value_or("");
    report.seconds = run.seconds;
    report.precisionReached = run.enoughReached;
    report.summary = wins::summarize(simulator, run.tally);

    writeTextReport(std::cout, report);
    flushStandardOutput();
    if (options.json) {
        engine::Result<void> written = writeTextFile(*options.json, reportJson(report).dump(2) + "\n");
        if (!written) return failure("the JSON report was not written: " + written.error().message);
    }
    if (options.csv) {
        engine::Result<void> written = writeTextFile(*options.csv, reportCsv(report));
        if (!written) return failure("the CSV table was not written: " + written.error().message);
    }
    if (options.save) {
        engine::Result<void> saved = saveResultsToMachine(options.machine, report.sha256, savedResults(report));
        if (!saved) return failure("the results were not saved into " + options.machine + ": " + saved.error().message);
        std::cout << "Saved        the results into the edsave record of " << options.machine << "\n";
    }
    return EXIT_OK;
}

wins::SimulationRequest requestFor(const PreparedRun& prepared) {
    wins::SimulationRequest request;
    request.source = prepared.report.source;
    request.seed = prepared.report.seed.value_or(0);
    request.spins = prepared.report.spins;
    request.threads = prepared.threads;
    if (prepared.precision) {
        request.enough = [&prepared](const wins::SpinTally& tally) {
            std::optional<double> halfWidth = intervalHalfWidthPercent(wins::summarize(prepared.simulator, tally));
            return halfWidth && *halfWidth <= *prepared.precision;
        };
    }
    return request;
}

int runInOneProcess(const SimulateOptions& options) {
    std::optional<PreparedRun> prepared;
    if (int code = prepareRun(options, engine::usableCores(), prepared); code != EXIT_OK) return code;
    wins::SimulationRun run;
    try {
        ProgressBar bar(stderr, prepared->report.spins, ProgressBar::standardErrorIsTerminal());
        run = wins::runSimulation(prepared->simulator, requestFor(*prepared),
                                  [&bar](std::uint64_t done) { bar.update(done); });
    } catch (const std::exception& error) {
        return failure(error.what());
    }
    return finishRun(options, *prepared, run);
}

// The output of a rank other than 0: standard output goes nowhere and standard error is kept aside, so that what
// every rank says alike (a wrong option, a broken machine file) is said once, by rank 0, while what this rank met
// alone can still be told.
class RankOutput {
public:
    static RankOutput& instance() {
        static RankOutput output;
        return output;
    }
    RankOutput(const RankOutput&) = delete;
    RankOutput& operator=(const RankOutput&) = delete;
    // The standard error stream outlives this object: it gets its own buffer back.
    ~RankOutput() {
        if (standardError_) std::cerr.rdbuf(standardError_);
    }

    void mute() {
        if (muted_) return;
        muted_ = true;
        std::fflush(stdout);
        int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nowhere >= 0) {
            ::dup2(nowhere, STDOUT_FILENO);
            ::close(nowhere);
        }
        standardError_ = std::cerr.rdbuf(&kept_);
    }
    // Writes a line of this rank's own to standard error.
    static void tell(int rank, const std::string& message) {
        std::fprintf(stderr, "%srank %d: %s\n", PREFIX, rank, message.c_str());
        std::fflush(stderr);
    }
    // Writes what was kept aside to standard error.
    void tellKept(int rank) {
        std::istringstream lines(kept_.str());
        for (std::string line; std::getline(lines, line);) {
            std::fprintf(stderr, "rank %d: %s\n", rank, line.c_str());
        }
        std::fflush(stderr);
    }

private:
    RankOutput() = default;

    bool muted_ = false;
    std::stringbuf kept_;
    std::streambuf* standardError_ = nullptr;
};

// Says a failure on this rank: through the report's error line on rank 0, as a line of its own elsewhere.
int rankFailure(int rank, const std::string& message) {
    if (rank == 0) return failure(message);
    RankOutput::tell(rank, message);
    return EXIT_FAILURE_FOUND;
}

// Makes sure every rank prepared the same run: each read the options and the machine without a problem, all read
// the same bytes, and all take rank 0's seed (one from the clock differs from rank to rank). The highest exit code
// of the ranks, every problem said once.
int agreeOnRun(const wins::SimulationRanks& ranks, int code, std::optional<PreparedRun>& prepared) {
    int rank = ranks.rank();
    std::string rootHash = ranks.rootText(prepared ? prepared->report.sha256 : "");
    if (code == EXIT_OK && prepared->report.sha256 != rootHash) {
        code = rankFailure(rank, prepared->report.file +
                                     " holds other bytes here than on rank 0: every host needs "
                                     "the same machine file at the same path");
    }
    int rootCode = std::stoi(ranks.rootText(std::to_string(code)));
    int highest = ranks.highestCode(code);
    if (highest != EXIT_OK) {
        if (rank == 0 && code == EXIT_OK) failure("another rank could not start the run (its lines name its rank)");
        if (rank != 0 && code != EXIT_OK && rootCode == EXIT_OK) RankOutput::instance().tellKept(rank);
        return highest;
    }
    std::optional<std::uint32_t>& seed = prepared->report.seed;
    std::string rootSeed = ranks.rootText(seed ? std::to_string(*seed) : "");
    if (seed) seed = static_cast<std::uint32_t>(std::stoul(rootSeed));
    return EXIT_OK;
}

struct RankCores {
    // The ranks on one host share its cores.
    int share = 1;
    // The cores this rank may run on: mpirun binds each rank to one core when it starts one or two.
    int usable = 1;
};

RankCores coresOfRank(const wins::RankLaunch& launch) {
    return {std::max(1, engine::machineCores() / launch.ranksOnHost), engine::usableCores()};
}

// Rank 0 speaks for the others, which run alike: threads crowded onto fewer cores than they could have would
// otherwise pass for a slow machine.
void warnOfBinding(const RankCores& cores, int threads) {
    if (cores.usable >= std::min(threads, cores.share)) return;
    std::cerr << PREFIX << "rank 0 may run on " << cores.usable << " of this host's " << engine::machineCores()
              << " cores, as mpirun bound it; start mpirun with --bind-to none to give each rank its share of "
              << cores.share << "\n";
}

int runOnRanks(const SimulateOptions& options, const wins::RankLaunch& launch) {
    std::optional<wins::SimulationRanks> ranks;
    try {
        ranks.emplace(std::chrono::milliseconds(std::llround(options.rankTimeout * 1000)));
    } catch (const std::exception& error) {
        return rankFailure(launch.rank, error.what());
    }
    std::optional<PreparedRun> prepared;
    RankCores cores = coresOfRank(launch);
    int code = prepareRun(options, std::min(cores.share, cores.usable), prepared);
    try {
        code = agreeOnRun(*ranks, code, prepared);
        if (code != EXIT_OK) return code;
        bool root = ranks->rank() == 0;
        if (root) warnOfBinding(cores, options.threads.value_or(cores.share));
        ProgressBar bar(stderr, prepared->report.spins, root && ProgressBar::standardErrorIsTerminal());
        wins::SimulationRun run =
            ranks->run(prepared->simulator, requestFor(*prepared), [&bar](std::uint64_t done) { bar.update(done); });
        if (!root) return EXIT_OK;
        prepared->report.ranks = ranks->size();
        return finishRun(options, *prepared, run);
    } catch (const std::exception& error) {
        // A rank that cannot go on ends them all: the others would wait for it.
        rankFailure(ranks->rank(), error.what());
        ranks->abort(EXIT_FAILURE_FOUND);
    }
}

int runSimulate(const SimulateOptions& options) {
    std::optional<wins::RankLaunch> launch = wins::launchedRank();
    if (!launch) return runInOneProcess(options);
    return runOnRanks(options, *launch);
}

constexpr const char* FOOTER = R"(Each spin fills the reels' grid with their weighted draw (with the symbols'
caps), pays every played line against every symbol set (scatter sets too)
and the scatter sets over the window, and tallies each paying set under its
name and number of matches, and each spin without a win under Loss.

The report lists the tally (name, matches, occurrences, probability per
played line, credits won, net pay in bets per line), the return (total won
against total bet) with its 95% confidence interval (none for a run under
1,000 spins or one that would reach below 0 %), the hit frequency, the
standard deviation of a spin's win and the largest win in total bets, the
variance, standard deviation and volatility of the net pay per line, the
spins per band of the win in total bets, and the speed.

For a machine with a scatter set named Jackpot, a line "With jackpots"
gives the return with the three pots at their seed amounts (1,000, 10,000
and 100,000) paid for 5, 6 and 7 of its symbols instead of the set's pays,
with its 95% interval and the pots won. The game pays a pot only on all
of the machine's lines: on fewer the figure is the machine's own return.

The spins run in chunks of 4096, each with its own generator made from the
seed and the chunk's number, so a seed gives the same result on any number
of threads. Without --seed a seed is taken from the clock and printed. The
crypto source cannot be seeded; its results differ from run to run.

With --precision P the chunks are added up in their order and the run stops
at the first chunk's end where the half-width of the return's 95% interval
is P or less (a percent, 0.02%, or a fraction of the bet, 0.0002), so a
seed and P stop at the same spin on any number of threads. --spins then
caps the run; the report says whether the precision was reached. Before the
run, 262,144 spins measure the machine's spread, and the command says on
standard error about how many spins P needs; without --spins, a P that needs
more than 10,000,000,000 is refused (exit code 2).

Under mpirun (mpirun -n 4 sandcove simulate ...) the chunks are dealt to
the ranks in blocks as they ask for them and the ranks' tallies added up on
rank 0, which alone prints: the report is the one of a single process for
the seed. --threads then counts each rank's threads. The ranks tell rank 0
several times a second that they are alive; when one has sent nothing for
--rank-timeout seconds (60 by default: it is stopped, hangs or lost its
network), rank 0 says so and ends the job with exit code 1.

With --csv FILE the table of results and the win bands also go to FILE as
CSV: a header, then one "result" row per tally row and one "band" row per
band of the win in total bets. --json and --csv need files of their own.

The machine file "-" is standard input (cat machine.json | sandcove simulate
-). The maths needs none of the machine's pictures: those missing are one
warning on standard error.

With --save the results also go into the machine file's edsave record:
returnPercent, returnTotalWon, returnTotalBet and returnData (the run's
spins, bet, lines and source above its table). Only that record changes;
every other byte of the file stays as it is. The file is replaced
atomically, and only if it has not changed since the run began; when it
cannot be written it is left untouched and the exit code is 1.

Exit codes: 0 done, 1 the machine file has problems (listed as by
`sandcove check`), the run failed or its results could not be saved, 2 the
command line is wrong.

Examples:
  sandcove simulate assets/machines/sandcove.json --spins 10M --seed 1
  sandcove simulate my_machine.json --spins 1e8 --bet-index 2 --lines 10 --json run.json
  sandcove simulate my_machine.json --rng crypto --spins 2.5M
  sandcove simulate my_machine.json --precision 0.05% --spins 1e9 --seed 3 --csv run.csv
  sandcove simulate my_machine.json --spins 10M --seed 7 --save)";

}  // namespace

void addSimulateCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<SimulateOptions>();
    CLI::App* command = app.add_subcommand("simulate", "Estimate a machine's return by simulating spins");
    command->add_option("machine", options->machine, "The machine file to simulate (- for standard input)")
        ->required()
        ->type_name("MACHINE.json");
    command
        ->add_option("--spins", options->spins,
                     "Spins to simulate, e.g. 100000, 1e6, 2.5k, 10M (default: the machine's "
                     "edsave.returnPercentItterations, else 10000)")
        ->type_name("N");
    addPlayedBetOptions(*command, options->played);
    command->add_option("--rng", options->rng, "Random source: native, mt or crypto (default: the machine's activeRNG)")
        ->check(CLI::IsMember({"native", "mt", "crypto"}));
    command
        ->add_option("--seed", options->seed,
                     "Seed of native or mt: 0 to 4294967295 (default: from the clock, printed)")
        ->check(CLI::Range(-2147483648LL, 4294967295LL));
    command->add_option("--threads", options->threads, "Worker threads (default: one per core this process may run on)")
        ->check(CLI::Range(1, MOST_THREADS));
    command->add_option("--json", options->json, "Also write the whole report as JSON to this file")->type_name("FILE");
    command->add_option("--csv", options->csv, "Also write the table of results and the win bands as CSV to this file")
        ->type_name("FILE");
    command
        ->add_option("--precision", options->precision,
                     "Stop once the return's 95% interval is at most this wide either side, e.g. 0.02% or 0.0002 "
                     "(--spins then caps the run)")
        ->type_name("P");
    command
        ->add_option("--rank-timeout", options->rankTimeout,
                     "Under mpirun: give the run up when a rank has sent nothing for this many seconds (default 60)")
        ->check(finiteNumberWithin(1, 1e6, "seconds from 1 to 1000000"))
        ->type_name("S");
    command->add_flag("--save", options->save,
                      "Write the results into the machine file's edsave record, keeping the rest of the file as it "
                      "is");
    command->footer(FOOTER);
    // Under mpirun the ranks other than 0 print nothing, from the parsing of the options on.
    command->preparse_callback([](std::size_t) {
        std::optional<wins::RankLaunch> launch = wins::launchedRank();
        if (launch && launch->rank != 0) RankOutput::instance().mute();
    });
    command->callback([options, &exitCode] { exitCode = runSimulate(*options); });
}

}  // namespace sandcove
