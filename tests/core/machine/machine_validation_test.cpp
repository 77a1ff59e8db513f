// Validation of machine files: every rule, each broken on its own in the small base machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "core/machine/machine_fixture.h"
#include "engine/store/whole_file.h"
#include "support/temp_dir.h"

namespace core {
namespace {

using testsupport::baseMachine;
using testsupport::machineFixtures;
using testsupport::patchedMachine;
using testsupport::problemsOf;
using testsupport::warningsOf;

using Problems = std::vector<MachineProblem>;

// Replaces "$DIR" with the directory of the machine fixtures.
std::string withFixtures(std::string text) {
    std::size_t at = text.find("$DIR");
    if (at != std::string::npos) text.replace(at, 4, machineFixtures().string());
    return text;
}

TEST(MachineValidation, TheFixturesAndTheBaseMachineAreValid) {
    EXPECT_EQ(checkMachineFile(machineFixtures() / "three_reel.json"), Problems{});
    EXPECT_EQ(checkMachineFile(machineFixtures() / "five_by_five.json"), Problems{});
    EXPECT_EQ(problemsOf(baseMachine()), Problems{});
}

// Each row breaks one rule and expects exactly one problem: checks that depend on a broken
// field stay quiet, so that the designer reads the cause and not its echoes.
TEST(MachineValidation, EachBrokenRuleGivesOneProblemWithItsPathAndSentence) {
    struct Case {
        const char* patch;
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        // The machine object.
        {R"({"/name": ""})", "name", "a machine needs a name, the name of its scene object"},
        {R"({"/pixelsPerUnit": 0})", "pixelsPerUnit",
         "the art needs a positive number of pixels per world unit, not 0"},
        {R"({"/scale": [0, 1, 1]})", "scale", "a scale of 0 across or up gives the symbols no size"},
        // Reels.
        {R"({"/numberOfReels": 0})", "numberOfReels", "a machine needs at least 1 reel, not 0"},
        {R"({"/numberOfReels": 65})", "numberOfReels", "a machine has at most 64 reels, not 65"},
        {R"({"/reelHeight": 0})", "reelHeight", "a machine needs at least 1 row per reel, not 0"},
        {R"({"/reelIndent": -1})", "reelIndent", "the indent cannot be negative (-1)"},
        {R"({"/reelIndent": 2})", "reelIndent",
         "an indent of 2 rows at the top and at the bottom leaves no row in the window of a 3-row reel; "
         "reelHeight - 2 * reelIndent must be at least 1"},
        // Timing.
        {R"({"/spinningSpeed": 0})", "spinningSpeed", "a reel step needs a positive number of seconds, not 0"},
        {R"({"/easeOutTime": -0.5})", "easeOutTime", "a time cannot be negative (-0.5 seconds)"},
        {R"({"/spinTimeIncPerReel": -0.25})", "spinTimeIncPerReel", "a time cannot be negative (-0.25 seconds)"},
        {R"({"/wins": {"showWinTime": -1}})", "wins.showWinTime", "a time cannot be negative (-1 seconds)"},
        {R"({"/spinTime": 0.8, "/spinTimeIncPerReel": 0.1})", "spinTime",
         "reel 1 spins for spinTime + spinTimeIncPerReel - 1 = -0.1 seconds, less than one step of spinningSpeed "
         "(0.033 seconds), and would never stop; raise spinTime or spinTimeIncPerReel"},
        {R"({"/spinningSpeed": 1e-7})", "spinningSpeed",
         "reel 3 would make more than 10000000 steps of 1e-07 seconds in its 1.5 seconds of spinning"},
        // Pictures.
        {R"({"/symbolTemplates/0": null})", "symbolTemplates[0]", "every symbol needs a picture; this entry is null"},
        {R"({"/symbolTemplates/1": "art/missing.svg"})", "symbolTemplates[1]",
         R"(the picture "art/missing.svg" does not exist (looked for $DIR/art/missing.svg))"},
        {R"({"/symbolTemplates/1": "broken/notes.svg"})", "symbolTemplates[1]",
         R"("broken/notes.svg" is not a picture the game can show: not a PNG, JPEG or SVG image)"},
        {R"({"/symbolTemplates/1": "art"})", "symbolTemplates[1]", R"("art" is a directory, not a picture)"},
        {R"({"/winboxTemplates": [null, "art/missing.svg"]})", "winboxTemplates[1]",
         R"(the picture "art/missing.svg" does not exist (looked for $DIR/art/missing.svg))"},
        {R"({"/symbolBgTemplates": ["broken/notes.svg"]})", "symbolBgTemplates[0]",
         R"("broken/notes.svg" is not a picture the game can show: not a PNG, JPEG or SVG image)"},
        {R"({"/lineboxTemplate": "art/missing.svg"})", "lineboxTemplate",
         R"(the picture "art/missing.svg" does not exist (looked for $DIR/art/missing.svg))"},
        {R"({"/symbolInfo/0/linkedSymbol": ["art/missing.svg"]})", "symbolInfo[0].linkedSymbol[0]",
         R"(the picture "art/missing.svg" does not exist (looked for $DIR/art/missing.svg))"},
        {R"({"/winboxTemplates": [null, null, null, null, null, null, null]})", "winboxTemplates",
         "has 7 entries but the machine has 6 symbols; entry i belongs to symbol i"},
        {R"({"/symbolInfo/6": {}})", "symbolInfo",
         "has 7 entries but the machine has 6 symbols; entry i belongs to symbol i"},
        // Weights.
        {R"({"/symbolFrequencies": [10, 2, 2, 3, 0]})", "symbolFrequencies",
         "has 5 weights for 6 symbols; give one weight per symbol"},
        {R"({"/symbolFrequencies/0": -1})", "symbolFrequencies[0]", "a weight cannot be negative (-1)"},
        {R"({"/symbolInfo/0/perReelFrequency": true})", "symbolInfo[0].perReelFrequency",
         "symbol 0 takes its weights per reel, but reelFrequencies has no entry 0 for it"},
        {R"({"/symbolInfo/0/perReelFrequency": true, "/reelFrequencies": [{"freq": [1, 2]}]})",
         "reelFrequencies[0].freq",
         "has 2 weights for 3 reels; symbol 0 takes its weights per reel, so give one weight per reel"},
        {R"({"/reelFrequencies": [{"freq": [1, -2, 1]}]})", "reelFrequencies[0].freq[1]",
         "a weight cannot be negative (-2)"},
        {R"({"/symbolFrequencies/0": 2147483640})", "symbolFrequencies",
         "the weights on reel 1 add up to 2147483647, more than the 2147483646 a draw can take"},
        {R"({"/symbolFrequencies": [0, 0, 2, 3, 0, 0], "/symbolInfo/3/active": false})", "symbolFrequencies",
         "on every reel no symbol can always be drawn; the draw takes a symbol that is active, has a weight there, "
         "is not a Mid or Top chain piece and is below its caps, so give one such symbol no cap (clampPerReel 0), "
         "or caps that add up to the 3 rows of a reel"},
        // Chains.
        {R"({"/symbolInfo/3/link": 0})", "symbolInfo[3].link",
         "a Bottom chain piece must name the next piece of its chain (a symbol index from 1 to 5); 0 names none"},
        {R"({"/symbolInfo/4/link": 9})", "symbolInfo[4].link",
         "9 names no symbol; a link is a symbol index from 1 to 5"},
        {R"({"/symbolInfo/4/link": -1})", "symbolInfo[4].link",
         "-1 names no symbol; a link is a symbol index from 1 to 5"},
        {R"({"/symbolInfo/3/link": 1})", "symbolInfo[3].link",
         "symbol 1 is not a chain piece (its linked is false); link to the next piece of this chain, or mark that "
         "symbol as linked"},
        {R"({"/symbolInfo/4/link": 3})", "symbolInfo[3].link",
         "the chain 3 -> 4 -> 3 goes round in a loop and never reaches its Top piece; a reel that drew it would show "
         "nothing else"},
        // Symbol sets.
        {R"({"/symbolSets": []})", "symbolSets",
         "the machine has no symbol sets, so nothing can pay; define at least one"},
        {R"({"/setPays": [{"pays": [0, 0, 10]}]})", "setPays",
         "has 1 pay table for 2 symbol sets; give one per set, in the same order"},
        {R"({"/symbolSetNames": ["Shells"]})", "symbolSetNames",
         "has 1 name for 2 symbol sets; give one per set, in the same order"},
        {R"({"/symbolSets/0/symbols": [0, 6]})", "symbolSets[0].symbols[1]",
         "6 names no symbol; the symbols are 0 to 5"},
        {R"({"/symbolSets/1/symbols": [2, 2]})", "symbolSets[1].symbols[1]", "symbol 2 is already in this set"},
        // Pays.
        {R"({"/setPays/0/pays": [0, 10]})", "setPays[0].pays",
         "has 2 entries, but a line can match on all 3 reels; give a pay for each run from 1 to 3 symbols"},
        {R"({"/setPays/0/pays/2": -10})", "setPays[0].pays[2]", "a pay cannot be negative (-10); write 0 for no pay"},
        {R"({"/setPays/1/pays": [0, 2]})", "setPays[1].pays",
         "has 2 entries, but up to 3 symbols of this scatter set can land at once; give a pay for each count from 1 "
         "to 3, or cap its symbols lower (clampPerReel, clampTotal)"},
        {R"({"/symbolInfo/2/clampPerReel": 0})", "setPays[1].pays",
         "has 3 entries, but up to 9 symbols of this scatter set can land at once; give a pay for each count from 1 "
         "to 9, or cap its symbols lower (clampPerReel, clampTotal)"},
        {R"({"/setPays/1/anticipate": [false]})", "setPays[1].anticipate",
         "has 1 entry, but the reels look it up for counts up to 2; give one entry for each count from 1 to 2"},
        {R"({"/setPays/0/pays/2": 2000000000})", "setPays",
         "the largest win of one spin at the highest bet (20000000050 credits) is too large to count (at most "
         "2147483647 credits)"},
        // Paylines.
        {R"({"/lines": []})", "lines", "the machine has no paylines; define at least one"},
        {R"({"/lines/0/positions": []})", "lines[0].positions",
         "a payline needs one row for each of the 3 reels; this one has none"},
        {R"({"/lines/0/positions": [1, 1]})", "lines[0].positions",
         "a payline needs one row for each of the 3 reels; this one has 2 rows"},
        {R"({"/lines/1/positions": [1, 1, 1, 1]})", "lines[1].positions",
         "a payline needs one row for each of the 3 reels; this one has 4 rows"},
        {R"({"/lines/1/positions/2": 3})", "lines[1].positions[2]",
         "row 3 lies outside the reel; its rows are 0 (the top) to 2"},
        {R"({"/lines/1/positions/0": -1})", "lines[1].positions[0]",
         "row -1 lies outside the reel; its rows are 0 (the top) to 2"},
        // The look of the paylines.
        {R"({"/payLineWidth": 0})", "payLineWidth",
         "a payline needs a positive width, not 0; set linesEnabled to false to draw no paylines"},
        {R"({"/payLineWidth": -0.1})", "payLineWidth",
         "a payline needs a positive width, not -0.1; set linesEnabled to false to draw no paylines"},
        {R"({"/strokeWidth": -0.5})", "strokeWidth",
         "an outline width cannot be negative (-0.5); write 0 for no outline"},
        {R"({"/payLineColor1": [1, 1.5, 0]})", "payLineColor1[1]", "a colour channel runs from 0 to 1, not 1.5"},
        {R"({"/payLineColor2": [-0.25, 0, 0]})", "payLineColor2[0]", "a colour channel runs from 0 to 1, not -0.25"},
        {R"({"/strokeColor": [0, 0, 0, 2]})", "strokeColor[3]", "a colour channel runs from 0 to 1, not 2"},
        // Bets.
        {R"({"/betsPerLine/0/value": 0})", "betsPerLine[0].value", "a bet per line must be at least 1 credit, not 0"},
        {R"({"/betsPerLine/1/value": 1})", "betsPerLine[1].value",
         "1 does not come above the bet before it (1); list the bets from lowest to highest"},
        {R"({"/betsPerLine/0/canBet": false})", "betsPerLine",
         "no bet has canBet set, so the player could not bet; enable at least one"},
        {R"({"/betsPerLine/1/value": 2000000000})", "betsPerLine",
         "the highest bet per line (2000000000) on all 2 paylines makes a total bet too large to count (at most "
         "2147483647 credits)"},
        // The purse.
        {R"({"/credits/betPerLineDefaultIndex": 2})", "credits.betPerLineDefaultIndex",
         "2 names no bet; bets run from 0 to 1"},
        {R"({"/credits/betPerLineIndex": -1})", "credits.betPerLineIndex", "-1 names no bet; bets run from 0 to 1"},
        {R"({"/betsPerLine": [], "/credits/betPerLineIndex": 1})", "credits.betPerLineIndex",
         "1 names no bet; the only bet is 0"},
        {R"({"/credits/linesPlayed": 3})", "credits.linesPlayed",
         "3 lines cannot be played on a machine with 2 paylines; give 1 to 2"},
        {R"({"/credits/linesPlayed": 0})", "credits.linesPlayed",
         "0 lines cannot be played on a machine with 2 paylines; give 1 to 2"},
        {R"({"/credits/credits": -5})", "credits.credits", "the credits cannot be negative (-5)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(problemsOf(patchedMachine(c.patch)), (Problems{{c.path, withFixtures(c.message)}})) << c.patch;
    }
}

// Names that lead to no picture file to read (a directory is a row above) are problems at the picture's path:
// nothing blocks, nothing throws, and a huge file is refused unread.
TEST(MachineValidation, PicturesThatCannotBeReadAreProblemsAtTheirPath) {
    testsupport::TempDir dir;
    const std::string pipe = (dir.path() / "pipe.svg").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string huge = (dir.path() / "huge.svg").string();
    std::ofstream(huge) << "<svg width='1' height='1'/>";
    std::filesystem::resize_file(huge, engine::LARGEST_WHOLE_FILE + 1);
    struct Case {
        std::string picture;
        std::string reason;
    };
    const Case cases[] = {
        {pipe, "cannot read the file: it is a pipe, not a regular file"},
        {"/proc/self/mem", "cannot read the file: Input/output error"},
        {huge, "the file has 16777217 bytes; files of more than 16 MiB are not read"},
    };
    for (const Case& c : cases) {
        nlohmann::json machine = baseMachine();
        machine["symbolTemplates"][1] = c.picture;
        machine["lineboxTemplate"] = c.picture;
        const std::string message = '"' + c.picture + "\" is not a picture the game can show: " + c.reason;
        EXPECT_EQ(problemsOf(machine), (Problems{{"symbolTemplates[1]", message}, {"lineboxTemplate", message}}));
    }
}

// The maths of a machine runs without its pictures: skipping them leaves every other problem, and pictureProblems
// names the pictures a machine to be shown would lack, in the order validation reports them.
TEST(MachineValidation, PicturesCanBeLeftToTheMachineThatIsShown) {
    nlohmann::json machine = baseMachine();
    machine["symbolTemplates"][0] = "art/missing.svg";
    machine["symbolTemplates"][2] = nullptr;
    machine["lineboxTemplate"] = "art/also_missing.svg";
    core::MachineResult<MachineFile> read = testsupport::readMachine(machine);
    ASSERT_TRUE(read.ok());
    auto missing = [](const std::string& picture) {
        return "the picture \"" + picture + "\" does not exist (looked for " +
               (machineFixtures() / picture).lexically_normal().string() + ")";
    };
    const Problems pictures{{"symbolTemplates[0]", missing("art/missing.svg")},
                            {"symbolTemplates[2]", "every symbol needs a picture; this entry is null"},
                            {"lineboxTemplate", missing("art/also_missing.svg")}};
    EXPECT_EQ(validateMachine(read.value()), pictures);
    EXPECT_EQ(pictureProblems(read.value()), pictures);
    EXPECT_EQ(validateMachine(read.value(), PictureCheck::skipped), Problems{});

    // Skipping the pictures keeps the other rules.
    machine["lines"][1]["positions"] = {0, 1};
    read = testsupport::readMachine(machine);
    ASSERT_TRUE(read.ok());
    Problems problems = validateMachine(read.value(), PictureCheck::skipped);
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_EQ(problems[0].path, "lines[1].positions");
    EXPECT_EQ(pictureProblems(read.value()), pictures);
}

TEST(MachineValidation, AcceptsWhatTheMachineCanRunWith) {
    const char* patches[] = {
        // The controller adds the bet of 1 credit itself.
        R"({"/betsPerLine": [], "/credits/betPerLineDefaultIndex": 0})",
        // Backgrounds, winboxes and symbol properties may stop short of the last symbol.
        R"({"/symbolBgTemplates": ["art/sand.svg"], "/winboxTemplates": [null, "art/winbox.svg"]})",
        R"({"/symbolTemplates/6": "art/crab.svg", "/symbolFrequencies/6": 4})",
        // Pay tables may run longer than needed; a set without symbols needs none.
        R"({"/setPays/0/pays": [0, 0, 10, 20, 40], "/setPays/1/anticipate": [false, true, true, true]})",
        R"({"/symbolSets/0/symbols": [], "/setPays/0/pays": []})",
        // A total cap lowers the largest scatter count.
        R"({"/symbolInfo/2/clampTotal": 2, "/setPays/1/pays": [0, 2]})",
        // Paylines may pass through every row, indent rows too.
        R"({"/reelHeight": 5, "/reelIndent": 1, "/lines/0/positions": [0, 4, 2]})",
        // The first reel spins for exactly one step.
        R"({"/spinTime": 0.75, "/spinningSpeed": 0.25})",
        // Weights per reel for a symbol that asks for them.
        R"({"/symbolInfo/2/perReelFrequency": true, "/reelFrequencies": [{"freq": [9]}, {}, {"freq": [0, 1, 2]}]})",
        // A chain of two pieces; the top piece is reached directly.
        R"({"/symbolInfo/3/link": 5})",
        // Pictures outside the machine's own folder, relative to the file.
        R"({"/lineboxTemplate": "../machines/art/linebox.svg"})",
        // Paylines without an outline, in colours at the ends of the range.
        R"({"/strokeWidth": 0, "/payLineColor1": [0, 0, 0, 0], "/payLineColor2": [1, 1, 1, 1]})",
    };
    for (const char* patch : patches) EXPECT_EQ(problemsOf(patchedMachine(patch)), Problems{}) << patch;
}

// The scatter set's pays must cover the largest count that can land in all windows, and its
// anticipation flags the counts that a reel before the last can leave, below numberOfReels.
TEST(MachineValidation, ScatterPayTablesCoverTheLargestCountTheCapsAllow) {
    struct Case {
        const char* patch;
        std::size_t pays;
        std::size_t anticipate;
    };
    const Case cases[] = {
        // One per reel on 3 reels.
        {R"({})", 3, 2},
        // Uncapped: every window row of every reel.
        {R"({"/symbolInfo/2/clampPerReel": 0})", 9, 2},
        // Two per reel.
        {R"({"/symbolInfo/2/clampPerReel": 2})", 6, 2},
        // A total cap of 2 on all reels together.
        {R"({"/symbolInfo/2/clampTotal": 2})", 2, 2},
        // A total cap without a per-reel cap does not hold.
        {R"({"/symbolInfo/2/clampPerReel": 0, "/symbolInfo/2/clampTotal": 2})", 9, 2},
        // A window of one row holds at most one, whatever the cap.
        {R"({"/reelIndent": 1, "/symbolInfo/2/clampPerReel": 2})", 3, 2},
        // Two capped symbols in the set add their caps.
        {R"({"/symbolSets/1/symbols": [2, 1], "/symbolInfo/1/clampPerReel": 1})", 6, 2},
        // The top piece of a chain enters after its mid piece without a draw: its cap does not hold.
        {R"({"/symbolSets/1/symbols": [5], "/symbolInfo/5/clampPerReel": 1})", 9, 2},
        // Five reels: anticipation is looked up for counts up to 4.
        {R"({"/numberOfReels": 5, "/lines": [{"positions": [1, 1, 1, 1, 1]}], "/credits/linesPlayed": 1,
             "/setPays/0/pays": [0, 0, 10, 20, 40]})",
         5, 4},
        // One reel: nothing is anticipated.
        {R"({"/numberOfReels": 1, "/lines": [{"positions": [1]}], "/credits/linesPlayed": 1,
             "/setPays/0/pays": [10]})",
         1, 0},
    };
    for (const Case& c : cases) {
        nlohmann::json machine = patchedMachine(c.patch);
        nlohmann::json& table = machine["setPays"][1];
        table["pays"] = std::vector<int>(c.pays, 1);
        table["anticipate"] = std::vector<bool>(c.anticipate, true);
        EXPECT_EQ(problemsOf(machine), Problems{}) << c.patch;

        table["pays"] = std::vector<int>(c.pays - 1, 1);
        Problems problems = problemsOf(machine);
        ASSERT_EQ(problems.size(), 1U) << c.patch;
        EXPECT_EQ(problems[0].path, "setPays[1].pays");
        EXPECT_NE(problems[0].message.find("up to " + std::to_string(c.pays) + " symbol"), std::string::npos)
            << problems[0].message;

        table["pays"] = std::vector<int>(c.pays, 1);
        if (c.anticipate == 0) continue;
        table["anticipate"] = std::vector<bool>(c.anticipate - 1, true);
        problems = problemsOf(machine);
        ASSERT_EQ(problems.size(), 1U) << c.patch;
        EXPECT_EQ(problems[0].path, "setPays[1].anticipate");
        EXPECT_NE(problems[0].message.find("counts up to " + std::to_string(c.anticipate)), std::string::npos)
            << problems[0].message;
    }
}

