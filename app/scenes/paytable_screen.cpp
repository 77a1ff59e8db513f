#include "app/scenes/paytable_screen.h"

#include <algorithm>

#include "app/scenes/named_controls.h"
#include "core/payline_colors.h"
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

using theme::PaytablePage;
using theme::PaytablePageKind;
using theme::PaytableSet;

constexpr engine::Vec2 TOP_LEFT{0, 1};
constexpr engine::Vec2 TOP{0.5F, 1};
constexpr int NAME_SIZE = 36;
constexpr int PAY_SIZE = 32;
constexpr int NOTE_SIZE = 28;
constexpr engine::Color CELL_COLOR{0, 0.2F, 0.3F, 0.55F};
constexpr engine::Color OFF_LINE_COLOR{0.1F, 0.2F, 0.28F, 1};

// The cells of a grid of count cells over the area, columns across: the top-left corner of each, and their size.
struct Grid {
    int columns = 1;
    engine::Vec2 cell;
    engine::Vec2 cornerOf(int index) const {
        return {static_cast<float>(index % columns) * cell.x, -static_cast<float>(index / columns) * cell.y};
    }
};

Grid gridFor(engine::Vec2 area, int count, int landscapeColumns, int portraitColumns) {
    const bool upright = area.y > area.x;
    const int columns = std::max(1, std::min(count, upright ? portraitColumns : landscapeColumns));
    const int rows = std::max(1, (count + columns - 1) / columns);
    return {columns, {area.x / static_cast<float>(columns), area.y / static_cast<float>(rows)}};
}

engine::SceneObject& addCell(engine::Engine& engine, engine::SceneObject& holder, const Grid& grid, int index) {
    constexpr float GAP = 12;
    const engine::Vec2 corner = grid.cornerOf(index);
    engine::Image& cell =
        addPicture(engine, holder, "Cell", TOP_LEFT, {corner.x + grid.cell.x / 2, corner.y - grid.cell.y / 2},
                   {grid.cell.x - GAP, grid.cell.y - GAP}, nullptr);
    cell.color = CELL_COLOR;
    cell.raycastTarget = false;
    return cell.object();
}

// A line set: its name along the top, its symbols on the left and its pays by match count on the right, the whole
// centred in the cell's height.
void buildSetCell(engine::Engine& engine, engine::SceneObject& cell, engine::Vec2 size, const core::Slot& slot,
                  const PaytableSet& set) {
    const float pictures = std::min(size.x * 0.45F, size.y - 90);
    const float top = std::max(0.0F, (size.y - pictures - 80) / 2);
    addLine(engine, cell, engine::toUpperCase(set.name), TOP, {0, -top - 30}, {size.x - 20, 50}, NAME_SIZE,
            SCREEN_GOLD);
    const int shown = std::min<int>(3, static_cast<int>(set.symbols.size()));
    const float each = shown > 1 ? pictures / static_cast<float>(shown) * 1.2F : pictures;
    for (int i = 0; i < shown; ++i) {
        const float x = 20 + pictures / 2 + (static_cast<float>(i) - static_cast<float>(shown - 1) / 2) * each * 0.8F;
        addSymbolPicture(engine, cell, slot, set.symbols[static_cast<std::size_t>(i)], TOP_LEFT,
                         {x, -top - 60 - pictures / 2}, std::min(each, pictures));
    }
    const float rowHeight =
        std::min(44.0F, (size.y - 80) / static_cast<float>(std::max<std::size_t>(1, set.pays.size())));
    float y = -top - 60 - pictures / 2 + static_cast<float>(set.pays.size() - 1) * rowHeight / 2;
    for (const auto& [matches, pay] : set.pays) {
        addLine(engine, cell, std::to_string(matches) + " x   " + theme::formatPlayMoney(pay), TOP_LEFT,
                {size.x * 0.74F, y}, {size.x * 0.5F, rowHeight}, PAY_SIZE, SCREEN_TEXT);
        y -= rowHeight;
    }
}

void buildLinePays(engine::Engine& engine, engine::SceneObject& holder, engine::Vec2 size, const core::Slot& slot,
                   const PaytablePage& page) {
    const std::vector<std::string> note =
        wrapWords("PAYS FOR 1 CREDIT BET PER LINE, LEFT TO RIGHT FROM THE FIRST REEL", size.x, NOTE_SIZE);
    const float NOTE_BAND = 10 + 40 * static_cast<float>(note.size());
    for (std::size_t i = 0; i < note.size(); ++i) {
        addLine(engine, holder, note[i], TOP, {0, -20 - 40 * static_cast<float>(i)}, {size.x, 40}, NOTE_SIZE,
                SCREEN_TEXT);
    }
    engine::SceneObject& area =
        addUIObject(engine, holder, "Sets", {0.5F, 0}, {0, (size.y - NOTE_BAND) / 2}, {size.x, size.y - NOTE_BAND});
    const engine::Vec2 areaSize{size.x, size.y - NOTE_BAND};
    const Grid grid = gridFor(areaSize, static_cast<int>(page.sets.size()), 3, 2);
    for (std::size_t i = 0; i < page.sets.size(); ++i) {
        engine::SceneObject& cell = addCell(engine, area, grid, static_cast<int>(i));
        buildSetCell(engine, cell, grid.cell, slot, page.sets[i]);
    }
}

