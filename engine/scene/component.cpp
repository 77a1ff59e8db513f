/*
 * Decides when a component's created, enabled and disabled hooks run, and hands routines, delayed
 * calls and destruction to the engine. setEnabled and the owning object's activation both lead to
 * refreshState, which compares the flags with the object's state and runs just the hooks that are
 * due. The engine is reached through object_, which stays null until SceneObject::attach sets it,
 * so a component's constructor cannot use these calls.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

std::span<const std::unique_ptr<Component>> Component::siblings() const { return object_->components_; }

Engine& Component::engine() const { return object_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    refreshState();
}

void Component::refreshState() {
    if (!object_->activeInHierarchy()) {
        if (live_) {
            // The flag changes before the hook runs, so a hook that re-enters refreshState does
            // not trigger itself again.
            live_ = false;
            onDisabled();
            // Routines belong to an active object; they end when it is deactivated.
            engine().routines().stopAll(this);
        }
        return;
    }
    if (!created_) {
        created_ = true;
        onCreated();
    }
    // Read afresh because onCreated may have changed either flag: if it calls setEnabled(false),
    // onEnabled is not run here.
    bool shouldBeLive = enabled_ && object_->activeInHierarchy();
    if (shouldBeLive && !live_) {
        live_ = true;
        onEnabled();
    } else if (!shouldBeLive && live_) {
        // Disabling the component alone leaves its routines running; they are stopped when the
        // object goes inactive.
        live_ = false;
        onDisabled();
    }
}

void Component::destroy() { engine().destroy(*this); }

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        logError(className() + " on '" + object_->name() + "': a routine cannot start while the object is inactive");
        return {};
    }
    return engine().routines().start(this, std::move(routine));
}

void Component::stopAllRoutines() { engine().routines().stopAll(this); }

void Component::invoke(std::string_view operation, float seconds) {
    engine().delayedCalls().schedule(*this, operation, seconds);
}

void Component::cancelInvoke(std::string_view operation) { engine().delayedCalls().cancel(*this, operation); }

bool Component::isInvoking(std::string_view operation) const {
    return engine().delayedCalls().isPending(*this, operation);
}

const Component::ExposedOperation* Component::findOperation(std::string_view name) const {
    for (const ExposedOperation& operation : operations_) {
        if (operation.name == name) return &operation;
    }
    return nullptr;
}

std::string Component::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last scope mark: "engine::Component" becomes "Component".
    std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace engine
