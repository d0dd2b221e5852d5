// Failure containment: a callback that throws ends by itself, is logged, and the game goes on.
// Checked access for indices that can come from outside (save files, settings, host messages).
#pragma once

#include "engine/core/Log.h"

#include <concepts>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace vorrowdun::engine {

// Logs an exception that ended `what` ("Inventory.OnStart: ...").
void LogFailure(std::string_view what, std::exception_ptr error);

// Runs f; an exception it throws is logged under `what` and swallowed. True when f returned.
template <class F> bool Guarded(std::string_view what, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        LogFailure(what, std::current_exception());
        return false;
    }
}

[[noreturn]] void ThrowOutOfRange(std::string_view what, long long index, std::size_t size);

// container[index], or std::out_of_range naming `what` and the index.
template <class C, std::integral I> decltype(auto) At(C& container, I index, std::string_view what) {
    using std::size;
    const auto n = static_cast<std::size_t>(size(container));
    if constexpr (std::is_signed_v<I>) {
        if (index < 0) ThrowOutOfRange(what, static_cast<long long>(index), n);
    }
    if (static_cast<std::size_t>(index) >= n) ThrowOutOfRange(what, static_cast<long long>(index), n);
    return container[static_cast<std::size_t>(index)];
}

} // namespace vorrowdun::engine
