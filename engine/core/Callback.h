// Stored callbacks with identity: an owner handle plus an operation id. Two are equal when both
// match; one whose owner is gone is skipped, never run.
#pragma once

#include "engine/core/Guard.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vorrowdun::engine {

template <class... Args> class CallbackOf {
public:
    CallbackOf() = default;
    CallbackOf(Ref<Object> owner, std::string operation, std::function<void(Args...)> fn)
        : owner_(std::move(owner)), operation_(std::move(operation)),
          fn_(fn ? std::make_shared<const Function>(std::move(fn)) : nullptr) {}
    CallbackOf(Ref<Object> owner, int operation, std::function<void(Args...)> fn)
        : CallbackOf(std::move(owner), std::to_string(operation), std::move(fn)) {}

    // Set and its owner still exists.
    [[nodiscard]] bool Alive() const { return fn_ && owner_; }
    [[nodiscard]] bool Empty() const { return !fn_; }

    // Runs it, guarded, unless its owner is gone. True when it ran to its end. The call holds
    // the function (and what it captured) until it returns, so one that replaces or clears its
    // own slot meanwhile finishes; the slot then holds what was stored in it. Copies share one
    // function.
    bool Invoke(Args... args) const {
        if (!Alive()) return false;
        const std::shared_ptr<const Function> running = fn_;
        return Guarded("callback '" + operation_ + "'", [&] { (*running)(args...); });
    }

    // Stores `other` unless it is equal to what is stored (then the stored one stays).
    void Replace(CallbackOf other) {
        if (!(*this == other)) *this = std::move(other);
    }

    bool operator==(const CallbackOf& o) const {
        return Empty() == o.Empty() && owner_ == o.owner_ && operation_ == o.operation_;
    }

private:
    using Function = std::function<void(Args...)>;
    template <class...> friend class CallbackListOf;

    Ref<Object>                     owner_;
    std::string                     operation_;
    std::shared_ptr<const Function> fn_;
};

using Callback = CallbackOf<>;

// Several callbacks, run in the order added. Adding one equal to a stored one keeps the stored
// one; callbacks whose owner is gone are skipped and dropped. Invoke runs those stored when it
// begins: one removed meanwhile (by an earlier one, or a Clear) is not run, and one added runs
// from the next Invoke.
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
        for (const auto& c : now)
            if (Holds(c)) c.Invoke(args...);
        std::erase_if(list_, [](const auto& c) { return !c.Alive(); });
    }

private:
    // Still stored: the very function, not only an equal callback added in its place.
    [[nodiscard]] bool Holds(const CallbackOf<Args...>& cb) const {
        for (const auto& c : list_)
            if (c.fn_ == cb.fn_) return true;
        return false;
    }

    std::vector<CallbackOf<Args...>> list_;
};

using CallbackList = CallbackListOf<>;

} // namespace vorrowdun::engine