// Every reel must always find a symbol to draw. The base machine's pearl (symbol 2, weight 2,
// one per reel) is drawable but capped, so it cannot carry a reel of 3 rows alone.
TEST(MachineValidation, EveryReelAlwaysHasASymbolToDraw) {
    struct Case {
        const char* patch;
        const char* stuck;  // the reels named in the problem, or nullptr when the machine is valid
    };
    const Case cases[] = {
        {R"({"/symbolFrequencies": [1, 0, 2, 0, 0, 0]})", nullptr},
        {R"({"/symbolFrequencies": [0, 0, 2, 0, 0, 0]})", "every reel"},
        // An inactive symbol is never drawn.
        {R"({"/symbolFrequencies": [1, 0, 2, 0, 0, 0], "/symbolInfo/0/active": false})", "every reel"},
        // Mid and Top pieces enter only after their Bottom piece; a Bottom piece is drawn.
        {R"({"/symbolFrequencies": [0, 0, 2, 0, 5, 5]})", "every reel"},
        {R"({"/symbolFrequencies": [0, 0, 2, 1, 0, 0]})", nullptr},
        // Per-reel caps that add up to the rows of a reel always leave one below its cap.
        {R"({"/symbolFrequencies": [1, 1, 0, 0, 0, 0], "/symbolInfo/0/clampPerReel": 2,
             "/symbolInfo/1/clampPerReel": 1})",
         nullptr},
        {R"({"/symbolFrequencies": [1, 1, 0, 0, 0, 0], "/symbolInfo/0/clampPerReel": 1,
             "/symbolInfo/1/clampPerReel": 1})",
         "every reel"},
        // A total cap can be used up by the other reels, unless it reaches every place of every reel.
        {R"({"/symbolFrequencies": [1, 1, 0, 0, 0, 0], "/symbolInfo/0/clampPerReel": 2,
             "/symbolInfo/0/clampTotal": 8, "/symbolInfo/1/clampPerReel": 1})",
         "every reel"},
        {R"({"/symbolFrequencies": [1, 1, 0, 0, 0, 0], "/symbolInfo/0/clampPerReel": 2,
             "/symbolInfo/0/clampTotal": 9, "/symbolInfo/1/clampPerReel": 1})",
         nullptr},
        // Weights per reel: the shell has none on the second reel.
        {R"({"/symbolFrequencies": [1, 0, 2, 0, 0, 0], "/symbolInfo/0/perReelFrequency": true,
             "/reelFrequencies": [{"freq": [1, 0, 1]}]})",
         "reel 2"},
        {R"({"/symbolFrequencies": [1, 0, 2, 0, 0, 0], "/symbolInfo/0/perReelFrequency": true,
             "/reelFrequencies": [{"freq": [0, 1, 0]}]})",
         "reels 1, 3"},
    };
    for (const Case& c : cases) {
        Problems problems = problemsOf(patchedMachine(c.patch));
        if (c.stuck == nullptr) {
            EXPECT_EQ(problems, Problems{}) << c.patch;
            continue;
        }
        ASSERT_EQ(problems.size(), 1U) << c.patch;
        EXPECT_EQ(problems[0].path, "symbolFrequencies");
        EXPECT_TRUE(problems[0].message.starts_with(std::string("on ") + c.stuck + " no symbol can always be drawn"))
            << c.patch << ": " << problems[0].message;
    }
}

