#include "app/scenes/slot/history_screen.h"

#include <algorithm>

#include "app/scenes/named_controls.h"
#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_case.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "theme/play_money.h"

namespace sandcove {
namespace {

constexpr engine::Vec2 TOP_LEFT{0, 1};
constexpr engine::Color ROW_COLOR{0, 0.2F, 0.3F, 0.55F};
constexpr int TEXT_SIZE = 28;
constexpr float LINE_HEIGHT = 34;
// The wins in smaller type, so that a spin of many wins lists them all.
constexpr int WINS_SIZE = 24;
constexpr float WINS_LINE_HEIGHT = 29;

std::string describe(const theme::RecordedWin& win) {
    std::string where = win.line >= 0 ? "LINE " + std::to_string(win.line + 1) : "SCATTER";
    return where + ": " + std::to_string(win.matches) + " " + engine::toUpperCase(win.set) + " " +
           theme::formatPlayMoney(win.pay);
}

std::string winsText(const theme::SpinRecord& spin) {
    if (spin.wins.empty()) return "NO WIN";
    std::string text;
    for (const theme::RecordedWin& win : spin.wins) {
        if (!text.empty()) text += ",  ";
        text += describe(win);
    }
    return text;
}

// Lines of text from the top-left corner down, left-aligned.
float addLines(engine::Engine& engine, engine::SceneObject& row, const std::vector<std::string>& lines, float left,
               float top, float width, engine::Color color, int size = TEXT_SIZE, float height = LINE_HEIGHT) {
    for (const std::string& line : lines) {
        addLine(engine, row, line, TOP_LEFT, {left + width / 2, top - height / 2}, {width, height}, size, color, false);
        top -= height;
    }
    return top;
}

}  // namespace

void HistoryScreen::prepare() { spins_ = history != nullptr ? history->spins() : std::vector<theme::SpinRecord>{}; }

int HistoryScreen::pageCount() const {
    const int count = static_cast<int>(spins_.size());
    return std::max(1, (count + SPINS_PER_PAGE - 1) / SPINS_PER_PAGE);
}

std::string HistoryScreen::pageTitle(int page) const {
    if (spins_.empty()) return "SPIN HISTORY";
    const int first = page * SPINS_PER_PAGE + 1;
    const int last = std::min(static_cast<int>(spins_.size()), first + SPINS_PER_PAGE - 1);
    return "SPIN HISTORY " + std::to_string(first) + "-" + std::to_string(last) + " OF " +
           std::to_string(spins_.size());
}

void HistoryScreen::buildPage(engine::SceneObject& holder, engine::Vec2 size, int page) {
    if (spins_.empty()) {
        addLine(engine(), holder, "NO SPINS YET: YOUR LAST 10 SPINS WILL BE LISTED HERE", engine::CENTRE_ANCHOR, {0, 0},
                {size.x, 60}, 36, SCREEN_TEXT);
        return;
    }
    constexpr float GAP = 12;
    const float rowHeight = size.y / static_cast<float>(SPINS_PER_PAGE);
    const auto first = static_cast<std::size_t>(page * SPINS_PER_PAGE);
    for (std::size_t i = first; i < std::min(spins_.size(), first + SPINS_PER_PAGE); ++i) {
        const float top = -static_cast<float>(i - first) * rowHeight;
        engine::Image& row = addPicture(engine(), holder, "Spin", TOP_LEFT, {size.x / 2, top - rowHeight / 2},
                                        {size.x, rowHeight - GAP}, nullptr);
        row.color = ROW_COLOR;
        row.raycastTarget = false;
        buildSpin(row.object(), {size.x, rowHeight - GAP}, spins_[i]);
    }
}

// The spin's time and stake, the window's symbols, then its wins, total and the balance after it: side by side on a
// wide panel, the symbols below the time on a tall one.
void HistoryScreen::buildSpin(engine::SceneObject& row, engine::Vec2 size, const theme::SpinRecord& spin) const {
    const bool wide = size.x > 1200;
    const int firstRow = slot != nullptr ? slot->reelIndent : 0;
    const int windowRows = slot != nullptr ? std::max(1, slot->reelHeight - 2 * slot->reelIndent) : 3;
    const int reels = static_cast<int>(spin.reels.size());
    const std::vector<std::string> stake = {
        spin.time, "BET " + theme::formatPlayMoney(spin.betPerLine) + " x " + std::to_string(spin.lines) +
                       " LINES = " + theme::formatPlayMoney(spin.betPerLine * spin.lines)};
    const float textTop = -10;
    addLines(engine(), row, stake, 20, textTop, wide ? 420 : size.x - 40, SCREEN_TEXT);
    const float gridTop = wide ? -8 : textTop - 2 * LINE_HEIGHT - 8;
    const float gridLeft = wide ? 460 : 20;
    const float gridHeight = wide ? size.y - 16 : size.y - 2 * LINE_HEIGHT - 30;
    const float place = std::min(gridHeight / static_cast<float>(windowRows), 64.0F);
    if (slot != nullptr) {
        for (int reel = 0; reel < reels; ++reel) {
            const std::vector<int>& column = spin.reels[static_cast<std::size_t>(reel)];
            for (int r = 0; r < windowRows; ++r) {
                const auto at = static_cast<std::size_t>(firstRow + r);
                if (at >= column.size()) continue;
                addSymbolPicture(engine(), row, *slot, column[at], TOP_LEFT,
                                 {gridLeft + (static_cast<float>(reel) + 0.5F) * place,
                                  gridTop - (static_cast<float>(r) + 0.5F) * place},
                                 place - 2);
            }
        }
    }
    const float winsLeft = gridLeft + static_cast<float>(reels) * place + 30;
    const float winsWidth = size.x - winsLeft - 20;
    std::vector<std::string> lines = wrapWords(winsText(spin), winsWidth, WINS_SIZE);
    // The lines the row has room for below its top, room kept for the total and the balance.
    const float textRoom = size.y - (wide ? -textTop : -gridTop) - 10 - LINE_HEIGHT;
    const auto room = static_cast<std::size_t>(std::max(1.0F, textRoom / WINS_LINE_HEIGHT));
    if (lines.size() > room) {
        lines.resize(room);
        lines.back() += " ...";
    }
    const float below = addLines(engine(), row, lines, winsLeft, wide ? textTop : gridTop, winsWidth, SCREEN_TEXT,
                                 WINS_SIZE, WINS_LINE_HEIGHT);
    addLines(
        engine(), row,
        {"WON " + theme::formatPlayMoney(spin.totalWon) + "   BALANCE " + theme::formatPlayMoney(spin.balanceAfter)},
        winsLeft, below, winsWidth, SCREEN_GOLD);
}

HistoryScreen& addHistoryScreen(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                                engine::Button& historyButton, core::Slot& slot, theme::SpinHistory& history) {
    engine::SceneObject& root = engine.createObject("HistoryScreen", &canvas);
    root.setActive(false);
    auto& screen = root.addComponent<HistoryScreen>();
    screen.slot = &slot;
    screen.history = &history;
    screen.buildFrame(engine, "the spin history");
    historyButton.onClick.add([&screen] { screen.open(); });
    controls.add("history", historyButton);
    controls.add("historynext", *screen.nextButton());
    controls.add("historyprev", *screen.previousButton());
    return screen;
}

}  // namespace sandcove
