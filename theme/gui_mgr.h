// GUIMgr: the registry of a group of interface elements of the slot scene.
//
// When it is created it indexes the direct children of its own object by
// name (grandchildren are not indexed), so that the scene's controls reach
// them by name; it shows panels, makes them unclickable and starts the switch
// to the lucky-wheel scene. Children added later are indexed only when
// cacheGui or addChildren runs again. Names are unique keys: when a name comes
// a second time, the log says "key exists: NAME" and indexing stops there, the
// elements before it kept. The registry does not own its elements; one that
// has been destroyed reads as none.
#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/weak_ref.h"

namespace engine {
class Button;
class Image;
class InputField;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace theme {

class GUIMgr : public engine::Component {
public:
    // The scene index of the lucky-wheel scene, set by the app, which assembles the scenes (left at -1 it loads
    // nothing, with a log line).
    int luckyWheelScene = -1;

    std::map<std::string, engine::WeakRef<engine::SceneObject>> elements;

    // The first active registry of the loaded scenes, cached until it is destroyed or the app quits; nullptr
    // when there is none.
    static GUIMgr* ins();

    // Indexes the direct children of the registry's object by name and logs how many.
    void cacheGui();
    // Indexes the direct children of obj under path + "/" + the child's name.
    void addChildren(const engine::SceneObject& obj, const std::string& path);

    // The element of that name; nullptr, with a log line, when there is none.
    engine::SceneObject* getUI(const std::string& name) const;
    engine::Text* getText(const std::string& name) const;
    engine::InputField* getInputField(const std::string& name) const;
    engine::Slider* getSlider(const std::string& name) const;
    engine::Image* getImage(const std::string& name) const;
    engine::Button* getButton(const std::string& name) const;

    // Activates the panel and draws it above its siblings. The panel shows at once: fadeInTime has no effect.
    void activatePanel(const std::string& panelName, float fadeInTime);
    // Makes the panel's controls stop taking input through its canvas group; the panel stays shown.
    void deactivatePanel(const std::string& panelName);
    // Starts loading the lucky-wheel scene, which replaces this one when it is loaded.
    void LoadSpinLuckyWheelScene();

protected:
    void onCreated() override;
    void onQuitting() override;

private:
    // Adds one element; false, with a log line, when the key is taken.
    bool add(const std::string& key, engine::SceneObject& element);

    template <typename T>
    T* componentOf(const std::string& name) const;
};

}  // namespace theme
