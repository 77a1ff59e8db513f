#include "theme/slot_manager.h"

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/single_instance.h"

namespace theme {
namespace {

// The machine's controller: on the root of the tree, or the first one below it, depth first. Active or not, so
// that it also answers for a template, whose objects are never active.
core::Slot* findSlot(const engine::SceneObject& root) {
    if (auto* slot = root.getComponent<core::Slot>()) return slot;
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        if (core::Slot* slot = findSlot(root.child(i))) return slot;
    }
    return nullptr;
}

}  // namespace

SlotManager& SlotManager::instance() {
    if (SlotManager* found = engine::SingleInstance<SlotManager>::get()) return *found;
    engine::Engine& engine = *engine::Engine::current();
    SlotManager& made = engine.createObject(OBJECT_NAME).addComponent<SlotManager>();
    // The look-up caches the shell just made, the first one of the scenes now.
    engine::SingleInstance<SlotManager>::get();
    return made;
}

void SlotManager::onCreated() {
    engine::Settings& settings = engine().settings();
    if (loadCredits) credits = settings.getInt(CREDITS_KEY, credits);
    if (engine::SceneObject* found = engine().findObject(TITLE_NAME)) title = {found, found->lifetime()};
    engine::logInfo("slot " + object().name());
}

void SlotManager::onAppPaused() { storeLiveCredits(); }

void SlotManager::onQuitting() {
    storeLiveCredits();
    engine::SingleInstance<SlotManager>::forget();
}

bool SlotManager::loadSlot(const std::string& name) {
    if (const core::Slot* running = slot.get()) {
        engine::logError("SlotManager.loadSlot: " + running->object().name() + " is loaded; " + name +
                         " is not loaded beside it");
        return false;
    }
    const engine::SceneObject* original = engine().resources().findTemplate(name);
    if (original == nullptr) {
        engine::logError("SlotManager.loadSlot: no object template named " + name);
        return false;
    }
    if (findSlot(*original) == nullptr) {
        engine::logError("SlotManager.loadSlot: the template " + name + " holds no Slot");
        return false;
    }
    engine::SceneObject& copy = engine().instantiate(*original);
    core::Slot* machine = findSlot(copy);
    loaded_ = {&copy, copy.lifetime()};
    slot = {machine, machine->lifetime()};
    if (auto* purse = machine->getComponent<core::SlotCredits>()) purse->setCredits(credits);
    return true;
}

int SlotManager::liveCredits() const {
    const core::Slot* machine = slot.get();
    const auto* purse = machine != nullptr ? machine->getComponent<core::SlotCredits>() : nullptr;
    return purse != nullptr ? purse->totalCredits() : credits;
}

void SlotManager::storeLiveCredits() {
    credits = liveCredits();
    saveCredits();
}

bool SlotManager::spinUnderWay() const {
    const core::Slot* machine = slot.get();
    return machine != nullptr &&
           (machine->state == core::SlotState::spinning || machine->state == core::SlotState::snapping);
}

bool SlotManager::unloadSlot() {
    core::Slot* machine = slot.get();
    if (machine == nullptr) return false;
    // Taken away while the reels turn, the machine would keep the stake and never pay the spin's result.
    if (spinUnderWay()) {
        engine::logError("SlotManager.unloadSlot: the reels of " + machine->object().name() +
                         " are turning; it stays loaded until the spin is paid");
        return false;
    }
    storeLiveCredits();
    engine::SceneObject* copy = loaded_.get();
    engine().destroy(copy != nullptr ? *copy : machine->object());
    slot.reset();
    loaded_.reset();
    return true;
}

void SlotManager::saveCredits() {
    engine::Settings& settings = engine().settings();
    settings.setInt(CREDITS_KEY, credits);
    if (auto saved = settings.save(); !saved)
        engine::logError("SlotManager.saveCredits: the settings were not written out: " + saved.error().message);
}

void SlotManager::onGui() {
    engine::Gui& gui = engine().gui();
    gui.skin = skin;
    if (slot.get() == nullptr) return drawMenu(gui);
    drawExit(gui);
}

void SlotManager::drawMenu(engine::Gui& gui) {
    // Every row is drawn whatever is pressed; the first entry pressed is loaded after them, so the pass stays
    // balanced whatever loading does and a second press in the same pass loads nothing beside it.
    // The rectangles are whole pixels, as integer divisions of the screen size give them.
    const int width = static_cast<int>(gui.screenWidth());
    const int height = static_cast<int>(gui.screenHeight());
    engine::GuiRect row{static_cast<float>(width / 4), static_cast<float>(height / 3), static_cast<float>(width / 2),
                        static_cast<float>(height / 2)};
    // Upright, the screen has no width for three: the machines stand in a column, one to a row.
    const std::size_t perRow = engine().screen().orientation() == engine::Orientation::portrait ? 1 : MENU_ROW_SIZE;
    const MenuEntry* pressed = nullptr;
    for (std::size_t first = 0; first < MENU_SIZE; first += perRow) {
        const MenuEntry* pressedInRow = drawMenuRow(gui, row, first, perRow);
        if (pressed == nullptr) pressed = pressedInRow;
        row.y += MENU_ROW_SPACING;
    }
    if (pressed == nullptr) return;
    setTitleActive(false);
    // A machine that does not load leaves the menu as it was, under its title.
    if (!loadSlot(pressed->templateName)) setTitleActive(true);
}

const SlotManager::MenuEntry* SlotManager::drawMenuRow(engine::Gui& gui, engine::GuiRect area, std::size_t first,
                                                       std::size_t count) {
    const MenuEntry* pressed = nullptr;
    gui.beginArea(area);
    gui.beginHorizontal(gui.skin.box);
    for (std::size_t i = first; i < first + count && i < MENU_SIZE; ++i) {
        if (gui.layoutButton(menu[i].label) && pressed == nullptr) pressed = &menu[i];
    }
    gui.endHorizontal();
    gui.endArea();
    return pressed;
}

void SlotManager::drawExit(engine::Gui& gui) {
    // Offered once the spin under way is paid.
    if (spinUnderWay()) return;
    if (gui.button({50, 25, 100, 50}, EXIT_LABEL) && unloadSlot()) setTitleActive(true);
}

void SlotManager::setTitleActive(bool active) const {
    if (engine::SceneObject* shown = title.get()) shown->setActive(active);
}

}  // namespace theme
