// The win display's cycle: the per-frame steps, the choice of the next win,
// and placing and releasing the marks.
#include "wins/slot_wins.h"

#include <algorithm>

#include "core/slot.h"
#include "core/slot_reel.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "wins/slot_compute.h"

namespace wins {

// Only the two timings are copied. The mark lists, the win pointer and the cached components keep
// their defaults, so a copy looks up its own machine and never releases marks that belong to the
// original.
SlotWins::SlotWins(const SlotWins& other)
    : engine::Component(other),
      showWinTime(other.showWinTime),
      delayBetweenShowingWins(other.delayBetweenShowingWins) {}

void SlotWins::onStarted() {
    slot = getComponent<core::Slot>();
    // Nothing is reserved without a machine; machine() repeats the lookup later, and the lists
    // then grow as marks are added.
    if (slot == nullptr) return;
    // A win marks at most every place of the reels; reserving now keeps the frames free of allocation.
    auto places = static_cast<std::size_t>(std::max(slot->numberOfReels * slot->reelHeight, 0));
    winboxes.reserve(places);
    winboxSymbols_.reserve(places);
    lineboxes.reserve(static_cast<std::size_t>(std::max(slot->numberOfReels, 0)));
}

core::Slot* SlotWins::machine() {
    if (slot == nullptr) slot = getComponent<core::Slot>();
    return slot;
}

// The reference leads straight into the evaluator's own list, so fetch it afresh after anything
// that may evaluate a new spin. Without an evaluator it is an empty list, which findNextWin
// answers with -1.
const std::vector<std::shared_ptr<SlotWinData>>& SlotWins::results() {
    static const std::vector<std::shared_ptr<SlotWinData>> none;
    SlotCompute* compute = evaluator();
    return compute != nullptr ? compute->lineResultData : none;
}

SlotCompute* SlotWins::evaluator() {
    if (machine() == nullptr) return nullptr;
    if (compute_ == nullptr) compute_ = getComponent<SlotCompute>();
    return compute_;
}

void SlotWins::onUpdate() {
    core::Slot* machine = this->machine();
    if (machine == nullptr || machine->state != core::SlotState::playingwins) return;
    float elapsed = engine().time().deltaTime;
    // At most one step is taken per frame, and the starting step does not count its frame's time.
    switch (playingstate) {
        case PlayingWinsState::starting:
            showWin();
            playingstate = PlayingWinsState::playing;
            return;
        case PlayingWinsState::playing:
            stepPlaying(elapsed);
            return;
        case PlayingWinsState::between:
            stepBetween(elapsed);
            return;
        case PlayingWinsState::suspended:
            // The interrupted pause then runs on from where it stood.
            if (!pause) playingstate = PlayingWinsState::between;
            return;
    }
}

void SlotWins::stepPlaying(float elapsed) {
    // With showWinTime 2 and frames of 0.5 the timer grows to 2.5 over five frames, because 2 is
    // not above 2; the sixth frame clears the marks.
    if (winTimeout > showWinTime) {
        winTimeout = 0;
        releaseWinboxes();
        releaseLineboxes();
        // The new state is set before the machine is told, so a reset made during that call is not
        // overwritten. currentWin still names the win just cleared and keeps doing so through the
        // pause.
        playingstate = PlayingWinsState::between;
        slot->beginDelayOnWin(currentWin);
    } else {
        winTimeout += elapsed;
    }
}

void SlotWins::stepBetween(float elapsed) {
    // A pause request is tested before the timer, so it also holds a wait that has already run
    // out. winTimeout is left alone for the later resume.
    if (pause) {
        playingstate = PlayingWinsState::suspended;
    } else if (winTimeout > delayBetweenShowingWins) {
        // Set before showWin, whose handlers may reset the display: the starting state from that
        // reset must stand.
        playingstate = PlayingWinsState::playing;
        showWin();
        winTimeout = 0;
    } else {
        winTimeout += elapsed;
    }
}

int SlotWins::findNextWin() {
    // After a reset the offset goes from -1 to 0. With three wins the calls give 0, 1 and 2; the
    // next reaches 3, wraps to 0 and reports one completed cycle. A single win completes a cycle
    // at every repeat.
    ++winLineOffset;
    const auto& wins = results();
    if (wins.empty()) return -1;
    if (winLineOffset < static_cast<int>(wins.size())) return winLineOffset;
    // The pass is complete: start again from the first win.
    cycled = true;
    winLineOffset = 0;
    ++winDisplayCount;
    slot->completedWinDisplayCycle(winDisplayCount);
    return winLineOffset;
}

void SlotWins::showWin() {
    if (machine() == nullptr) return;
    winLineOffset = findNextWin();
    if (winLineOffset == -1) return;
    winTimeout = 0;
    SlotWinData* win = results()[static_cast<std::size_t>(winLineOffset)].get();
    currentWin = win;
    // The flag is true during the first pass only; findNextWin sets cycled before the first win is
    // announced again, so that repeat already passes false.
    slot->displayedWinLine(win, !cycled);
    // A handler that started a spin has reset the display; the win is not marked then.
    if (currentWin != win) return;

    bool scatter = win->setType == core::SetsType::scatter;
    // A line win visits every reel: with 5 reels and 3 matches, places 0 to 2 get winboxes and 3
    // and 4 get lineboxes. A scatter win has no line to follow, so only its matched symbols are
    // marked.
    std::size_t marks = scatter ? win->symbols.size() : slot->reels.size();
    auto matches = static_cast<std::size_t>(std::max(win->matches, 0));
    for (std::size_t p = 0; p < marks; ++p) {
        if (p < matches) {
            markSymbol(*win, p);
        } else if (slot->lineboxTemplate != nullptr && !scatter) {
            markPayline(*win, p);
        }
    }
}

void SlotWins::markSymbol(const SlotWinData& win, std::size_t p) {
    if (p >= win.symbols.size() || win.symbols[p] == nullptr) return;
    engine::SceneObject& symbol = *win.symbols[p];
    int symbolIndex = symbolIndexOf(&symbol);
    engine::SceneObject* winbox = takeWinbox(symbolIndex);
    if (winbox == nullptr) return;
    attach(*winbox, symbol);
    // Both lists are extended together, and only once a winbox exists, so entry k of one always
    // describes entry k of the other.
    winboxes.push_back(winbox);
    winboxSymbols_.push_back(symbolIndex);
}

engine::SceneObject* SlotWins::takeWinbox(int symbolIndex) {
    const auto& templates = slot->winboxTemplates;
    auto index = static_cast<std::size_t>(symbolIndex);
    if (symbolIndex < 0 || index >= templates.size() || templates[index] == nullptr) return nullptr;
    // A pooled winbox already carries the machine's scale from when the pool was built.
    if (slot->usePool) return slot->getWinboxFromPool(symbolIndex);
    return &makeCopy(*templates[index]);
}

void SlotWins::markPayline(const SlotWinData& win, std::size_t p) {
    const auto& lines = slot->lines;
    if (win.lineNumber < 0 || static_cast<std::size_t>(win.lineNumber) >= lines.size()) return;
    const std::vector<int>& rows = lines[static_cast<std::size_t>(win.lineNumber)].positions;
    // Reels are looked up by index, and a line may have fewer rows than there are reels; a place
    // without a row, reel or symbol slot gets no linebox.
    auto reel = slot->reels.find(static_cast<int>(p));
    if (p >= rows.size() || reel == slot->reels.end()) return;
    const std::vector<engine::SceneObject*>& symbols = reel->second->symbols;
    auto row = static_cast<std::size_t>(rows[p]);
    if (rows[p] < 0 || row >= symbols.size()) return;
    engine::SceneObject& symbol = *symbols[row];
    engine::SceneObject& linebox = makeCopy(*slot->lineboxTemplate);
    attach(linebox, symbol);
    lineboxes.push_back(&linebox);
}

void SlotWins::attach(engine::SceneObject& box, engine::SceneObject& symbol) {
    // Under the symbol the box moves with it; keeping its world scale keeps the machine's scale.
    box.setParent(&symbol, engine::KeepWorld::yes);
    // Parenting kept the box where it stood in the world, so it is moved onto the symbol
    // afterwards.
    box.transform().setPosition(symbol.transform().position());
}

engine::SceneObject& SlotWins::makeCopy(const engine::SceneObject& original) {
    engine::SceneObject& copy = engine().instantiate(original);
    // Scaled before attach gives it a parent, since attach preserves the world scale reached here.
    copy.transform().setLocalScale(
        engine::Vec3::scale(copy.transform().localScale(), slot->object().transform().localScale()));
    return copy;
}

void SlotWins::releaseWinboxes() {
    for (std::size_t k = 0; k < winboxes.size(); ++k) {
        engine::SceneObject& winbox = *winboxes[k];
        if (slot->usePool) {
            // The pool takes the winbox back under the index it was taken with, not the symbol's
            // present one.
            slot->returnWinboxToPool(&winbox, winboxSymbols_[k]);
        } else {
            // Hidden now, so that it is gone from this frame's picture already.
            winbox.setActive(false);
            engine().destroy(winbox);
        }
    }
    winboxes.clear();
    winboxSymbols_.clear();
}

void SlotWins::releaseLineboxes() {
    for (engine::SceneObject* linebox : lineboxes) {
        linebox->setActive(false);
        engine().destroy(*linebox);
    }
    lineboxes.clear();
}

// The pause flag is not touched, so a request made before a spin still holds at the first wait
// between its wins. The marks can be released before the machine is looked up, because the lists
// are empty unless a machine was found earlier.
void SlotWins::reset() {
    playingstate = PlayingWinsState::starting;
    releaseWinboxes();
    releaseLineboxes();
    winTimeout = 0;
    winLineOffset = -1;
    winDisplayCount = 0;
    cycled = false;
    currentWin = nullptr;
    core::Slot* machine = this->machine();
    if (machine != nullptr && machine->refs.lines != nullptr) machine->refs.lines->hideLines();
}

}  // namespace wins