// One row of the special symbols: pictures on the left, a name and the lines that explain it on the right.
struct SpecialRow {
    std::vector<int> symbols;
    std::string name;
    std::string text;
};

void buildSpecialRow(engine::Engine& engine, engine::SceneObject& cell, engine::Vec2 size, const core::Slot& slot,
                     const SpecialRow& row) {
    const float picture = std::min(size.y - 30, 150.0F);
    const int shown = std::min<int>(3, static_cast<int>(row.symbols.size()));
    // A chain's pieces stand one above the other, as they land on a reel.
    const float piece = shown > 1 ? picture / static_cast<float>(shown) : picture;
    for (int i = 0; i < shown; ++i) {
        addSymbolPicture(
            engine, cell, slot, row.symbols[static_cast<std::size_t>(i)], TOP_LEFT,
            {30 + picture / 2, -size.y / 2 + (static_cast<float>(shown - 1) / 2 - static_cast<float>(i)) * piece},
            piece);
    }
    const float left = picture + 60;
    const float width = size.x - left - 20;
    std::vector<std::string> lines = wrapWords(row.text, width, NOTE_SIZE + 2);
    const float lineHeight = 36;
    const float textTop = size.y / 2 - (static_cast<float>(lines.size()) * lineHeight + 44) / 2;
    addLine(engine, cell, row.name, TOP_LEFT, {left + width / 2, -textTop - 22}, {width, 44}, NAME_SIZE, SCREEN_GOLD,
            false);
    float y = -textTop - 44 - lineHeight / 2;
    for (const std::string& line : lines) {
        addLine(engine, cell, line, TOP_LEFT, {left + width / 2, y}, {width, lineHeight}, NOTE_SIZE + 2, SCREEN_TEXT,
                false);
        y -= lineHeight;
    }
}

std::string paysText(const PaytableSet& set) {
    std::string text;
    for (const auto& [matches, pay] : set.pays) {
        if (!text.empty()) text += ",  ";
        text += std::to_string(matches) + " PAY " + theme::formatPlayMoney(pay);
    }
    return text.empty() ? "NO PAY OF ITS OWN" : text;
}

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " AND " : ", ";
        text += engine::toUpperCase(names[i]);
    }
    return text;
}

std::vector<SpecialRow> specialRows(const PaytablePage& page) {
    std::vector<SpecialRow> rows;
    for (const theme::PaytableWild& wild : page.wilds) {
        rows.push_back({{wild.symbol},
                        "WILD",
                        wild.substitutesFor.empty() ? "STANDS IN FOR NO LINE SET"
                                                    : "STANDS IN FOR " + listed(wild.substitutesFor) +
                                                          " ON A LINE; IT DOES NOT MULTIPLY THE PAY"});
    }
    for (const PaytableSet& set : page.sets) {
        rows.push_back({set.symbols, engine::toUpperCase(set.name) + " (SCATTER)",
                        "PAYS ANYWHERE ON THE REELS, x BET PER LINE: " + paysText(set)});
    }
    for (const theme::PaytableChain& chain : page.chains) {
        rows.push_back({chain.pieces, engine::toUpperCase(chain.name) + " (CHAIN)",
                        "TOP, MIDDLE AND BOTTOM TOGETHER ON ONE REEL COMPLETE IT; IT HAS NO PAY OF ITS OWN"});
    }
    return rows;
}

void buildSpecials(engine::Engine& engine, engine::SceneObject& holder, engine::Vec2 size, const core::Slot& slot,
                   const PaytablePage& page) {
    const std::vector<SpecialRow> rows = specialRows(page);
    const Grid grid = gridFor(size, static_cast<int>(rows.size()), 1, 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::SceneObject& cell = addCell(engine, holder, grid, static_cast<int>(i));
        buildSpecialRow(engine, cell, grid.cell, slot, rows[i]);
    }
}

