// A class-wide accessor for a component of which one instance is expected:
// it caches the first active component of the class in the loaded scenes and
// looks again once the cached one has been destroyed.
#pragma once

#include "engine/loop/engine.h"

namespace engine {

template <typename T>
class SingleInstance {
public:
    // The cached instance, looked up again when it has been destroyed; nullptr when there is none.
    static T* get() {
        if (T* cached = cache().get()) return cached;
        Engine* engine = Engine::current();
        if (engine == nullptr) return nullptr;
        T* found = engine->findFirst<T>();
        cache() = makeWeakRef(found);
        return found;
    }

    // Forgets the cached instance, so the next get looks it up again.
    static void forget() { cache().reset(); }

private:
    static WeakRef<T>& cache() {
        static WeakRef<T> instance;
        return instance;
    }
};

}  // namespace engine
