/*
 * Builds the machine that the win display tests share and turns what the display does into a text
 * timeline. The constructor sets up the machine and runs one frame; tests then make win records
 * with lineWin and scatterWin, hand them to play and step frames with run. play restarts the frame
 * count and run carries it on, so successive runs after one play form a single timeline.
 */
#include "wins/display/display_world.h"

#include "core/slot_reel.h"
#include "engine/draw/sprite_renderer.h"

namespace wins {
namespace {

engine::SceneObject& boxTemplate(engine::Engine& engine, const std::string& name) {
    engine::SceneObject& box = engine.resources().createTemplate(name);
    box.addComponent<engine::SpriteRenderer>().sprite = engine::Sprite::fromSize(name, 100, 100);
    box.transform().setLocalScale(BOX_SCALE);
    return box;
}

const std::vector<std::string> DISPLAY_EVENTS = {"OnLineWinDisplayed", "OnBeginDelayBetweenLineWinDisplayed",
                                                 "OnWinDisplayedCycle"};

bool isDisplayEvent(const std::string& event) {
    for (const std::string& name : DISPLAY_EVENTS) {
        // The added space makes the match cover the whole event name and not merely the beginning
        // of a longer one.
        if (event.rfind(name + " ", 0) == 0) return true;
    }
    return false;
}

}  // namespace

DisplayWorld::DisplayWorld(const std::function<void(core::Slot&)>& configure)
    : engine(std::make_unique<engine::FixedStepClock>(0.25)) {
    slot = testsupport::buildTestMachine(engine, 3, [&](core::Slot& s) {
               s.numberOfReels = 5;
               s.reelHeight = 3;
               s.reelIndent = 0;
               s.object().transform().setLocalScale(MACHINE_SCALE);
               s.lines = {{LINE_TOP}, {LINE_MIDDLE}, {LINE_V}};
               s.symbolSets = {{core::SetsType::normal, {0, 1, 2}, 0, true}};
               s.setPays = {{{0, 0, 10, 20, 50, 100, 200}}};
               s.symbolSetNames = {"Any"};
               s.winboxTemplates = {&boxTemplate(engine, "winbox0"), &boxTemplate(engine, "winbox1"), nullptr};
               s.lineboxTemplate = &boxTemplate(engine, "linebox");
               auto* display = s.getComponent<SlotWins>();
               display->showWinTime = 1;
               display->delayBetweenShowingWins = 0.5F;
               // Runs last, so a test can override the settings above, as the allocation test does
               // by removing the linebox template.
               if (configure) configure(s);
           }).slot;
    wins = slot->getComponent<SlotWins>();
    compute = slot->getComponent<SlotCompute>();
    lines = slot->getComponent<SlotLines>();
    testsupport::setStandingSymbols(*slot, std::vector<std::vector<int>>(5, std::vector<int>(3, 0)));
    // The first frame starts the components and finds the machine ready.
    engine.runFrame();
}

engine::SceneObject* DisplayWorld::symbolAt(Cell cell) const {
    return slot->reels.at(cell.reel)->symbols.at(static_cast<std::size_t>(cell.row));
}

std::shared_ptr<SlotWinData> DisplayWorld::lineWin(int line, int matches, int paid) const {
    auto win = std::make_shared<SlotWinData>(line);
    win->matches = matches;
    win->paid = paid;
    const std::vector<int>& rows = slot->lines.at(static_cast<std::size_t>(line)).positions;
    for (int reel = 0; reel < matches; ++reel)
        win->symbols.push_back(symbolAt({reel, rows[static_cast<std::size_t>(reel)]}));
    return win;
}

std::shared_ptr<SlotWinData> DisplayWorld::scatterWin(const std::vector<Cell>& cells, int paid) const {
    auto win = std::make_shared<SlotWinData>(-1);
    win->setType = core::SetsType::scatter;
    win->matches = static_cast<int>(cells.size());
    win->paid = paid;
    for (Cell cell : cells) win->symbols.push_back(symbolAt(cell));
    return win;
}

void DisplayWorld::play(std::vector<std::shared_ptr<SlotWinData>> results) {
    // The reset comes first because currentWin is a plain pointer to one of the records that the
    // next line replaces.
    wins->reset();
    compute->lineResultData = std::move(results);
    slot->setState(core::SlotState::playingwins);
    // Drops the events caused by the reset and the state change. A test may have released the
    // recorder before calling play, but run needs it.
    if (recorder) recorder->clear();
    frame_ = 0;
}

std::vector<std::string> DisplayWorld::run(int frames) {
    std::vector<std::string> timeline;
    // Marks are compared with those at the start of the call, so a change made between two runs,
    // such as a reset, does not appear in the timeline.
    marks_ = {wins->winboxes.size(), wins->lineboxes.size()};
    for (int i = 0; i < frames; ++i) {
        std::string at = "f" + std::to_string(++frame_) + " ";
        // Remembers where this frame's events begin, so that earlier ones are not listed again.
        std::size_t before = recorder->events().size();
        engine.runFrame();
        for (std::size_t e = before; e < recorder->events().size(); ++e) {
            if (isDisplayEvent(recorder->events()[e])) timeline.push_back(at + recorder->events()[e]);
        }
        std::pair<std::size_t, std::size_t> marks{wins->winboxes.size(), wins->lineboxes.size()};
        // Compared once the frame is over, so the marks entry follows the events of the same
        // frame.
        if (marks != marks_) {
            timeline.push_back(at + "marks " + std::to_string(marks.first) + "+" + std::to_string(marks.second));
            marks_ = marks;
        }
    }
    return timeline;
}

}  // namespace wins
