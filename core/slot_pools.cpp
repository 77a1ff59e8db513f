// The symbol and winbox pools of Slot.
//
// Built once when the machine is created, so that spinning reels and the win
// display only move objects between lists and parents and switch them on or
// off: idle copies wait inactive under "_SymbolPool" and "_SymbolWinboxPool",
// and every list hands out the copy that came back first.
//
// Disabling the machine releases both pools and enabling it builds them anew.
// A reel still finishing its step in between finds a released pool that keeps
// nothing: what it hands back is destroyed, what it asks for is copied afresh.
#include <algorithm>
#include <string>

#include "core/slot.h"
#include "core/slot_symbol.h"
#include "engine/draw/renderer.h"
#include "engine/loop/engine.h"

namespace core {

void Slot::scaleByMachine(engine::SceneObject& copy) const {
    copy.transform().setLocalScale(
        engine::Vec3::scale(copy.transform().localScale(), object().transform().localScale()));
}

namespace {

// A child is drawn after its parent at the same layer, order and depth; a symbol's background goes one order
// lower, so that it lies beneath the symbol.
void drawBeneath(engine::SceneObject& background, const engine::SceneObject& symbol) {
    auto* below = background.getComponent<engine::Renderer>();
    const auto* above = symbol.getComponent<engine::Renderer>();
    if (below == nullptr || above == nullptr) return;
    below->sortingLayerName = above->sortingLayerName;
    below->sortingOrder = above->sortingOrder - 1;
}

}  // namespace

engine::SceneObject& Slot::makeSymbolCopy(int symbolIndex, engine::SceneObject* parent) {
    auto index = static_cast<std::size_t>(symbolIndex);
    engine::SceneObject& copy = engine().instantiate(*symbolTemplates[index]);
    auto* symbol = copy.getComponent<SlotSymbol>();
    if (symbol == nullptr) symbol = &copy.addComponent<SlotSymbol>();
    symbol->symbolIndex = symbolIndex;
    copy.setActive(false);
    copy.setParent(parent, engine::KeepWorld::yes);
    scaleByMachine(copy);
    if (index < symbolBgTemplates.size() && symbolBgTemplates[index] != nullptr) {
        engine::SceneObject& background = engine().instantiate(*symbolBgTemplates[index]);
        background.setParent(&copy, engine::KeepWorld::yes);
        scaleByMachine(background);
        drawBeneath(background, copy);
    }
    return copy;
}

engine::SceneObject& Slot::makeWinboxCopy(int symbolIndex, engine::SceneObject* parent) {
    engine::SceneObject& copy = engine().instantiate(*winboxTemplates[static_cast<std::size_t>(symbolIndex)]);
    copy.setActive(false);
    copy.setParent(parent, engine::KeepWorld::yes);
    scaleByMachine(copy);
    return copy;
}

void Slot::createGlobalSymbolPool() {
    poolContainer = &engine().createObject("_SymbolPool", &object());
    pool.assign(symbolTemplates.size(), nullptr);
    int copies = numberOfReels * reelHeight;
    for (std::size_t i = 0; i < symbolTemplates.size(); ++i) {
        pool[i] = std::make_shared<PoolList>();
        pool[i]->reserve(static_cast<std::size_t>(std::max(copies, 0)) + 1);
        for (int n = 0; n < copies; ++n) {
            if (symbolTemplates[i] == nullptr) {
                logConfigError(SlotErrors::MISSING_SYMBOL);
                return;
            }
            pool[i]->push_back(&makeSymbolCopy(static_cast<int>(i), poolContainer));
        }
    }
}

void Slot::createGlobalWinboxPool() {
    poolWinboxContainer = &engine().createObject("_SymbolWinboxPool", &object());
    poolWinbox.assign(winboxTemplates.size(), nullptr);
    std::size_t longestPays = 0;
    for (const PaysWrapper& pays : setPays) longestPays = std::max(longestPays, pays.pays.size());
    for (std::size_t i = 0; i < winboxTemplates.size(); ++i) {
        // Neighbouring symbols with one winbox template share one list of copies.
        if (i >= 1 && winboxTemplates[i] != nullptr && winboxTemplates[i] == winboxTemplates[i - 1]) {
            poolWinbox[i] = poolWinbox[i - 1];
            continue;
        }
        poolWinbox[i] = std::make_shared<PoolList>();
        if (winboxTemplates[i] == nullptr) continue;
        poolWinbox[i]->reserve(longestPays + 1);
        for (std::size_t n = 0; n < longestPays; ++n) {
            poolWinbox[i]->push_back(&makeWinboxCopy(static_cast<int>(i), poolWinboxContainer));
        }
    }
}

engine::SceneObject* Slot::takeFirst(PoolList& list) {
    engine::SceneObject* taken = list.front();
    list.erase(list.begin());
    taken->setParent(nullptr, engine::KeepWorld::yes);
    taken->setActive(true);
    return taken;
}

engine::SceneObject* Slot::getSymbolFromPool(int symbolIndex) {
    if (symbolIndex < 0 || static_cast<std::size_t>(symbolIndex) >= pool.size() || pool[symbolIndex] == nullptr ||
        symbolTemplates[static_cast<std::size_t>(symbolIndex)] == nullptr) {
        logConfigError(SlotErrors::MISSING_SYMBOL);
        return nullptr;
    }
    PoolList& list = *pool[static_cast<std::size_t>(symbolIndex)];
    if (list.empty()) {
        log("The pool of symbol " + std::to_string(symbolIndex) + " ran dry; making one more copy");
        list.push_back(&makeSymbolCopy(symbolIndex, poolContainer));
    }
    return takeFirst(list);
}

void Slot::returnSymbolToPool(engine::SceneObject* symbol) {
    OnSymbolReturningToPool.raise(symbol);
    if (poolContainer == nullptr) {
        engine().destroy(*symbol);
        return;
    }
    auto* info = symbol->getComponent<SlotSymbol>();
    auto index = static_cast<std::size_t>(info != nullptr ? info->symbolIndex : -1);
    if (index < pool.size() && pool[index] != nullptr) pool[index]->push_back(symbol);
    symbol->setParent(poolContainer, engine::KeepWorld::yes);
    symbol->setActive(false);
}

engine::SceneObject* Slot::getWinboxFromPool(int symbolIndex) {
    auto index = static_cast<std::size_t>(symbolIndex);
    if (symbolIndex < 0 || index >= poolWinbox.size() || poolWinbox[index] == nullptr ||
        winboxTemplates[index] == nullptr) {
        return nullptr;
    }
    PoolList& list = *poolWinbox[index];
    if (list.empty()) {
        log("The winbox pool of symbol " + std::to_string(symbolIndex) + " ran dry; making one more copy");
        list.push_back(&makeWinboxCopy(symbolIndex, poolWinboxContainer));
    }
    return takeFirst(list);
}

void Slot::returnWinboxToPool(engine::SceneObject* winbox, int /*symbolIndex*/) {
    if (poolWinboxContainer == nullptr) {
        engine().destroy(*winbox);
        return;
    }
    // The list follows the symbol object the winbox is attached to.
    engine::SceneObject* parent = winbox->parent();
    auto* symbol = parent != nullptr ? parent->getComponent<SlotSymbol>() : nullptr;
    if (symbol != nullptr) {
        auto index = static_cast<std::size_t>(symbol->symbolIndex);
        if (index < poolWinbox.size() && poolWinbox[index] != nullptr) poolWinbox[index]->push_back(winbox);
    }
    winbox->setParent(poolWinboxContainer, engine::KeepWorld::yes);
    winbox->transform().setPosition({0, 1000, 0});
    winbox->setActive(false);
}

void Slot::releasePool(std::vector<std::shared_ptr<PoolList>>& lists, engine::SceneObject*& container) {
    if (!usePool) return;
    for (const auto& list : lists) {
        if (list == nullptr) continue;
        for (engine::SceneObject* idle : *list) engine().destroy(*idle);
        list->clear();
    }
    if (container != nullptr) engine().destroy(*container);
    container = nullptr;
}

void Slot::releaseGlobalSymbolPool() { releasePool(pool, poolContainer); }

void Slot::releaseGlobalWinboxPool() { releasePool(poolWinbox, poolWinboxContainer); }

}  // namespace core
