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

void SlotManager::onQuitting() { engine::SingleInstance<SlotManager>::forget(); }

void SlotManager::loadSlot(const std::string& name) {
    const engine::SceneObject* original = engine().resources().findTemplate(name);
    if (original == nullptr) return engine::logError("SlotManager.loadSlot: no object template named " + name);
    if (findSlot(*original) == nullptr)
        return engine::logError("SlotManager.loadSlot: the template " + name + " holds no Slot");
    engine::SceneObject& copy = engine().instantiate(*original);
    core::Slot* machine = findSlot(copy);
    loaded_ = {&copy, copy.lifetime()};
    slot = {machine, machine->lifetime()};
    if (auto* purse = machine->getComponent<core::SlotCredits>()) purse->setCredits(credits);
}

void SlotManager::unloadSlot() {
    core::Slot* machine = slot.get();
    if (machine == nullptr) return;
    if (auto* purse = machine->getComponent<core::SlotCredits>()) credits = purse->credits;
    saveCredits();
    engine::SceneObject* copy = loaded_.get();
    engine().destroy(copy != nullptr ? *copy : machine->object());
    slot.reset();
    loaded_.reset();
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
    // The rectangles are whole pixels, as integer divisions of the screen size give them.
    const int width = static_cast<int>(gui.screenWidth());
    const int height = static_cast<int>(gui.screenHeight());
    const engine::GuiRect firstRow{static_cast<float>(width / 4), static_cast<float>(height / 3),
                                   static_cast<float>(width / 2), static_cast<float>(height / 2)};
    engine::GuiRect secondRow = firstRow;
    secondRow.y += 50;
    drawMenuRow(gui, firstRow, 0);
    drawMenuRow(gui, secondRow, MENU_ROW_SIZE);
}

void SlotManager::drawMenuRow(engine::Gui& gui, engine::GuiRect area, std::size_t first) {
    // The entry pressed is loaded after the row is closed, so the pass stays balanced whatever loading does.
    const MenuEntry* pressed = nullptr;
    gui.beginArea(area);
    gui.beginHorizontal(gui.skin.box);
    for (std::size_t i = first; i < first + MENU_ROW_SIZE; ++i) {
        if (gui.layoutButton(menu[i].label)) pressed = &menu[i];
    }
    gui.endHorizontal();
    gui.endArea();
    if (pressed == nullptr) return;
    setTitleActive(false);
    loadSlot(pressed->templateName);
}

void SlotManager::drawExit(engine::Gui& gui) {
    if (!gui.button({50, 25, 100, 50}, EXIT_LABEL)) return;
    unloadSlot();
    setTitleActive(true);
}

void SlotManager::setTitleActive(bool active) const {
    if (engine::SceneObject* shown = title.get()) shown->setActive(active);
}

}  // namespace theme
