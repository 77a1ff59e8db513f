// Weak references to scene objects and components.
//
// Every object and component owns a Lifetime. A WeakRef taken from it answers
// nullptr once the engine has destroyed its target (at the end of the frame in
// which destruction was asked for), so a cached pointer never dangles.
#pragma once

#include <memory>

namespace engine {

// The liveness flag of one engine-owned thing; cleared when it is destroyed.
class Lifetime {
public:
    Lifetime() : alive_(std::make_shared<bool>(true)) {}
    // A copy of an object is a new thing with a life of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { end(); }

    bool alive() const { return *alive_; }
    void end() { *alive_ = false; }
    const std::shared_ptr<const bool>& flag() const { return alive_const_; }

private:
    std::shared_ptr<bool> alive_;
    std::shared_ptr<const bool> alive_const_ = alive_;
};

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target, const Lifetime& lifetime) : target_(target), alive_(lifetime.flag()) {}

    // The target, or nullptr when it has been destroyed or was never set.
    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    void reset() {
        target_ = nullptr;
        alive_.reset();
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

}  // namespace engine
