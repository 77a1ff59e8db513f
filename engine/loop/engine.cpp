#include "engine/loop/engine.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/loop/quit_signals.h"

namespace engine {
namespace {

// The newest engine; each one remembers its predecessor in previousCurrent_ and puts it back when
// destroyed as the current one.
Engine* currentEngine = nullptr;

}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock, std::unique_ptr<Settings> settings)
    : clock_(std::move(clock)),
      settings_(std::move(settings)),
      resources_(*this),
      routines_(time_),
      delayedCalls_(time_),
      persistentScene_(std::make_unique<Scene>(Scene::PERSISTENT_INDEX)),
      scene_(std::make_unique<Scene>(Scene::UNTITLED_INDEX)),
      activeScene_(scene_.get()),
      previousCurrent_(currentEngine) {
    currentEngine = this;
    gui_.setScreenSize(static_cast<float>(screen_.size().width), static_cast<float>(screen_.size().height));
    screen_.onResized.add([this](ScreenSize size) {
        gui_.setScreenSize(static_cast<float>(size.width), static_cast<float>(size.height));
    });
}

Engine::~Engine() {
    unloadScene(*scene_);
    unloadScene(*persistentScene_);
    web_.cancelEverything();
    pictures_.cancelEverything();
    resources_.clear();
    saveSettings();
    if (currentEngine == this) currentEngine = previousCurrent_;
}

Engine* Engine::current() { return currentEngine; }

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return place(std::make_unique<SceneObject>(*this, std::move(name)), parent);
}

// The reference is taken before ownership moves and stays good, since the object itself does not
// move. Activation comes last, so hooks run with the parent or scene already set.
SceneObject& Engine::place(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& placed = *object;
    if (parent != nullptr) {
        parent->adoptChild(std::move(object));
    } else {
        placed.setScene(activeScene_);
        activeScene_->roots_.push_back(std::move(object));
    }
    placed.transform_.markWorldStale();
    placed.refreshActivation();
    return placed;
}

std::unique_ptr<SceneObject> Engine::copyTree(const SceneObject& original, CopyMap& copies) {
    auto copy = std::make_unique<SceneObject>(*this, original.name());
    // Each original is recorded with its copy, so that instantiate can remap references across the
    // whole tree afterwards.
    copies.objects_.emplace_back(&original, copy.get());
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.setLocalPosition(original.transform_.localPosition());
    copy->transform_.setLocalRotation(original.transform_.localRotation());
    copy->transform_.setLocalScale(original.transform_.localScale());
    for (const auto& component : original.components_) {
        if (component->clone_ == nullptr) {
            logError(component->className() + " on '" + original.name() + "' cannot be copied; the copy lacks it");
            continue;
        }
        std::unique_ptr<Component> clone(component->clone_(*component));
        // Handed on so that the copy can itself be copied later.
        clone->clone_ = component->clone_;
        copies.components_.emplace_back(component.get(), clone.get());
        // Not yet in a scene: attaching runs no hooks.
        copy->attach(std::move(clone));
    }
    for (const auto& child : original.children_) copy->adoptChild(copyTree(*child, copies));
    return copy;
}

SceneObject& Engine::instantiate(const SceneObject& original, SceneObject* parent) {
    CopyMap copies;
    std::unique_ptr<SceneObject> root = copyTree(original, copies);
    // Remapping waits until the whole tree exists, because a component may refer to one copied
    // after it, and comes before place, so that no hook sees references that still point into the
    // original.
    for (const auto& [from, to] : copies.components_) to->remapReferences(copies);
    return place(std::move(root), parent);
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    if (object.isTemplate()) {
        logError("'" + object.name() + "' belongs to an object template; templates are removed through Resources");
        return;
    }
    markDestroyPending(object);
    // Only the top object is queued; everything below it is marked and goes with it.
    objectsToDestroy_.emplace_back(&object, object.lifetime());
}

void Engine::markDestroyPending(SceneObject& object) {
    // Nothing below a destroyed object updates again, even before it is gone.
    object.destroyPending_ = true;
    for (const auto& component : object.components_) component->destroyPending_ = true;
    for (const auto& child : object.children_) markDestroyPending(*child);
}

void Engine::destroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    componentsToDestroy_.push_back(makeWeakRef(&component));
}

SceneObject* Engine::findObject(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachLoadedObject([&](SceneObject& object) {
        if (object.name() != name) return true;
        found = &object;
        return false;
    });
    return found;
}

