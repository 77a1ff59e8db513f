// Reading machine files: defaults, names, records, pictures, and what is wrong with a file's shape.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/machine/machine_fixture.h"
#include "core/machine_document.h"
#include "core/machine_edsave.h"
#include "core/slot_credits.h"
#include "engine/draw/sprite.h"
#include "support/temp_dir.h"
#include "wins/slot_lines.h"
#include "wins/slot_wins.h"

namespace core {
namespace {

using json = nlohmann::ordered_json;
using testsupport::machineFixtures;
using testsupport::readMachine;

// Reads a machine that should have no problems. The check is non-fatal: if reading fails, the log
// gets the first problem only and the caller goes on with a default MachineFile, so its own checks
// still run and may fail as well.
MachineFile readOk(std::string_view text) {
    MachineResult<MachineFile> read = readMachineText(text, machineFixtures());
    EXPECT_TRUE(read.ok()) << (read.ok() ? "" : describe(read.error().front()));
    return read ? read.value() : MachineFile{};
}

// The counterpart of readOk, for text that must be refused. If the text is accepted after all, the
// failed expectation logs it and an empty list comes back, so a caller that compares with expected
// problems fails too. A caller must check the size before it indexes the result.
std::vector<MachineProblem> readProblems(std::string_view text) {
    MachineResult<MachineFile> read = readMachineText(text, machineFixtures());
    EXPECT_FALSE(read.ok()) << text;
    return read ? std::vector<MachineProblem>{} : read.error();
}

TEST(MachineReading, AbsentKeysKeepTheDefaultsOfTheDataModelAndTheComponents) {
    // The name is the one key a machine file cannot leave out, so this is the smallest text that
    // reads without a problem.
    MachineFile machine = readOk(R"({"name": "Plain"})");
    // The expected values come from default-constructed objects, not from numbers repeated here. A
    // changed default in SlotConfig therefore needs no change in this test, but a reader that
    // fills in a value of its own breaks it.
    const SlotConfig defaults;
    const SlotConfig& slot = machine.slot;
    EXPECT_EQ(machine.name, "Plain");
    EXPECT_EQ(machine.position, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(machine.scale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(machine.pixelsPerUnit, 100);
    EXPECT_EQ(slot.debugMode, defaults.debugMode);
    EXPECT_EQ(slot.activeRNG, defaults.activeRNG);
    EXPECT_EQ(slot.reelHeight, defaults.reelHeight);
    EXPECT_EQ(slot.reelIndent, defaults.reelIndent);
    EXPECT_EQ(slot.numberOfReels, defaults.numberOfReels);
    EXPECT_EQ(slot.spinTime, defaults.spinTime);
    EXPECT_EQ(slot.spinTimeIncPerReel, defaults.spinTimeIncPerReel);
    EXPECT_EQ(slot.spinningSpeed, defaults.spinningSpeed);
    EXPECT_EQ(slot.easeOutTime, defaults.easeOutTime);
    EXPECT_EQ(slot.reelEase, defaults.reelEase);
    EXPECT_EQ(slot.usePool, defaults.usePool);
    EXPECT_EQ(slot.displayLineBoxes, defaults.displayLineBoxes);
    EXPECT_TRUE(slot.symbolFrequencies.empty() && slot.betsPerLine.empty() && slot.lines.empty());
    EXPECT_TRUE(machine.symbolTemplates.empty() && !machine.lineboxTemplate.has_value());
    // Without an edsave key the record is JSON null, not an empty object.
    EXPECT_TRUE(edsaveOf(machine).is_null());

    // The purse, the win display and the line drawer each have a type with its own defaults. The
    // machine file's sections must start from the same values, or a file that leaves out a key
    // would behave differently from the component alone.
    const SlotCredits purse;
    EXPECT_EQ(machine.credits.persistant, purse.persistant);
    EXPECT_EQ(machine.credits.betPerLineDefaultIndex, purse.betPerLineDefaultIndex);
    EXPECT_EQ(machine.credits.betPerLineIndex, purse.betPerLineIndex);
    EXPECT_EQ(machine.credits.credits, purse.credits);
    EXPECT_EQ(machine.credits.betPerLine, purse.betPerLine);
    EXPECT_EQ(machine.credits.linesPlayed, purse.linesPlayed);
    const wins::SlotWins display;
    EXPECT_EQ(machine.wins.showWinTime, display.showWinTime);
    EXPECT_EQ(machine.wins.delayBetweenShowingWins, display.delayBetweenShowingWins);
    const wins::SlotLines drawer;
    EXPECT_EQ(machine.lines.linesEnabled, drawer.linesEnabled);
    EXPECT_EQ(machine.lines.linesZorder, drawer.linesZorder);
    EXPECT_EQ(machine.lines.linesShader, drawer.linesShader);
    EXPECT_EQ(machine.lines.payLineWidth, drawer.payLineWidth);
    EXPECT_EQ(machine.lines.strokeWidth, drawer.strokeWidth);
    EXPECT_EQ(machine.lines.payLineColor1, drawer.payLineColor1);
    EXPECT_EQ(machine.lines.payLineColor2, drawer.payLineColor2);
    EXPECT_EQ(machine.lines.strokeColor, drawer.strokeColor);
}

TEST(MachineReading, ReadsTheLookOfThePaylines) {
    // The two payline colours are given with three and with four channels, to cover both accepted
    // forms. An outline width of 0 is an ordinary value here and must not be replaced by the
    // default.
    MachineFile machine = readOk(R"({"name": "M", "linesEnabled": false, "linesZorder": -0.5,
        "linesShader": "Lines/Additive", "payLineWidth": 0.2, "strokeWidth": 0,
        "payLineColor1": [1, 0.5, 0], "payLineColor2": [0, 0.25, 1, 0.5], "strokeColor": [0.1, 0.2, 0.3, 1]})");
    const core::PaylineLook& look = machine.lines;
    EXPECT_FALSE(look.linesEnabled);
    EXPECT_FLOAT_EQ(look.linesZorder, -0.5F);
    EXPECT_EQ(look.linesShader, "Lines/Additive");
    EXPECT_FLOAT_EQ(look.payLineWidth, 0.2F);
    EXPECT_EQ(look.strokeWidth, 0);
    // A colour without alpha is opaque.
    EXPECT_EQ(look.payLineColor1, (engine::Color{1, 0.5F, 0, 1}));
    // A fourth number is taken as the alpha, so 0.5 must survive and not become the opaque 1 that
    // a three-channel colour gets.
    EXPECT_EQ(look.payLineColor2, (engine::Color{0, 0.25F, 1, 0.5F}));
    EXPECT_EQ(look.strokeColor, (engine::Color{0.1F, 0.2F, 0.3F, 1}));
    // null names no shader.
    EXPECT_FALSE(readOk(R"({"name": "M", "linesShader": null})").lines.linesShader.has_value());
}

TEST(MachineReading, EmptyRecordsKeepTheirDefaults) {
    // Each list holds one empty object. An empty record still counts as an entry, so the lists
    // must come out with one element whose fields have their defaults, not empty.
    MachineFile machine = readOk(R"({"name": "M", "symbolInfo": [{}], "symbolSets": [{}], "setPays": [{}],
                                     "betsPerLine": [{}], "reelFrequencies": [{}], "lines": [{}]})");
    const SlotSymbolInfo info;
    // Stops the test before the unchecked [0] below could read past the end of an empty list. The
    // later lines use at(0), which throws instead.
    ASSERT_EQ(machine.slot.symbolInfo.size(), 1U);
    EXPECT_TRUE(machine.slot.symbolInfo[0].active);
    EXPECT_EQ(machine.slot.symbolInfo[0].linkPosition, info.linkPosition);
    EXPECT_EQ(machine.slot.symbolInfo[0].clampPerReel, 0);
    EXPECT_FALSE(machine.slot.symbolInfo[0].isWild);
    EXPECT_TRUE(machine.slot.symbolSets.at(0).allowWilds);
    EXPECT_EQ(machine.slot.symbolSets.at(0).typeofSet, SetsType::normal);
    EXPECT_TRUE(machine.slot.setPays.at(0).pays.empty());
    EXPECT_EQ(machine.slot.betsPerLine.at(0).value, 0);
    EXPECT_FALSE(machine.slot.betsPerLine.at(0).canBet);
    EXPECT_TRUE(machine.slot.reelFrequencies.at(0).freq.empty());
    EXPECT_TRUE(machine.slot.lines.at(0).positions.empty());
    // linkedSymbols has an entry although no key in the text names it. It lies beside the slot
    // configuration in MachineFile, not inside it.
    EXPECT_EQ(machine.linkedSymbols.size(), 1U);
}

TEST(MachineReading, ReadsEnumerationsByTheirNames) {
    // A row pairs one member of the machine object, without the braces around it, with a test of
    // the result. The lambdas capture nothing, which is what lets them convert to the plain
    // function pointer.
    struct Case {
        const char* json;
        bool (*holds)(const MachineFile&);
    };
    const Case cases[] = {
        {R"("activeRNG": "RngNative")", [](const MachineFile& m) { return m.slot.activeRNG == pRNGs::RngNative; }},
        {R"("activeRNG": "RngMersenneTwister")",
         [](const MachineFile& m) { return m.slot.activeRNG == pRNGs::RngMersenneTwister; }},
        {R"("activeRNG": "RngCrypto")", [](const MachineFile& m) { return m.slot.activeRNG == pRNGs::RngCrypto; }},
        {R"("reelEase": "linear")", [](const MachineFile& m) { return m.slot.reelEase == engine::Ease::linear; }},
        {R"("reelEase": "outElastic")",
         [](const MachineFile& m) { return m.slot.reelEase == engine::Ease::outElastic; }},
        {R"("reelEase": "inOutQuad")", [](const MachineFile& m) { return m.slot.reelEase == engine::Ease::inOutQuad; }},
        {R"("symbolSets": [{"typeofSet": "scatter"}])",
         [](const MachineFile& m) { return m.slot.symbolSets.at(0).typeofSet == SetsType::scatter; }},
        {R"("symbolSets": [{"typeofSet": "normal"}])",
         [](const MachineFile& m) { return m.slot.symbolSets.at(0).typeofSet == SetsType::normal; }},
        {R"("symbolInfo": [{"linkPosition": "Mid"}])",
         [](const MachineFile& m) { return m.slot.symbolInfo.at(0).linkPosition == LinkPosition::Mid; }},
        {R"("symbolInfo": [{"linkPosition": "Bottom"}])",
         [](const MachineFile& m) { return m.slot.symbolInfo.at(0).linkPosition == LinkPosition::Bottom; }},
        {R"("symbolInfo": [{"linkPosition": "Top"}])",
         [](const MachineFile& m) { return m.slot.symbolInfo.at(0).linkPosition == LinkPosition::Top; }},
    };
    // The loop wraps the fragment into a whole file, so "reelEase": "linear" becomes {"name": "M",
    // "reelEase": "linear"}. Since normal is also the default kind of set, the scatter row is the
    // one that shows typeofSet is really read.
    for (const Case& c : cases) {
        std::string text = std::string(R"({"name": "M", )") + c.json + "}";
        EXPECT_TRUE(c.holds(readOk(text))) << c.json;
    }
}

TEST(MachineReading, ReadsRecordsPicturesAndTheRawEdsaveOfAFixture) {
    MachineResult<MachineFile> read = readMachineFile(machineFixtures() / "three_reel.json");
    ASSERT_TRUE(read.ok());
    const MachineFile& machine = read.value();
    // readMachineFile records the folder that holds the file. Picture names stay as they are
    // written, such as art/pearl.svg, and are resolved against this folder when a picture is
    // loaded.
    EXPECT_EQ(machine.directory, machineFixtures());
    EXPECT_EQ(machine.name, "ThreeReel");
    EXPECT_EQ(machine.slot.activeRNG, pRNGs::RngMersenneTwister);
    EXPECT_EQ(machine.slot.reelIndent, 0);
    EXPECT_EQ(machine.symbolTemplates.at(2), "art/pearl.svg");
    // The size is checked first because the next lines index without a bounds check.
    ASSERT_EQ(machine.winboxTemplates.size(), 6U);
    EXPECT_EQ(machine.winboxTemplates[0], "art/winbox.svg");
    // A null entry becomes an empty optional and keeps its place in the list. Dropping it would
    // shift the later pictures to the wrong symbols, since entry i belongs to symbol i.
    EXPECT_FALSE(machine.winboxTemplates[3].has_value());
    EXPECT_EQ(machine.lineboxTemplate, "art/linebox.svg");
    const SlotSymbolInfo& bottom = machine.slot.symbolInfo.at(3);
    EXPECT_TRUE(bottom.linked);
    EXPECT_EQ(bottom.linkPosition, LinkPosition::Bottom);
    EXPECT_EQ(bottom.link, 4);
    EXPECT_EQ(bottom.linkName, "lighthouse");
    // Entry i stands for a count of i + 1 symbols: one symbol does not anticipate, two or three
    // do.
    EXPECT_EQ(machine.slot.setPays.at(2).anticipate, (std::vector<bool>{false, true, true}));
    // One row per reel with row 0 at the top, so this line runs diagonally down from the top left
    // to the bottom right of the three rows.
    EXPECT_EQ(machine.slot.lines.at(3).positions, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(machine.slot.betsPerLine.at(2).canBet);
    EXPECT_EQ(machine.slot.betsPerLine.at(3).value, 10);
    EXPECT_FALSE(machine.credits.persistant);
    EXPECT_EQ(machine.credits.credits, 1000);
    EXPECT_FLOAT_EQ(machine.wins.showWinTime, 1.5F);
    EXPECT_FLOAT_EQ(machine.lines.payLineWidth, 0.08F);
    EXPECT_EQ(machine.lines.payLineColor2, (engine::Color{1, 0.5F, 0.1F, 0.9F}));
    EXPECT_EQ(machine.lines.strokeColor, (engine::Color{0.1F, 0.05F, 0, 1}));
    EXPECT_EQ(edsaveOf(machine), json::parse(R"({"simulatedSpins": 100000, "lastReturn": 0.951, "lines": [1, 5]})"));
}

TEST(MachineReading, AcceptsWholeNumbersWrittenWithAPointAndTwoAxisVectors) {
    // 5.0 has no fraction and passes as the whole number 5, while 2.5 is refused in the next test.
    // The position leaves out its third number, which becomes 0.
    MachineFile machine = readOk(R"({"name": "M", "numberOfReels": 5.0, "position": [1, 2], "scale": [2, 2, 1]})");
    EXPECT_EQ(machine.slot.numberOfReels, 5);
    EXPECT_EQ(machine.position, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(machine.scale, (engine::Vec3{2, 2, 1}));
}

// A path joins keys with dots and puts list indexes, counted from 0, in brackets, as in
// symbolSets[2].symbols[0]. A problem with the document as a whole has an empty path.
TEST(MachineReading, WrongTypesAreReportedWithTheirPath) {
    struct Case {
        const char* json;
        MachineProblem expected;
    };
    // The rows fix where a problem is placed. A list of the wrong length is reported at its key,
    // as for position [1], but a wrong element at its index, as for scale[1]. Names of
    // enumerations are case-sensitive, so "top" is not "Top". The number 1e39 still fits a double,
    // so it parses and is refused at its key; 1e400 further below does not get that far.
    const Case cases[] = {
        {R"({"name": "M", "numberOfReels": "5"})", {"numberOfReels", R"(expected a whole number, got "5")"}},
        {R"({"name": "M", "numberOfReels": 2.5})", {"numberOfReels", "expected a whole number, got 2.5"}},
        {R"({"name": "M", "reelHeight": 3000000000})",
         {"reelHeight",
          "the number 3000000000 is out of range; whole numbers here lie between -2147483648 and 2147483647"}},
        {R"({"name": "M", "spinTime": "fast"})", {"spinTime", R"(expected a number, got "fast")"}},
        {R"({"name": "M", "spinTime": 1e39})", {"spinTime", "the number 1e+39 is too large"}},
        {R"({"name": "M", "usePool": 1})", {"usePool", "expected true or false, got 1"}},
        {R"({"name": 5})", {"name", "expected a text in quotes, got 5"}},
        {R"({"name": "M", "symbolSets": [{}, {}, {"symbols": ["x"]}]})",
         {"symbolSets[2].symbols[0]", R"(expected a whole number, got "x")"}},
        {R"({"name": "M", "symbolSets": [{"typeofSet": "scater"}]})",
         {"symbolSets[0].typeofSet", R"(expected one of "normal", "scatter", got "scater")"}},
        {R"({"name": "M", "activeRNG": 1})",
         {"activeRNG", R"(expected one of "RngNative", "RngMersenneTwister", "RngCrypto", got 1)"}},
        {R"({"name": "M", "symbolInfo": [{"linkPosition": "top"}]})",
         {"symbolInfo[0].linkPosition", R"(expected one of "Top", "Mid", "Bottom", got "top")"}},
        {R"({"name": "M", "lines": {"positions": [1]}})", {"lines", "expected a list in [ ], got an object"}},
        {R"({"name": "M", "lines": [[1, 1, 1]]})",
         {"lines[0]", "expected an object with the fields of a payline, got a list"}},
        {R"({"name": "M", "symbolInfo": [true]})",
         {"symbolInfo[0]", "expected an object with the fields of a symbol's properties, got true"}},
        {R"({"name": "M", "symbolTemplates": [3]})",
         {"symbolTemplates[0]", "expected a picture's file name in quotes, or null, got 3"}},
        {R"({"name": "M", "winboxTemplates": [""]})",
         {"winboxTemplates[0]", "the file name is empty; write null for no picture"}},
        {R"({"name": "M", "position": [1]})", {"position", "expected a list of 2 or 3 numbers [x, y, z], got a list"}},
        {R"({"name": "M", "scale": [1, "a", 1]})", {"scale[1]", R"(expected a number, got "a")"}},
        {R"({"name": "M", "credits": {"linesPlayed": true}})",
         {"credits.linesPlayed", "expected a whole number, got true"}},
        {R"({"name": "M", "setPays": [{"anticipate": [0]}]})",
         {"setPays[0].anticipate[0]", "expected true or false, got 0"}},
        {R"({"name": "M", "reelCenter": "Reels"})",
         {"reelCenter", "the reels always centre on the machine's own object; leave reelCenter out"}},
        {R"({"name": "M", "linesEnabled": "yes"})", {"linesEnabled", R"(expected true or false, got "yes")"}},
        {R"({"name": "M", "payLineWidth": "thin"})", {"payLineWidth", R"(expected a number, got "thin")"}},
        {R"({"name": "M", "payLineColor1": [1, 1]})",
         {"payLineColor1", "expected a colour [r, g, b] or [r, g, b, a] with channels from 0 to 1, got a list"}},
        {R"({"name": "M", "strokeColor": "black"})",
         {"strokeColor", R"(expected a colour [r, g, b] or [r, g, b, a] with channels from 0 to 1, got "black")"}},
        {R"({"name": "M", "payLineColor2": [1, 1, "x"]})", {"payLineColor2[2]", R"(expected a number, got "x")"}},
        {R"({"name": "M", "linesShader": 3})", {"linesShader", "expected a shader's name in quotes, or null, got 3"}},
        {R"({"name": "M", "linesShader": ""})",
         {"linesShader", "the shader's name is empty; write null to draw with the default"}},
        {R"({"numberOfReels": 3})",
         {"name", R"(a machine needs a name, the name of its scene object, e.g. "name": "Sandcove")"}},
        {R"([{"name": "M"}])", {"", "a machine file holds one JSON object { ... }, not a list"}},
    };
    for (const Case& c : cases) {
        // Comparing the whole list also rules out follow-on problems. A name of 5, for instance,
        // must give only the type problem and not a second one about a missing name.
        EXPECT_EQ(readProblems(c.json), std::vector<MachineProblem>{c.expected}) << c.json;
    }
}

TEST(MachineReading, ReportsEveryProblemNotJustTheFirst) {
    // Reading goes on after a bad value: elements 0 and 2 of the positions are fine and only
    // element 1 is reported. A null is not treated as an absent key, so showWinTime gets a problem
    // instead of its default. The order of the problems is part of what is compared.
    std::vector<MachineProblem> problems = readProblems(
        R"({"name": "M", "reelHeight": "tall", "lines": [{"positions": [0, "1", 2]}], "wins": {"showWinTime": null}})");
    EXPECT_EQ(problems, (std::vector<MachineProblem>{
                            {"reelHeight", R"(expected a whole number, got "tall")"},
                            {"lines[0].positions[1]", R"(expected a whole number, got "1")"},
                            {"wins.showWinTime", "expected a number, got null"},
                        }));
}

TEST(MachineReading, UnknownKeysAreReportedWithTheKeyMeant) {
    struct Case {
        const char* json;
        MachineProblem expected;
    };
    // There are three kinds of answer. A near miss, by a letter or by case, gets the key that was
    // probably meant. In a nested object a key further off, such as showTime for showWinTime, gets
    // the list of that object's keys. At the top level such a key gets a pointer to the command's
    // help instead.
    const Case cases[] = {
        {R"({"name": "M", "numberOfReel": 3})", {"numberOfReel", R"(unknown key; did you mean "numberOfReels"?)"}},
        {R"({"name": "M", "symbolInfo": [{}, {"isWld": true}]})",
         {"symbolInfo[1].isWld", R"(unknown key; did you mean "isWild"?)"}},
        {R"({"name": "M", "ReelHeight": 3})", {"ReelHeight", R"(unknown key; did you mean "reelHeight"?)"}},
        {R"({"name": "M", "wins": {"showTime": 2}})",
         {"wins.showTime", "unknown key; the keys of the win display are showWinTime, delayBetweenShowingWins"}},
        {R"({"name": "M", "lines": [{"positions": [1], "rows": [2]}]})",
         {"lines[0].rows", "unknown key; the keys of a payline are positions"}},
        {R"({"name": "M", "colour": "blue"})",
         {"colour", "unknown key; `sandcove check --help` lists the keys of a machine file"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readProblems(c.json), std::vector<MachineProblem>{c.expected}) << c.json;
    }
}

TEST(MachineReading, TheSimulatorRecordIsKeptWhateverItHolds) {
    // Keys inside edsave are not compared with a list of known names, and a null in it stays a
    // null. A key given twice is still reported there, as the tests below show.
    MachineFile machine = readOk(R"({"name": "M", "edsave": {"anyKey": [1, {"x": null}], "mode": "fast"}})");
    EXPECT_EQ(edsaveOf(machine), json::parse(R"({"anyKey": [1, {"x": null}], "mode": "fast"})"));
}

// Shared by the test of repeated keys and the test at scale, which both compare the complete
// message.
constexpr const char* GIVEN_TWICE = "this key is given twice in the same object; only one value can be kept";

TEST(MachineReading, AKeyGivenTwiceIsReportedWhereItStands) {
    // The two values are equal here, and the repetition is a problem all the same.
    EXPECT_EQ(readProblems(R"({"name": "M", "lines": [], "lines": []})"),
              (std::vector<MachineProblem>{{"lines", GIVEN_TWICE}}));
    // Repeated keys are found while the text is parsed, so they come first, in the order of the
    // text, and the type problems follow. The later value is the one that is read on: isWild is
    // first true and then 1, and the last problem complains about the 1. The path also reaches
    // into edsave, through lists and nested objects.
    EXPECT_EQ(readProblems(R"({"name": "M", "symbolInfo": [{}, {"isWild": true, "isWild": 1}],
                               "edsave": {"runs": [[], {"a": {"b": 1, "b": 2}}]}})"),
              (std::vector<MachineProblem>{{"symbolInfo[1].isWild", GIVEN_TWICE},
                                           {"edsave.runs[1].a.b", GIVEN_TWICE},
                                           {"symbolInfo[1].isWild", "expected true or false, got 1"}}));
    // Only the first problem is compared, because the empty list among the sets is a problem of
    // its own that comes later. That element still counts, so the repetition stands at index 2.
    EXPECT_EQ(readProblems(R"({"name": "M", "symbolSets": [{"symbols": [0]}, [], {"symbols": [1], "symbols": [2]}]})")
                  .at(0)
                  .path,
              "symbolSets[2].symbols");
    // The same key in two different objects is no repetition.
    readOk(R"({"name": "M", "symbolSets": [{"symbols": [0]}, {"symbols": [1]}]})");
}

TEST(MachineReading, TextThatIsNotJsonGetsTheLineAndColumnWhereReadingStopped) {
    struct Case {
        std::string text;
        std::string location;
        std::string reason;
    };
    const Case cases[] = {
        {"{\n  \"name\": \"M\",\n  \"numberOfReels\": x\n}", "line 3, column 20", "invalid literal"},
        {"{\"name\": \"M\",}", "line 1, column 14", "expected string literal"},
        {"{\n  \"name\": \"M\"\n", "line 3, column 1", "unexpected end of input"},
        {"", "line 1, column 1", "unexpected end of input"},
        {"{\"name\": \"\xff\"}", "line 1, column 11", "ill-formed UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<MachineProblem> problems = readProblems(c.text);
        // A syntax error ends the reading, so there is exactly one problem and no later checks on
        // a half-read document. The assertion also guards the indexing below.
        ASSERT_EQ(problems.size(), 1U) << c.text;
        EXPECT_EQ(problems[0].path, "");
        EXPECT_TRUE(problems[0].message.starts_with(c.location + ": the file is not valid JSON: "))
            << problems[0].message;
        // Only a fragment of the reason is looked for, because the rest of the sentence is the
        // JSON library's wording. The library starts its messages with a tag in brackets
        // containing json.exception, which must not reach the person who writes machine files.
        EXPECT_NE(problems[0].message.find(c.reason), std::string::npos) << problems[0].message;
        EXPECT_EQ(problems[0].message.find("json.exception"), std::string::npos) << problems[0].message;
    }
    // Deep nesting is refused before parsing; brackets inside texts do not count.
    std::string deep = R"({"name": "M", "edsave": )" + std::string(64, '[') + std::string(64, ']') + "}";
    // The text before the brackets is 24 characters long and the outer object is already level 1.
    // Bracket k therefore opens level k + 1 at column 24 + k, and the 64th opens level 65 at
    // column 88, the first one past the limit.
    EXPECT_EQ(
        readProblems(deep),
        (std::vector<MachineProblem>{{"",
                                      "line 1, column 88: lists and objects nest more than 64 levels deep here; a "
                                      "machine file needs only a few"}}));
    // The escaped quote must not end the text for the bracket count. If it did, the 104 brackets
    // after it would count as nesting and the file would be refused.
    readOk(R"({"name": "M", "edsave": {"note": "[[[[\"[[[[)" + std::string(100, '[') + R"("}})");
    // 1e400 is beyond the largest double, about 1.8e308, so it fails in the parse and gets a line
    // and column instead of the path spinTime.
    EXPECT_EQ(readProblems("{\"name\": \"M\",\n  \"spinTime\": 1e400}"),
              (std::vector<MachineProblem>{{"", "line 2, column 15: the number 1e400 is too large to read"}}));
}

// Parsing does constant work per value. Long lists of objects (after each object the parser's own builder
// searched its whole list again) and objects of many keys (each key searched the keys before it) once took
// time with the square of their length; tests/CMakeLists.txt gives this test a timeout that such a parser
// overruns many times over, while this one parses the text in well under a second (a few in a debug build).
TEST(MachineReadingAtScale, LongListsAndObjectsOfManyKeysParseInTimeInStepWithTheirLength) {
    constexpr int LENGTH = 100000;
    std::string text = R"({"name": "M", "edsave": {"runs": [)";
    // Each empty object brings its own comma, and the object with the repeated key closes the
    // list. That object has index LENGTH, after elements 0 to LENGTH - 1.
    for (int i = 0; i < LENGTH; ++i) text += "{},";
    text += R"({"a": 0, "a": 1}])";
    // These keys differ from one another, so the only repetition in this object is the k0 added
    // after the loop. It comes last, when the number of keys to compare it with is largest.
    for (int i = 0; i < LENGTH; ++i) text += ",\"k" + std::to_string(i) + "\":0";
    text += R"(, "k0": 1}})";
    // Calls the parser directly, without the reading of fields that follows it in readMachineText.
    // Repeated keys go into problems, but a document still comes back.
    std::vector<MachineProblem> problems;
    std::optional<MachineJson> document = parseMachineJson(text, problems);
    ASSERT_TRUE(document.has_value());
    // The runs list and LENGTH different keys make LENGTH + 1 members. The second k0 must not add
    // another.
    EXPECT_EQ(document->at("edsave").size(), LENGTH + 1U);
    std::string lastRun = "edsave.runs[" + std::to_string(LENGTH) + "].a";
    EXPECT_EQ(problems, (std::vector<MachineProblem>{{lastRun, GIVEN_TWICE}, {"edsave.k0", GIVEN_TWICE}}));
}

TEST(MachineReading, AFileThatCannotBeReadGetsTheSystemsReason) {
    testsupport::TempDir dir;
    struct Case {
        std::filesystem::path file;
        std::string message;
    };
    // The first file is never created. The second path exists but is the directory itself, which
    // needs its own sentence.
    const Case cases[] = {
        {dir.path() / "missing.json", "cannot read the file: No such file or directory"},
        {dir.path(), "cannot read the file: it is a directory"},
    };
    for (const Case& c : cases) {
        // The problem concerns the file as a whole, so its path is empty, as for text that is not
        // JSON.
        MachineResult<MachineFile> read = readMachineFile(c.file);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), (std::vector<MachineProblem>{{"", c.message}}));
    }
}

TEST(MachineReading, PicturesAreFoundBesideTheMachineFile) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "art");
    std::filesystem::copy_file(machineFixtures() / "art" / "pearl.svg", dir.path() / "art" / "p.svg");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the next line reads it. A named stream would still be open then,
    // perhaps with the text in its buffer.
    std::ofstream(dir.path() / "m.json") << R"({"name": "M", "symbolTemplates": ["art/p.svg"]})";
    MachineResult<MachineFile> read = readMachineFile(dir.path() / "m.json");
    ASSERT_TRUE(read.ok());
    // The relative name is resolved against the directory stored in the machine, not the directory
    // the test runs in. That is why the sprite's path below is the full path in the temporary
    // folder.
    auto sprite = loadMachineSprite(read.value(), "art/p.svg");
    // Ends the test with the loader's message before the lines below dereference a sprite that was
    // not loaded.
    ASSERT_TRUE(sprite.ok()) << sprite.error().message;
    EXPECT_EQ(sprite.value()->width, 100);
    EXPECT_EQ(sprite.value()->path, dir.path() / "art" / "p.svg");
}

}  // namespace
}  // namespace core
