#include "theme/gui_mgr.h"

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/single_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace theme {

GUIMgr* GUIMgr::ins() { return engine::SingleInstance<GUIMgr>::get(); }

void GUIMgr::onCreated() { cacheGui(); }

void GUIMgr::onQuitting() { engine::SingleInstance<GUIMgr>::forget(); }

void GUIMgr::cacheGui() {
    // Starting empty lets the indexing run again without the old names counting as taken; entries
    // made by addChildren go too and must be added again.
    elements.clear();
    const engine::SceneObject& own = object();
    for (std::size_t i = 0; i < own.childCount(); ++i) {
        engine::SceneObject& child = own.child(i);
        // A name given twice ends the indexing: which of the two the name should reach cannot be told.
        if (!add(child.name(), child)) return;
    }
    engine::logInfo("GUI indexed " + std::to_string(elements.size()) + " items.");
}

void GUIMgr::addChildren(const engine::SceneObject& obj, const std::string& path) {
    for (std::size_t i = 0; i < obj.childCount(); ++i) {
        engine::SceneObject& child = obj.child(i);
        // With path "Panel" and a child "Close" the key is "Panel/Close", so equal child names
        // under different paths do not clash.
        if (!add(path + "/" + child.name(), child)) return;
    }
}

bool GUIMgr::add(const std::string& key, engine::SceneObject& element) {
    // try_emplace changes nothing when the key exists, so the first element keeps the name.
    auto [place, added] = elements.try_emplace(key, &element, element.lifetime());
    if (!added) engine::logInfo("key exists: " + key);
    return added;
}

engine::SceneObject* GUIMgr::getUI(const std::string& name) const {
    auto found = elements.find(name);
    if (found == elements.end()) {
        engine::logInfo("key not found = " + name);
        return nullptr;
    }
    // This can still be null, without a log line, when the element was indexed but has since been
    // destroyed.
    return found->second.get();
}

template <typename T>
T* GUIMgr::componentOf(const std::string& name) const {
    // A null result covers a missing element as well as one that lacks a T.
    engine::SceneObject* element = getUI(name);
    return element == nullptr ? nullptr : element->getComponent<T>();
}

engine::Text* GUIMgr::getText(const std::string& name) const { return componentOf<engine::Text>(name); }
engine::InputField* GUIMgr::getInputField(const std::string& name) const {
    return componentOf<engine::InputField>(name);
}
engine::Slider* GUIMgr::getSlider(const std::string& name) const { return componentOf<engine::Slider>(name); }
engine::Image* GUIMgr::getImage(const std::string& name) const { return componentOf<engine::Image>(name); }
engine::Button* GUIMgr::getButton(const std::string& name) const { return componentOf<engine::Button>(name); }

void GUIMgr::activatePanel(const std::string& panelName, float /*fadeInTime*/) {
    engine::SceneObject* panel = getUI(panelName);
    if (panel == nullptr) return;
    panel->setActive(true);
    panel->setAsLastSibling();
}

void GUIMgr::deactivatePanel(const std::string& panelName) {
    engine::SceneObject* panel = getUI(panelName);
    if (panel == nullptr) return;
    auto* group = panel->getComponent<engine::CanvasGroup>();
    if (group == nullptr) return engine::logError("deactivatePanel: " + panelName + " has no canvas group");
    group->interactable = false;
}

void GUIMgr::LoadSpinLuckyWheelScene() { engine().loadSceneInBackground(luckyWheelScene); }

}  // namespace theme