// A child is taken from its parent and becomes a root of the persistent scene, along with
// everything below it.
void Engine::makePersistent(SceneObject& object) {
    if (object.scene_ == persistentScene_.get()) return;
    if (object.scene_ == nullptr) {
        logError("'" + object.name() + "' belongs to an object template and cannot be kept across scene loads");
        return;
    }
    std::unique_ptr<SceneObject> self = object.detachFromOwner();
    self->setScene(persistentScene_.get());
    persistentScene_->roots_.push_back(std::move(self));
}

void Engine::registerScene(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }

bool Engine::loadScene(int index) {
    if (insideFrame_) {
        logError("loadScene cannot replace the scene during a frame; use loadSceneInBackground");
        return false;
    }
    // The builder is looked up before anything is torn down, so an unknown index leaves the
    // current scene in place.
    auto builder = builders_.find(index);
    if (builder == builders_.end()) {
        logError("No scene is registered under index " + std::to_string(index));
        return false;
    }
    processDestruction();
    unloadScene(*scene_);
    scene_ = std::make_unique<Scene>(index);
    activeScene_ = scene_.get();
    // The builder runs after activeScene_ is switched, because createObject puts new roots there.
    builder->second(*this);
    return true;
}

std::shared_ptr<const SceneLoad> Engine::loadSceneInBackground(int index) {
    // A newer request replaces the pending one, whose handle ends as done but not succeeded, so
    // nobody polls it forever.
    if (pendingLoad_ != nullptr) pendingLoad_->done_ = true;
    pendingLoad_ = std::make_shared<SceneLoad>(index);
    pendingLoadFrame_ = time_.frameCount;
    return pendingLoad_;
}

void Engine::completeBackgroundLoad() {
    // A load asked for during frame 5 is held back at the end of frame 5 and completes at the end
    // of frame 6.
    if (pendingLoad_ == nullptr || pendingLoadFrame_ >= time_.frameCount) return;
    // Moved out first, so that a load requested by the builder or a hook becomes a new pending one
    // and is not lost.
    std::shared_ptr<SceneLoad> load = std::move(pendingLoad_);
    // The list points at components the load is about to free, and loadScene refuses to run while
    // insideFrame_ is set.
    frameComponents_.clear();
    insideFrame_ = false;
    load->succeeded_ = loadScene(load->index());
    insideFrame_ = true;
    load->done_ = true;
}

void Engine::unloadScene(Scene& scene) {
    // The size is read anew each round, so roots that hooks add to this scene during the unload
    // are torn down as well.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) tearDown(*scene.roots_[i]);
    scene.roots_.clear();
}

void Engine::collectComponents() {
    frameComponents_.clear();
    forEachLoadedObject([this](SceneObject& object) {
        for (const auto& component : object.components_) frameComponents_.push_back(component.get());
        return true;
    });
}

void Engine::runFrame() {
    if (insideFrame_) {
        logError("runFrame was called from inside a frame; the nested call is ignored");
        return;
    }
    insideFrame_ = true;
    double step = clock_->advance();
    time_.frameCount += 1;
    time_.sinceStart += step;
    double gameStep = std::min(step, MAX_DELTA_TIME);
    time_.deltaTime = static_cast<float>(gameStep);
    time_.time += gameStep;

    collectComponents();
    auto live = [](const Component* component) {
        return !component->destroyPending_ && component->isActiveAndEnabled();
    };
    for (Component* component : frameComponents_) {
        if (!component->started_ && live(component)) {
            component->started_ = true;
            component->onStarted();
        }
    }
    triggers_.update();
    for (Component* component : frameComponents_) {
        if (component->started_ && live(component)) component->onUpdate();
    }
    delayedCalls_.runDue();
    web_.poll();
    pictures_.poll();
    routines_.resumeDue();
    tweens_.advance(time_.deltaTime);
    gui_.beginPass();
    for (Component* component : frameComponents_) {
        if (component->started_ && live(component)) component->onGui();
    }
    gui_.endPass();
    processDestruction();
    completeBackgroundLoad();
    settings_->pollAutosave(time_.sinceStart);
    insideFrame_ = false;
    if (receivedQuitSignal() != 0) quit();
}

void Engine::runFrames(long long count) {
    // A quit request lets the frame under way finish and stops the loop before the next one.
    for (long long i = 0; i < count && !quitRequested_; ++i) runFrame();
}

