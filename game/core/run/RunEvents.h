// What a player would notice happen in a run, one line each: night falls, a morning, the run
// saved or not, the slot wiped, a notice, a death, game over. The headless program prints them,
// stamped with the engine time, and an input script's `wait-for` waits on them; without a
// listener they go nowhere. One per engine (GetService<RunEvents>()).
//
// The vocabulary: each part of the game reports its own outcomes here and nowhere else, in plain
// words a player would use ("night falls on day 1", "death from thirst"): one line per outcome,
// never one per frame or per hit, and nothing a player cannot see (no addresses, no secrets).
// A line never begins with "input:", "setup:", "stand-ins:" or "summary", which the program
// prints itself. What the game stands at goes into the summary's sections (app/Summary.h).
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
