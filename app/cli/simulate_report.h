// The report of `sandcove simulate`: a readable text for the terminal and a
// JSON record that holds everything needed to file the result and repeat it.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/slot_types.h"
#include "returns/simulator/save_editor.h"
#include "returns/simulator/simulation_summary.h"

namespace sandcove {

struct SimulationReport {
    std::string file;
    std::string machineName;
    std::string sha256;
    std::uint64_t spins = 0;
    int betIndex = 0;
    int lines = 0;
    core::pRNGs source = core::pRNGs::RngMersenneTwister;
    // The seed the run used; none for the cryptographic source.
    std::optional<std::uint32_t> seed;
    // Whether --seed gave it (otherwise it came from the clock).
    bool seedGiven = false;
    int threads = 1;
    // The ranks of the MPI job that ran it (threads is then the count of each rank), 1 without MPI.
    int ranks = 1;
    // Where the JSON report goes.
    std::string jsonFile;
    // Whether --spins set the count (without it, a run to a precision has no cap of its own).
    bool spinsGiven = true;
    // With --precision: the half-width of the return's 95% interval at which the run stops, in percent, as given
    // and as a number, and whether the run stopped there (else the spin count capped it).
    std::optional<std::string> precisionText;
    double precisionPercent = 0;
    bool precisionReached = false;
    double seconds = 0;
    wins::SimulationSummary summary;
};

// "native", "mt" or "crypto".
const char* sourceName(core::pRNGs source);
// Half the width of the return's 95% interval, in percent; none when the run has no interval.
std::optional<double> intervalHalfWidthPercent(const wins::SimulationSummary& summary);
// The command line that repeats the run (without --threads and --json, which do not change the result).
std::string repeatCommand(const SimulationReport& report);
void writeTextReport(std::ostream& out, const SimulationReport& report);
// Everything in the text report, the options and the file's SHA-256. The timings and the rank and thread counts are
// kept under "run", the only part that changes when a seeded run is repeated.
nlohmann::ordered_json reportJson(const SimulationReport& report);
// The table of results and the win bands as one CSV table (RFC 4180): a header line, then a "result" row per
// tally row and a "band" row per win band, each kind leaving the other's columns empty.
std::string reportCsv(const SimulationReport& report);
// The results as the machine's edsave record keeps them (its other fields at their defaults): the return, the
// totals, and as returnData the run's spins, bet, lines and source above the table of results.
wins::SaveEditor savedResults(const SimulationReport& report);

}  // namespace sandcove
