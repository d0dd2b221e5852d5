// Handles to game objects, transforms and components. A handle tests null once its object is
// destroyed, or when it comes from an earlier engine; an inactive object is not null.
#pragma once

#include "engine/core/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace vorrowdun::engine {

[[noreturn]] void ThrowNullRef(const std::type_info& type);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) control_ = p->HandleControl();
    }
    Ref(T& r) : Ref(&r) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : control_(other.control_), ptr_(other.ptr_) {}

    // The object, or nullptr once it is gone.
    [[nodiscard]] T* Get() const {
        return control_ && control_->object && control_->epoch == detail::currentEpoch ? ptr_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Reaching through a null handle throws, which ends only the callback doing it.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = Get();
        if (!p) ThrowNullRef(typeid(T));
        return *p;
    }
    void Reset() {
        control_.reset();
        ptr_ = nullptr;
    }

    template <class U> bool operator==(const Ref<U>& o) const { return Get() == o.Get(); }
    bool                    operator==(const T* p) const { return Get() == p; }
    bool                    operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U> friend class Ref;
    std::shared_ptr<ObjectControl> control_;
    T*                             ptr_ = nullptr;
};

} // namespace vorrowdun::engine
