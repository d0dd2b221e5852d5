// Input scripts: a headless run driven the way a player drives the game, through the same input
// the window feeds (keys, fingers on the screen), step by step at given engine times. The syntax
// is what `vorrowdun --help-driving` prints (DrivingText in Options.cpp).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorrowdun::app {

struct ScriptStep {
    enum class Kind { Key, Touch, Press, Release, Click, Hold, Drag, WaitFor, Summary, Quit };
    enum class Phase { Down, Move, Up };

    int         line     = 0;     // in the file, from 1
    bool        relative = false; // `time` counts from the end of the step before
    double      time     = 0.0;   // unscaled engine seconds
    Kind        kind     = Kind::Quit;
    std::string text; // the step as written, without its time: what the echo shows

    engine::KeyCode key    = engine::KeyCode::W; // key
    Phase           phase  = Phase::Down;        // key (down or up), touch
    int             finger = 0;                  // touch
    engine::Vector2 point;                       // touch
    std::string     path, toPath;                // press, release, click, hold; drag from path to toPath
    double          seconds = 0.0;               // hold: how long; wait-for: its limit
    std::string     awaited;                     // wait-for: the text an event line must hold
};

struct ScriptParse {
    std::vector<ScriptStep> steps;
    std::string             error; // "line N: …" for the first malformed line, else empty
};

[[nodiscard]] ScriptParse ParseInputScript(std::string_view text);

// The centre of `object` on the screen, when the hit test there reaches it (the object itself or
// one of its children is hit, so its events bubble up to it); else none, and `why` says why.
[[nodiscard]] std::optional<engine::Vector2> ReachOnScreen(engine::GameObject& object, std::string& why);

// Feeds a script's steps to the current engine's input, one frame at a time. Before each frame
// the run calls BeforeFrame with the time the frame starts at; every event line printed goes to
// Saw. Path steps use finger 0, through the interface's own hit test.
class ScriptRunner {
public:
    // What the run does for the script: print an `input: …` line (the run stamps it), print a
    // summary line, end the run.
    struct Host {
        std::function<void(const std::string& line)> print;
        std::function<void()>                        summary;
        std::function<void()>                        quit;
    };
    struct Failure {
        std::string step;   // "line N: STEP"
        std::string reason; // why
    };

    ScriptRunner(std::vector<ScriptStep> steps, Host host);

    void BeforeFrame(double now);
    void Saw(std::string_view eventLine);

    // Every step has ended (or the script failed, or quit).
    [[nodiscard]] bool Done() const { return failure_ || (next_ >= steps_.size() && !active_); }
    [[nodiscard]] const std::optional<Failure>& Failed() const { return failure_; }
    // The run ends before the script does: a wait-for still waiting fails; the steps not begun
    // are named in a line.
    void RunEnded();

private:
    // A step that spans frames: a click, hold or drag until its release, a wait-for until its line.
    struct Active {
        const ScriptStep* step = nullptr;
        engine::Vector2   from, to;
        int               movesLeft = 0;
        double            until     = 0.0;
        bool              seen      = false;
    };

    // Begins `step` at `now`; false when the frame has no room for more steps.
    bool Begin(const ScriptStep& step, double now);
    // Goes on with the active step; false while it still holds the script in this frame.
    bool Continue(double now);
    void Fail(const ScriptStep& step, std::string reason);

    std::vector<ScriptStep> steps_;
    Host                    host_;
    std::size_t             next_  = 0;
    double                  ended_ = 0.0; // when the last step ended
    std::optional<Active>   active_;
    std::optional<Failure>  failure_;
    bool                    fingerDown_ = false;
};

} // namespace vorrowdun::app