// A valid machine whose drawable symbols can hold less than a millionth of a reel's weight gets a warning that
// quotes the least weight they hold. Here the shell (symbol 0) takes the weight; with the pearl at its cap of one,
// the starfish and the lighthouse's bottom piece hold 5 of it.
TEST(MachineValidation, WarnsWhenTheDrawableSymbolsCanHoldAVanishingShareOfAReel) {
    struct Case {
        const char* patch;
        const char* quoted;  // the reels and the "(as little as ...)" part, or nullptr for no warning
    };
    const Case cases[] = {
        {R"({})", nullptr},
        // Exactly one in a million, and just below.
        {R"({"/symbolFrequencies/0": 4999993, "/symbolInfo/0/active": false})", nullptr},
        {R"({"/symbolFrequencies/0": 4999994, "/symbolInfo/0/active": false})",
         "on every reel the symbols a draw may take can hold less than one in a million of the weight (as little as "
         "5 of 5000001 on reel 1); the rest lies on inactive symbols, Mid or Top chain pieces or symbols at their "
         "caps, so those weights hardly count: lower them"},
        // Once the reel shows the capped shell, the rest holds 5.
        {R"({"/symbolFrequencies/0": 200000000, "/symbolInfo/0/clampPerReel": 1})",
         "(as little as 5 of 200000007 on reel 1)"},
        // A total cap of 2 the other two reels can use up alone refuses the starfish too.
        {R"({"/symbolFrequencies/0": 2147483000, "/symbolInfo/0/active": false, "/symbolInfo/1/clampPerReel": 1,
             "/symbolInfo/1/clampTotal": 2})",
         "(as little as 3 of 2147483007 on reel 1)"},
        // With a total cap of 3 this reel must hold one starfish to refuse it: one of its two other places.
        {R"({"/symbolFrequencies/0": 2147483000, "/symbolInfo/0/active": false, "/symbolInfo/1/clampPerReel": 1,
             "/symbolInfo/1/clampTotal": 3})",
         "(as little as 3 of 2147483007 on reel 1)"},
        {R"({"/symbolFrequencies/0": 2147483000, "/symbolInfo/0/active": false, "/symbolInfo/1/clampPerReel": 2,
             "/symbolInfo/1/clampTotal": 6})",
         "(as little as 5 of 2147483007 on reel 1)"},
        // Weights per reel: only the third reel.
        {R"({"/symbolInfo/0/active": false, "/symbolInfo/0/perReelFrequency": true,
             "/reelFrequencies": [{"freq": [10, 10, 2147483000]}]})",
         "on reel 3 the symbols a draw may take can hold less than one in a million of the weight (as little as 5 of "
         "2147483007);"},
    };
    for (const Case& c : cases) {
        nlohmann::json machine = patchedMachine(c.patch);
        ASSERT_EQ(problemsOf(machine), Problems{}) << c.patch;
        Problems warnings = warningsOf(machine);
        if (c.quoted == nullptr) {
            EXPECT_EQ(warnings, Problems{}) << c.patch;
            continue;
        }
        ASSERT_EQ(warnings.size(), 1U) << c.patch;
        EXPECT_EQ(warnings[0].path, "symbolFrequencies");
        EXPECT_NE(warnings[0].message.find(c.quoted), std::string::npos) << c.patch << ": " << warnings[0].message;
    }
}

