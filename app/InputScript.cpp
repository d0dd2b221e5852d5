/*
 * Parses a text script into timed input steps and plays them into the engine's input feed.
 * ParseInputScript splits the text into lines, Tokenize makes words of a line and ParseStep checks
 * them, so a malformed script is refused before any step runs. ScriptRunner then gets BeforeFrame
 * ahead of a frame: Continue carries on a step that spans frames, and Begin starts those that have
 * come due. Both return true when another step may go in the same frame. Saw passes event lines to
 * a waiting step, and RunEnded settles what is left at the end.
 */
#include "app/InputScript.h"

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

#include <cmath>
#include <cstdio>

namespace vorrowdun::app {

namespace {

using Kind  = ScriptStep::Kind;
using Phase = ScriptStep::Phase;

// Seconds a wait-for lasts when the script gives no limit of its own.
constexpr double kWaitLimit  = 60.0;
// Frames over which a drag's movement is spread, between the frame of the touch down and that of
// the release.
constexpr int    kDragMoves  = 10;
constexpr int    kMostFinger = 9;
// Frame times add up in double: a step due at 2.5 still goes to the frame that starts at
// 2.4999999999 after many frames of 0.1.
constexpr double kSlack = 1e-6;

// The quoted flag lets Written restore the quotes in the echo and lets ParseStep refuse a quoted
// time.
struct Token {
    std::string text;
    bool        quoted = false;
};

// The words of a line up to its comment; a word in double quotes may hold spaces, '#', \" and \\.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Carriage returns count as spaces, so scripts with Windows line ends parse the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t;
            t.quoted = true;
            for (++i;; ++i) {
                if (i >= line.size()) {
                    error = "a quoted text has no closing quote";
                    return false;
                }
                if (line[i] == '"') break;
                // A backslash before another character stays in the text as it is: "a\b" keeps its
                // backslash, while "a\"b" gives a"b.
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
                    ++i;
                t.text += line[i];
            }
            ++i;
            out.push_back(std::move(t));
        } else {
            Token t;
            // A '#' ends a bare word even in its middle, so Menu#1 is read as Menu and the rest is
            // a comment. A double quote inside a bare word is an ordinary character.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
                t.text += line[i++];
            out.push_back(std::move(t));
        }
    }
    return true;
}

// A finite number of 0 or more.
bool ParseSeconds(std::string_view text, double& out) {
    return ParseNumber(text, out) && out >= 0.0;
}