void buildJackpots(engine::Engine& engine, engine::SceneObject& holder, engine::Vec2 size, const core::Slot& slot,
                   const PaytablePage& page) {
    std::vector<SpecialRow> rows;
    for (const theme::PaytableJackpot& pot : page.jackpots) {
        rows.push_back({{page.jackpotSymbol}, pot.rule, "WINS THIS POT, NOW " + theme::formatPlayMoney(pot.amount)});
    }
    rows.push_back({{}, "ON FEWER LINES", "THE SAME SYMBOLS PAY THEIR SCATTER PAYS INSTEAD OF A POT"});
    const Grid grid = gridFor(size, static_cast<int>(rows.size()), 1, 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::SceneObject& cell = addCell(engine, holder, grid, static_cast<int>(i));
        buildSpecialRow(engine, cell, grid.cell, slot, rows[i]);
    }
}

// One payline's diagram: its number in its colour above a grid of the reels' rows, the line's places filled in.
void buildLineCell(engine::Engine& engine, engine::SceneObject& cell, engine::Vec2 size, const PaytablePage& page,
                   const theme::PaytableLine& line) {
    const engine::Color color = core::paylineColor(static_cast<std::size_t>(line.index));
    addLine(engine, cell, "LINE " + std::to_string(line.index + 1), TOP, {0, -28}, {size.x, 44}, NAME_SIZE, color);
    const int reels = std::max(1, page.reelCount);
    const int rows = std::max(1, page.rowCount);
    constexpr float GAP = 5;
    const float place = std::min((size.x - 40) / static_cast<float>(reels), (size.y - 80) / static_cast<float>(rows));
    const float left = (size.x - place * static_cast<float>(reels)) / 2;
    const float top = 60 + (size.y - 70 - place * static_cast<float>(rows)) / 2;
    for (int reel = 0; reel < reels; ++reel) {
        for (int row = 0; row < rows; ++row) {
            const bool onLine = static_cast<std::size_t>(reel) < line.rows.size() &&
                                line.rows[static_cast<std::size_t>(reel)] == page.firstRow + row;
            engine::Image& spot = addPicture(
                engine, cell, "Place", TOP_LEFT,
                {left + (static_cast<float>(reel) + 0.5F) * place, -top - (static_cast<float>(row) + 0.5F) * place},
                {place - GAP, place - GAP}, nullptr);
            spot.color = onLine ? color : OFF_LINE_COLOR;
            spot.raycastTarget = false;
        }
    }
}

void buildPaylines(engine::Engine& engine, engine::SceneObject& holder, engine::Vec2 size, const PaytablePage& page) {
    const Grid grid = gridFor(size, static_cast<int>(page.lines.size()), 5, 2);
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
        engine::SceneObject& cell = addCell(engine, holder, grid, static_cast<int>(i));
        buildLineCell(engine, cell, grid.cell, page, page.lines[i]);
    }
}

}  // namespace

void PaytableScreen::prepare() {
    shown_ = machine ? machine() : nullptr;
    pages_.clear();
    if (shown_ == nullptr) return;
    theme::PaytableOptions options;
    if (jackpots) options.jackpots = jackpots();
    pages_ = theme::buildPaytablePages(*shown_, options);
}

std::string PaytableScreen::pageTitle(int page) const { return pages_[static_cast<std::size_t>(page)].title; }

void PaytableScreen::buildPage(engine::SceneObject& holder, engine::Vec2 size, int page) {
    const PaytablePage& shown = pages_[static_cast<std::size_t>(page)];
    switch (shown.kind) {
        case PaytablePageKind::linePays:
            buildLinePays(engine(), holder, size, *shown_, shown);
            break;
        case PaytablePageKind::specials:
            buildSpecials(engine(), holder, size, *shown_, shown);
            break;
        case PaytablePageKind::jackpots:
            buildJackpots(engine(), holder, size, *shown_, shown);
            break;
        case PaytablePageKind::paylines:
            buildPaylines(engine(), holder, size, shown);
            break;
    }
}

void PaytableScreen::noteOpened() {
    OnPaytableOpened.raise(shown_ != nullptr ? shown_->object().name() : "", pageCount());
}

void PaytableScreen::notePageShown(int page) {
    if (page < pageCount())
        OnPaytablePageShown.raise(page, pageTitle(page), theme::setNamesOn(pages_[static_cast<std::size_t>(page)]));
}

PaytableScreen& addPaytableScreen(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                                  engine::Button& infoButton) {
    engine::SceneObject& root = engine.createObject("PaytableScreen", &canvas);
    root.setActive(false);
    auto& screen = root.addComponent<PaytableScreen>();
    screen.buildFrame(engine, "the paytable");
    infoButton.onClick.add([&screen] { screen.open(); });
    controls.add("paytable", infoButton);
    controls.add("paytablenext", *screen.nextButton());
    controls.add("paytableprev", *screen.previousButton());
    return screen;
}

}  // namespace sandcove
