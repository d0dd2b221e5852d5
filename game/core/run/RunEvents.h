// What a player would notice happen in a run, one line each: night falls, a morning, the run
// saved or not, the slot wiped, a notice, a death, game over. The headless program prints them;
// without a listener they go nowhere. One per engine (GetService<RunEvents>()).
#pragma once

#include <functional>
#include <string_view>

namespace vorrowdun {

class RunEvents {
public:
    using Listener = std::function<void(std::string_view line)>;

    void Listen(Listener listener) { listener_ = std::move(listener); }

    // Hands `line` to the current engine's listener, if there is one.
    static void Report(std::string_view line);

private:
    Listener listener_;
};

} // namespace vorrowdun
