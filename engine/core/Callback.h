// Stored callbacks with identity: an owner handle plus an operation id. Two are equal when both
// match; one whose owner is gone is skipped, never run.
#pragma once

#include "engine/core/Guard.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vorrowdun::engine {

template <class... Args> class CallbackOf {
public:
    CallbackOf() = default;
    CallbackOf(Ref<Object> owner, std::string operation, std::function<void(Args...)> fn)
        : owner_(std::move(owner)), operation_(std::move(operation)), fn_(std::move(fn)) {}
    CallbackOf(Ref<Object> owner, int operation, std::function<void(Args...)> fn)
        : CallbackOf(std::move(owner), std::to_string(operation), std::move(fn)) {}

    // Set and its owner still exists.
    [[nodiscard]] bool Alive() const { return fn_ && owner_; }
    [[nodiscard]] bool Empty() const { return !fn_; }

    // Runs it, guarded, unless its owner is gone. True when it ran to its end.
    bool Invoke(Args... args) const {
        if (!Alive()) return false;
        return Guarded("callback '" + operation_ + "'", [&] { fn_(args...); });
    }

    // Stores `other` unless it is equal to what is stored (then the stored one stays).
    void Replace(CallbackOf other) {
        if (!(*this == other)) *this = std::move(other);
    }

    bool operator==(const CallbackOf& o) const {
        return Empty() == o.Empty() && owner_ == o.owner_ && operation_ == o.operation_;
    }

private:
    Ref<Object>                  owner_;
    std::string                  operation_;
    std::function<void(Args...)> fn_;
};

using Callback = CallbackOf<>;

// Several callbacks, run in the order added. Adding one equal to a stored one keeps the stored
// one; callbacks whose owner is gone are skipped and dropped.
template <class... Args> class CallbackListOf {
public:
    void Add(CallbackOf<Args...> cb) {
        for (const auto& c : list_)
            if (c == cb) return;
        list_.push_back(std::move(cb));
    }
    void                      Remove(const CallbackOf<Args...>& cb) { std::erase(list_, cb); }
    void                      Clear() { list_.clear(); }
    [[nodiscard]] std::size_t Count() const { return list_.size(); }

    void Invoke(Args... args) {
        // A copy: a callback may add or remove callbacks while it runs.
        const std::vector<CallbackOf<Args...>> now = list_;
        for (const auto& c : now) c.Invoke(args...);
        std::erase_if(list_, [](const auto& c) { return !c.Alive(); });
    }

private:
    std::vector<CallbackOf<Args...>> list_;
};

using CallbackList = CallbackListOf<>;

} // namespace vorrowdun::engine
