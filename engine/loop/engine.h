// The engine: the loaded scenes, the resources, the frame loop and the
// services components reach through it (time, routines, delayed calls,
// tweens, triggers, stored settings, web requests, picture decoding, the immediate-mode GUI,
// the screen's size and orientation).
//
// One frame, in this order:
//   1. time advances by the clock's step;
//   2. components that are active and enabled and have not started get onStarted;
//   3. 2D triggers are tested and report the overlaps that began;
//   4. onUpdate of every active and enabled component;
//   5. delayed calls that are due run;
//   6. web requests are polled, and those that are over finish; so are picture decodes;
//   7. routines whose wait is over resume;
//   8. tweens advance, and completed ones call back;
//   9. a GUI pass (gui.h) holds onGui of every active and enabled component;
//  10. destruction asked for during the frame is carried out;
//  11. a background scene load asked for in an earlier frame completes;
//  12. the stored settings are written out if they changed a while ago;
//  13. after a quit signal (quit_signals.h), the quit path runs.
// Components are visited depth first, scene by scene (the scene of persistent
// objects last), and on one object in the order they were added. Objects
// created during a frame take part from the next frame on.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui.h"
#include "engine/loop/app_event.h"
#include "engine/loop/clock.h"
#include "engine/loop/delayed_calls.h"
#include "engine/loop/event.h"
#include "engine/loop/routine.h"
#include "engine/loop/screen.h"
#include "engine/net/picture_decode.h"
#include "engine/net/web_requests.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/trigger2d.h"
#include "engine/store/settings.h"
#include "engine/tween/tween_runner.h"

namespace engine {

// Builds the objects of one scene.
using SceneBuilder = std::function<void(Engine&)>;

// A scene load under way; done once the new scene has replaced the old one.
class SceneLoad {
public:
    explicit SceneLoad(int index) : index_(index) {}
    int index() const { return index_; }
    bool isDone() const { return done_; }
    // False when no scene was registered under the index.
    bool succeeded() const { return succeeded_; }

private:
    friend class Engine;
    int index_;
    bool done_ = false;
    bool succeeded_ = false;
};

class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<FixedStepClock>(),
                    std::unique_ptr<Settings> settings = std::make_unique<Settings>());
    // Destroys every object (their disabled and destroyed hooks run), cancels the web requests and the picture
    // decodes still under way and writes the settings out.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine created last that is still alive, for class-wide look-ups.
    static Engine* current();

    // --- objects
    // Creates an active object, a root of the active scene or a child of parent.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies an object tree (a template or a live object) with the configured
    // fields of its components, under parent or as a root of the active scene;
    // the copy's created and enabled hooks run at once.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Destroys the object and everything below it at the end of the frame.
    void destroy(SceneObject& object);
    // Removes the component at the end of the frame.
    void destroy(Component& component);

    // --- look-ups over the active objects of the loaded scenes
    SceneObject* findObject(std::string_view name) const;
    // The first active and enabled component of class T, depth first. T may be an interface that a component
    // implements beside Component.
    template <typename T>
    T* findFirst() const;
    // Every active and enabled component of class T, depth first.
    template <typename T>
    std::vector<T*> findAll() const;
    // The same into a list the caller keeps, cleared first: a per-frame look-up that allocates nothing once warm.
    template <typename T>
    void findAll(std::vector<T*>& out) const;

    // --- scenes
    void registerScene(int index, SceneBuilder builder);
    // Replaces the loaded scene at once (objects kept across loads stay).
    bool loadScene(int index);
    // Starts loading a scene; it replaces the current one at the end of the next frame.
    std::shared_ptr<const SceneLoad> loadSceneInBackground(int index);
    // The index of the active scene, or Scene::UNTITLED_INDEX before any load.
    int activeSceneIndex() const { return activeScene_->index(); }
    Scene& activeScene() const { return *activeScene_; }

    // --- frame loop
    void runFrame();
    void runFrames(long long count);
    const FrameTime& time() const { return time_; }
    bool insideFrame() const { return insideFrame_; }

    // --- app events, forwarded to every active and enabled component
    // Pause and focus reach the components only when they change: a second pause, or a resume without a pause,
    // does nothing. Pausing writes the settings out. Each returns whether it changed anything.
    bool setPaused(bool paused);
    bool setFocused(bool focused);
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }
    // Carries out one app event: pause, resume and focus as above; low memory writes the settings out now, for an
    // app the system may end without warning; quitting quits. Returns whether anything changed.
    bool deliver(AppEvent event);
    // Ends the game as an app is ended: focus is lost and the app paused first (where it is not already), so every
    // component that stores its state on those stores it; then onQuitting, the settings are written out and the
    // loop is asked to stop. Later calls do nothing.
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // Raised after each app event that changed something, once its components had it.
    Event<AppEvent> onAppEvent;

    // --- services
    Resources& resources() { return resources_; }
    Settings& settings() { return *settings_; }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    TweenRunner& tweens() { return tweens_; }
    TriggerSystem& triggers() { return triggers_; }
    WebRequests& web() { return web_; }
    PictureDecoder& pictures() { return pictures_; }
    Gui& gui() { return gui_; }
    // The output's size and orientation; the GUI's screen follows its size.
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