// A reel takes one step a frame at most: at 60 frames a second a step shorter than a frame stretches the spin.
TEST(MachineValidation, WarnsOfASpinLongerThanTenSeconds) {
    struct Case {
        const char* patch;
        const char* path;  // nullptr: no warning
        const char* quoted;
    };
    const Case cases[] = {
        // 937 steps of a frame each and the final step: 16 seconds for the authored 1.5.
        {R"({"/spinningSpeed": 0.0016})", "spinningSpeed",
         "reel 3 spins for about 16 seconds at 60 frames a second, longer than 10, not the 1.5 seconds of spinTime "
         "and spinTimeIncPerReel: its 937 steps of 0.0016 seconds take a frame each at least"},
        {R"({"/spinTime": 20})", "spinTime", "reel 3 spins for about 21 seconds at 60 frames a second"},
        // Stretched to 5.5 seconds, or long as authored but under 10: no warning.
        {R"({"/spinningSpeed": 0.005})", nullptr, nullptr},
        {R"({"/spinTime": 8})", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        nlohmann::json machine = patchedMachine(c.patch);
        ASSERT_EQ(problemsOf(machine), Problems{}) << c.patch;
        Problems warnings = warningsOf(machine);
        if (c.path == nullptr) {
            EXPECT_EQ(warnings, Problems{}) << c.patch;
            continue;
        }
        ASSERT_EQ(warnings.size(), 1U) << c.patch;
        EXPECT_EQ(warnings[0].path, c.path);
        EXPECT_NE(warnings[0].message.find(c.quoted), std::string::npos) << c.patch << ": " << warnings[0].message;
    }
}

TEST(MachineValidation, ProblemsInDifferentPartsAreAllReported) {
    Problems problems = problemsOf(patchedMachine(
        R"({"/symbolTemplates/1": null, "/symbolSets/1/symbols": [7], "/lines/1/positions/0": 5,
            "/credits/credits": -1})"));
    EXPECT_EQ(problems.size(), 4U);
    std::vector<std::string> paths;
    for (const MachineProblem& problem : problems) paths.push_back(problem.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"symbolTemplates[1]", "symbolSets[1].symbols[0]",
                                               "lines[1].positions[0]", "credits.credits"}));
}

}  // namespace
}  // namespace core