// Puts back the escapes that Tokenize removes, so the text shown can be pasted into a script
// again.
std::string Quoted(const std::string& text) {
    std::string q = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// What the echo shows: the words after the time, one space apart.
std::string Written(const std::vector<Token>& words) {
    std::string text;
    for (std::size_t i = 1; i < words.size(); ++i)
        text += (i > 1 ? " " : "") + (words[i].quoted ? Quoted(words[i].text) : words[i].text);
    return text;
}

// The step of one line's words; the reason it is malformed otherwise.
std::string ParseStep(const std::vector<Token>& words, ScriptStep& step) {
    // Needs at least one word. An empty result means success; after an error the caller throws the
    // step away, so fields filled halfway do no harm.
    std::string_view time = words[0].text;
    step.relative         = !time.empty() && time.front() == '+';
    if (step.relative) time.remove_prefix(1);
    if (words[0].quoted || !ParseSeconds(time, step.time))
        return "the time must be seconds (2.5) or seconds after the step before (+0.5), not '" +
               words[0].text + "'";
    if (words.size() < 2) return "a time needs a command after it";
    const std::string& command = words[1].text;
    const std::size_t  args    = words.size() - 2;
    // Indexes without a check, so a branch has to test args before it calls this.
    auto               arg     = [&](std::size_t i) -> const std::string& { return words[i + 2].text; };
    step.text                  = Written(words);
    if (command == "key") {
        const std::optional<engine::KeyCode> key = args == 2 ? engine::KeyFromName(arg(0)) : std::nullopt;
        if (!key || (arg(1) != "down" && arg(1) != "up"))
            return "key needs NAME down|up, NAME one of the keys --help-driving lists";
        step.kind  = Kind::Key;
        step.key   = *key;
        step.phase = arg(1) == "down" ? Phase::Down : Phase::Up;
    } else if (command == "touch") {
        double     id = 0.0, x = 0.0, y = 0.0;
        // The finger is parsed as a double, so the comparison with its floor refuses 1.5, and the
        // limit is tested before the cast to int.
        const bool ok = args == 4 && ParseSeconds(arg(0), id) && id == std::floor(id) && id <= kMostFinger &&
                        ParseSeconds(arg(1), x) && ParseSeconds(arg(2), y) &&
                        engine::OnScreen({static_cast<float>(x), static_cast<float>(y)}) &&
                        (arg(3) == "down" || arg(3) == "move" || arg(3) == "up");
        if (!ok)
            return "touch needs ID X Y down|move|up: a finger from 0 to 9 at a point of the 1920 x 1080 "
                   "screen";
        step.kind   = Kind::Touch;
        step.finger = static_cast<int>(id);
        step.point  = {static_cast<float>(x), static_cast<float>(y)};
        step.phase  = arg(3) == "down" ? Phase::Down : arg(3) == "move" ? Phase::Move : Phase::Up;
    } else if (command == "press" || command == "release" || command == "click") {
        if (args != 1 || arg(0).empty()) return command + " needs PATH";
        step.kind = command == "press" ? Kind::Press : command == "release" ? Kind::Release : Kind::Click;
        step.path = arg(0);
    } else if (command == "hold") {
        if (args != 2 || arg(0).empty() || !ParseSeconds(arg(1), step.seconds))
            return "hold needs PATH SECONDS";
        step.kind = Kind::Hold;
        step.path = arg(0);
    } else if (command == "drag") {
        if (args != 2 || arg(0).empty() || arg(1).empty()) return "drag needs PATH PATH";
        step.kind   = Kind::Drag;
        step.path   = arg(0);
        step.toPath = arg(1);
    } else if (command == "wait-for") {
        // Set before parsing, so the default stands when the optional second argument is absent.
        step.seconds = kWaitLimit;
        if (args < 1 || args > 2 || arg(0).empty() || (args == 2 && !ParseSeconds(arg(1), step.seconds)))
            return "wait-for needs \"TEXT\" [SECONDS]";
        step.kind    = Kind::WaitFor;
        step.awaited = arg(0);
    } else if (command == "summary" || command == "quit") {
        if (args != 0) return command + " takes nothing after it";
        step.kind = command == "summary" ? Kind::Summary : Kind::Quit;
    } else {
        return "unknown command '" + command + "'";
    }
    return {};
}

// Joins the names from the root down, as in Canvas/Panel/Button, to name an object in failure
// messages.
std::string PathOf(engine::GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

std::string SecondsText(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

std::string PointText(engine::Vector2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// The centre of the object at `path` on the screen, when the hit test there reaches it; else why
// not.
std::optional<engine::Vector2> Reach(const std::string& path, std::string& why) {
    engine::GameObject* object = engine::Engine::Current().Find(path);
    if (!object) {
        why = "no object shown has the path " + path;
        return std::nullopt;
    }
    return ReachOnScreen(*object, why);
}

} // namespace

// Shared test of whether a touch at the object's centre would land on it. It feeds no input, and
// it writes `why` when the result is none.
std::optional<engine::Vector2> ReachOnScreen(engine::GameObject& object, std::string& why) {
    const engine::UiSystem&              ui    = engine::GetService<engine::UiSystem>();
    const std::optional<engine::Vector2> point = ui.ScreenPointOf(object);
    if (!point || !engine::OnScreen(*point)) {
        why = PathOf(object) + " is not on the screen";
        return std::nullopt;
    }
    engine::GameObject* hit = ui.HitTest(*point);
    // Climbs from the object hit to its ancestors, so a label inside a button counts as reaching
    // the button. The reverse does not hold: a hit on the button does not reach the label.
    for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        if (&t->gameObject() == &object) return point;
    why = hit ? PathOf(object) + " is covered at its centre " + PointText(*point) + " by " + PathOf(*hit)
              : "nothing at the centre " + PointText(*point) + " of " + PathOf(object) + " takes touches";
    return std::nullopt;
}

ScriptParse ParseInputScript(std::string_view text) {
    ScriptParse result;
    int         number = 0;
    // The bound includes text.size(), so a last line without a newline is read too; start then
    // passes the size and ends the loop. Empty text is one blank line and gives no steps and no
    // error.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t      end  = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start                       = end + 1;
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // an editor.
        ++number;
        std::vector<Token> words;
        std::string        why;
        ScriptStep         step;
        step.line = number;
        if (Tokenize(line, words, why) && !words.empty()) why = ParseStep(words, step);
        if (!why.empty()) {
            result.error = "line " + std::to_string(number) + ": " + why;
            // One bad line discards the steps already parsed: a script is accepted whole or not at
            // all.
            result.steps.clear();
            return result;
        }
        if (!words.empty()) result.steps.push_back(std::move(step));
    }
    return result;
}

ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, Host host)
    : steps_(std::move(steps)), host_(std::move(host)) {}

// Ends the script for good, since BeforeFrame returns at once while failure_ is set. The step
// belongs to steps_, not to active_, so it outlives the reset here.
void ScriptRunner::Fail(const ScriptStep& step, std::string reason) {
    failure_ = Failure{"line " + std::to_string(step.line) + ": " + step.text, std::move(reason)};
    active_.reset();
}

void ScriptRunner::BeforeFrame(double now) {
    if (failure_) return;
    // A step that spans frames holds back the later ones, even those whose time has passed; they
    // start once it has ended.
    if (active_ && !Continue(now)) return;
    while (!failure_ && next_ < steps_.size()) {
        const ScriptStep& step = steps_[next_];
        // A relative time counts from the end of the step before, not its start. With frames of
        // 0.1, a click at 2.0 is released at 2.1, so a following +0.5 is due at 2.6.
        const double      due  = step.relative ? ended_ + step.time : step.time;
        if (now + kSlack < due) return;
        // Moves on before Begin, which for a quit sets next_ to the end and must not have that
        // changed afterwards.
        ++next_;
        if (!Begin(step, now)) return;
    }
}

bool ScriptRunner::Begin(const ScriptStep& step, double now) {
    host_.print("input: " + step.text);
    engine::InputFeed& feed = engine::GetService<engine::InputFeed>();
    // Right for a step that ends at once; for one that spans frames Continue sets it again at the
    // real end.
    ended_                  = now;
    std::string why;
    // Finger 0 goes down on `path`, or the step fails.
    auto press = [&](const std::string& path) -> std::optional<engine::Vector2> {
        if (fingerDown_) {
            why = "finger 0 is down already";
            return std::nullopt;
        }
        std::optional<engine::Vector2> at = Reach(path, why);
        if (at) {
            feed.TouchDown(0, *at);
            fingerDown_ = true;
        }
        return at;
    };
    switch (step.kind) {
    case Kind::Key:
        feed.SetKey(step.key, step.phase == Phase::Down);
        return true;
    case Kind::Touch:
        if (step.phase == Phase::Down)
            feed.TouchDown(step.finger, step.point);
        else if (step.phase == Phase::Move)
            feed.TouchMove(step.finger, step.point);
        else
            feed.TouchUp(step.finger, step.point);
        return true;
    case Kind::Press:
        if (!press(step.path)) Fail(step, why);
        return !failure_;
    case Kind::Release: {
        // The widget is looked up again at the release, so it must still be reachable then, or the
        // step fails with the finger down.
        const std::optional<engine::Vector2> at = fingerDown_ ? Reach(step.path, why) : std::nullopt;
        if (!fingerDown_) why = "finger 0 is not down";
        if (!at) {
            Fail(step, why);
            return false;
        }
        feed.TouchUp(0, *at);
        fingerDown_ = false;
        return true;
    }
    case Kind::Click:
    case Kind::Hold:
    case Kind::Drag: {
        std::optional<engine::Vector2> to;
        // The destination is checked before the finger goes down, so a drag with nowhere to go
        // fails without touching anything.
        if (step.kind == Kind::Drag && !(to = Reach(step.toPath, why))) {
            Fail(step, why);
            return false;
        }
        const std::optional<engine::Vector2> from = press(step.path);
        if (!from) {
            Fail(step, why);
            return false;
        }
        // Both points are fixed here, so a widget that moves later is not followed. The step
        // pointer leads into steps_, which must not be resized while a step is active.
        active_ = Active{.step      = &step,
                         .from      = *from,
                         .to        = to.value_or(*from),
                         .movesLeft = step.kind == Kind::Drag ? kDragMoves : 0,
                         .until     = now + (step.kind == Kind::Hold ? step.seconds : 0.0)};
        return false;
    }
    case Kind::WaitFor:
        // Starts with seen unset, so lines printed before the wait began do not count.
        active_        = Active{};
        active_->step  = &step;
        active_->until = now + step.seconds;
        return false;
    case Kind::Summary:
        host_.summary();
        return true;
    case Kind::Quit:
        // Skips the remaining steps, so RunEnded does not report them as left over.
        next_ = steps_.size();
        host_.quit();
        return false;
    }
    return true;
}

bool ScriptRunner::Continue(double now) {
    Active&            a    = *active_;
    engine::InputFeed& feed = engine::GetService<engine::InputFeed>();
    if (a.step->kind == Kind::WaitFor) {
        // Tested before the deadline, so a line that came in time still counts when this frame
        // starts past the limit.
        if (!a.seen) {
            if (now + kSlack >= a.until)
                Fail(*a.step, "no event line held " + Quoted(a.step->awaited) + " within " +
                                  SecondsText(a.step->seconds) + " s");
            return false;
        }
        active_.reset();
        ended_ = now;
        return true; // nothing fed: the next steps may go in this frame
    }
    if (a.step->kind == Kind::Drag && a.movesLeft > 0) {
        // With 10 moves the share runs from 0.1 on the first to 1.0 on the last, so the finger
        // reaches the destination exactly, and the release follows one frame later.
        const float share = static_cast<float>(kDragMoves - a.movesLeft + 1) / static_cast<float>(kDragMoves);
        feed.TouchMove(0, engine::Lerp(a.from, a.to, share));
        --a.movesLeft;
        return false;
    }
    // A click passes straight on to the release, one frame after its touch down. A hold of 0
    // seconds does the same.
    if (a.step->kind == Kind::Hold && now + kSlack < a.until) return false;
    feed.TouchUp(0, a.to);
    fingerDown_ = false;
    ended_      = now;
    active_.reset();
    return false; // the release is this frame's
}

// Matches a plain part of the line, with case counted. The step itself ends at the next
// BeforeFrame, not here.
void ScriptRunner::Saw(std::string_view eventLine) {
    if (active_ && active_->step->kind == Kind::WaitFor &&
        eventLine.find(active_->step->awaited) != std::string_view::npos)
        active_->seen = true;
}

void ScriptRunner::RunEnded() {
    if (failure_) return;
    // An unmet wait is a failure, but steps not yet reached give just a printed line and leave the
    // status alone. A wait already seen counts as met, although Continue has not closed it.
    if (active_ && active_->step->kind == Kind::WaitFor && !active_->seen) {
        Fail(*active_->step, "the run ended before an event line held " + Quoted(active_->step->awaited));
        return;
    }
    if (next_ < steps_.size())
        host_.print("input: the run ended before line " + std::to_string(steps_[next_].line));
}

} // namespace vorrowdun::app