private:
    friend class SceneObject;
    friend class Component;

    void makePersistent(SceneObject& object);
    // Puts a new object tree under parent, or among the roots of the active scene, and activates it.
    SceneObject& place(std::unique_ptr<SceneObject> object, SceneObject* parent);
    std::unique_ptr<SceneObject> copyTree(const SceneObject& original, CopyMap& copies);
    void collectComponents();
    template <typename Visit>
    void forEachLoadedObject(Visit&& visit) const;
    template <typename Each>
    void forEachLiveComponent(Each&& each);
    void markDestroyPending(SceneObject& object);
    void processDestruction();
    void destroyNow(SceneObject& object);
    void tearDown(SceneObject& object);
    void tearDown(Component& component);
    void unloadScene(Scene& scene);
    void completeBackgroundLoad();
    std::vector<Scene*> loadedScenes() const;
    void saveSettings();

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Settings> settings_;
    FrameTime time_;
    Resources resources_;
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    TweenRunner tweens_;
    TriggerSystem triggers_;
    WebRequests web_;
    PictureDecoder pictures_;
    Gui gui_;
    Screen screen_;

    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> scene_;
    Scene* activeScene_;
    std::map<int, SceneBuilder> builders_;
    std::shared_ptr<SceneLoad> pendingLoad_;
    long long pendingLoadFrame_ = 0;

    std::vector<Component*> frameComponents_;
    std::vector<WeakRef<SceneObject>> objectsToDestroy_;
    std::vector<WeakRef<Component>> componentsToDestroy_;
    bool insideFrame_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool focused_ = true;
    Engine* previousCurrent_;
};

template <typename Visit>
void Engine::forEachLoadedObject(Visit&& visit) const {
    // Depth first, parents before children; returns early when visit says so.
    auto walk = [&visit](auto& self, SceneObject& object) -> bool {
        if (!object.activeInHierarchy()) return true;
        if (!visit(object)) return false;
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            if (!self(self, object.child(i))) return false;
        }
        return true;
    };
    for (Scene* scene : {scene_.get(), persistentScene_.get()}) {
        if (scene == nullptr) continue;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            if (!walk(walk, scene->root(i))) return;
        }
    }
}

template <typename T>
T* Engine::findFirst() const {
    T* found = nullptr;
    forEachLoadedObject([&found](SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            auto* match = dynamic_cast<T*>(&object.component(i));
            if (match != nullptr && object.component(i).enabled()) {
                found = match;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <typename T>
std::vector<T*> Engine::findAll() const {
    std::vector<T*> found;
    findAll(found);
    return found;
}

template <typename T>
void Engine::findAll(std::vector<T*>& out) const {
    out.clear();
    forEachLoadedObject([&out](SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            auto* match = dynamic_cast<T*>(&object.component(i));
            if (match != nullptr && object.component(i).enabled()) out.push_back(match);
        }
        return true;
    });
}

}  // namespace engine
