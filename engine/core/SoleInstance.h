// The `instance` of a component type the game keeps across scene loads. A scene loaded again
// brings a further copy; the first live one stays the instance, and the copy follows one of two
// rules: it is destroyed once its own start-up has run, or it lives on but never becomes the
// instance. A handle underneath, so an instance destroyed, or left from an earlier engine, is
// no instance.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace vorrowdun::engine {

template <class T> class SoleInstance {
public:
    [[nodiscard]] T* Get() const { return instance_.Get(); }
    T*               operator->() const { return &*instance_; }
    explicit         operator bool() const { return static_cast<bool>(instance_); }

    // `candidate` becomes the instance unless a live one is set. True when it is the instance.
    bool Claim(T& candidate) {
        if (!instance_) instance_ = Ref<T>(candidate);
        return instance_.Get() == &candidate;
    }

    // The rule "the first wins": call it at the end of the copy's own start-up. A copy that is
    // not the instance has its object destroyed at the end of the frame. True when it is the
    // instance.
    bool ClaimOrDestroy(T& candidate) {
        if (Claim(candidate)) return true;
        Destroy(candidate.gameObject());
        return false;
    }

    void Reset() { instance_.Reset(); }

private:
    Ref<T> instance_;
};

} // namespace vorrowdun::engine