template <typename Each>
void Engine::forEachLiveComponent(Each&& each) {
    // A list of its own for each call: a hook may deliver another app event (a focus handler that pauses).
    std::vector<WeakRef<Component>> components;
    forEachLoadedObject([&components](SceneObject& object) {
        for (const auto& component : object.components_) components.push_back(makeWeakRef(component.get()));
        return true;
    });
    for (const WeakRef<Component>& reference : components) {
        Component* component = reference.get();
        if (component != nullptr && component->isActiveAndEnabled() && !component->destroyPending_) each(*component);
    }
}

bool Engine::setPaused(bool paused) {
    if (paused_ == paused) return false;
    paused_ = paused;
    forEachLiveComponent([paused](Component& component) {
        if (paused) {
            component.onAppPaused();
        } else {
            component.onAppResumed();
        }
    });
    if (paused) saveSettings();
    onAppEvent.raise(paused ? AppEvent::paused : AppEvent::resumed);
    return true;
}

bool Engine::setFocused(bool focused) {
    if (focused_ == focused) return false;
    focused_ = focused;
    forEachLiveComponent([focused](Component& component) {
        if (focused) {
            component.onFocusGained();
        } else {
            component.onFocusLost();
        }
    });
    onAppEvent.raise(focused ? AppEvent::focusGained : AppEvent::focusLost);
    return true;
}

bool Engine::deliver(AppEvent event) {
    switch (event) {
        case AppEvent::focusLost:
            return setFocused(false);
        case AppEvent::focusGained:
            return setFocused(true);
        case AppEvent::paused:
            return setPaused(true);
        case AppEvent::resumed:
            return setPaused(false);
        case AppEvent::lowMemory:
            saveSettings();
            onAppEvent.raise(AppEvent::lowMemory);
            return true;
        case AppEvent::quitting: {
            const bool first = !quitRequested_;
            quit();
            return first;
        }
    }
    return false;
}

void Engine::quit() {
    if (quitRequested_) return;
    // Set first: a hook that asks for the quit again finds it under way.
    quitRequested_ = true;
    setFocused(false);
    setPaused(true);
    forEachLiveComponent([](Component& component) { component.onQuitting(); });
    saveSettings();
    onAppEvent.raise(AppEvent::quitting);
}

void Engine::saveSettings() {
    if (Result<void> saved = settings_->save(); !saved.ok()) logError(saved.error().message);
}

void Engine::processDestruction() {
    // Destroyed hooks may ask for more destruction; carry on until none is left.
    while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
        std::vector<WeakRef<Component>> components;
        // Swapped out, so requests made by hooks land in the emptied member and are taken up by
        // the next round of the loop.
        components.swap(componentsToDestroy_);
        for (const WeakRef<Component>& reference : components) {
            Component* component = reference.get();
            // Skips components already gone and those whose object is to be destroyed, as that
            // object's teardown covers them.
            if (component == nullptr || component->object().destroyPending_) continue;
            SceneObject& object = component->object();
            tearDown(*component);
            std::erase_if(object.components_, [component](const auto& entry) { return entry.get() == component; });
        }
        std::vector<WeakRef<SceneObject>> objects;
        objects.swap(objectsToDestroy_);
        for (const WeakRef<SceneObject>& reference : objects) {
            if (SceneObject* object = reference.get()) destroyNow(*object);
        }
    }
}

// If a child and then its parent are destroyed in one frame, both are queued: the child's turn
// returns here, and the parent's turn tears down and frees both.
void Engine::destroyNow(SceneObject& object) {
    // An ancestor that is being destroyed takes this object with it.
    for (SceneObject* ancestor = object.parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor->destroyPending_) return;
    }
    tearDown(object);
    std::unique_ptr<SceneObject> owned = object.detachFromOwner();
    owned.reset();
}

// Hooks run for an object's own components before those of its children, and nothing is freed
// here: the caller drops ownership afterwards.
void Engine::tearDown(SceneObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) tearDown(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) tearDown(*object.children_[i]);
    object.activeInHierarchy_ = false;
    object.lifetime_.end();
}

void Engine::tearDown(Component& component) {
    if (!component.lifetime_.alive()) return;
    if (component.live_) {
        component.live_ = false;
        component.onDisabled();
    }
    if (component.created_) component.onDestroyed();
    routines_.stopAll(&component);
    web_.cancelAll(&component);
    pictures_.cancelAll(&component);
    delayedCalls_.cancel(component, {});
    component.lifetime_.end();
}

}  // namespace engine
