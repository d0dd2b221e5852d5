/*
 * Drives the engine in fixed steps, with input from a script or a bot, and turns what happens into
 * stamped lines. The constructor prepares the engine and loads the first scene; Step is then
 * called until it returns false, and Finish writes the last summary and gives the exit status.
 * Event lines go to the output and also to the script runner, which is how a waiting script step
 * learns that its text has appeared. over_ stops Step, while finished_ makes Finish return the
 * status and do nothing else.
 */
#include "app/Headless.h"

#include "app/Summary.h"
#include "engine/core/Scene.h"
#include "engine/text/RichText.h"
#include "game/core/run/GameMngr.h"
#include "game/core/run/RunEvents.h"
#include "game/scenes/StandIns.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace vorrowdun::app {

namespace {

// Stopped play is not enough by itself: the time scale must be exactly zero too. Without a
// GameMngr the answer is false.
bool FrozenAtGameOver() {
    return GameMngr::instance && !GameMngr::instance->isPlay && engine::Engine::Current().TimeScale() == 0.0f;
}

// The script of --input, or why it cannot be had.
std::optional<std::vector<ScriptStep>> ReadScript(const std::string& file, std::string& error) {
    std::ifstream      in(file, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        error = "cannot read the input script " + file;
        return std::nullopt;
    }
    ScriptParse parsed = ParseInputScript(text.str());
    if (!parsed.error.empty()) {
        error = file + ": " + parsed.error;
        return std::nullopt;
    }
    return std::move(parsed.steps);
}

} // namespace

HeadlessRun::HeadlessRun(const Options& options, std::ostream& out, std::ostream& err,
                         const BeforeScenes& before)
    : options_(options), out_(out), err_(err) {
    // Stays set until setup has succeeded, so after an early return Step gives false before it
    // touches engine_, which is still empty if the script could not be read.
    over_ = true;
    std::optional<std::vector<ScriptStep>> steps;
    if (options.inputScript) {
        std::string error;
        steps = ReadScript(*options.inputScript, error);
        if (!steps) {
            err_ << "vorrowdun: " << error << '\n';
            status_   = kStatusScript;
            finished_ = true;
            return;
        }
    }
    engine_.emplace();
    if (const std::string error = PrepareEngine(options, true); !error.empty()) {
        err_ << "vorrowdun: " << error << '\n';
        status_   = kStatusFolder;
        finished_ = true;
        return;
    }
    if (before) {
        status_ = before();
        if (status_ != 0) {
            finished_ = true;
            return;
        }
    }
    out_ << StandInsLine(StandInSubsystems()) << '\n';
    if (const std::string setup = SetupLine(options); !setup.empty()) out_ << setup << '\n';
    engine::GetService<RunEvents>().Listen([this](std::string_view line) { Event(std::string(line)); });
    if (steps) {
        script_ = std::make_unique<ScriptRunner>(
            std::move(*steps), ScriptRunner::Host{[this](const std::string& line) { Print(line); },
                                                  [this] { PrintSummary(); }, [this] { quit_ = true; }});
    }
    if (options.bot)
        bot_ = std::make_unique<Bot>(*Bot::KindOf(*options.bot),
                                     [this](const std::string& line) { Print(line); });
    // A screenshot shows the window as it opens: at the lobby, unless the command line names a run.
    lobby_.emplace(options, options.screenshot ? options.NamesRun() : !options.lobby);
    gives_.emplace(options);
    if (options.summaryEvery && !options.summaryEvery->morning) nextSummary_ = options.summaryEvery->seconds;
    finished_ = !LoadFirstScene(out_); // without scenes there is nothing to sum up
    over_     = finished_;
}

HeadlessRun::~HeadlessRun() = default;

bool HeadlessRun::End() {
    over_ = true;
    return false;
}

void HeadlessRun::Print(const std::string& line) {
    out_ << Stamp(engine_->UnscaledNow()) << line << '\n';
}

// Lines sent straight to Print bypass Saw, so the echo of a wait-for step, which holds the awaited
// text itself, cannot end that wait.
void HeadlessRun::Event(const std::string& line) {
    // The log shows a text as a player reads it, without the colour tags a window draws.
    const std::string shown = engine::StripRichText(line);
    Print(shown);
    if (script_) script_->Saw(shown);
}

void HeadlessRun::PrintSummary() {
    out_ << "summary " << Summary(options_).dump() << '\n';
}

void HeadlessRun::Failed() {
    const ScriptRunner::Failure& failure = *script_->Failed();
    Print("input: failed: " + failure.step);
    err_ << "vorrowdun: input script " << failure.step << ": " << failure.reason << '\n';
    status_ = kStatusFailed;
    over_   = true;
}

bool HeadlessRun::Step() {
    if (over_) return false;
    engine::Engine& engine = *engine_;
    if (engine.QuitRequested() || (options_.frames && frame_ >= *options_.frames)) return End();
    const double now = engine.UnscaledNow();
    // The comparison is with the scenes of the previous Step: one that was gone for a Step is
    // announced again when it returns.
    for (const engine::Scene* scene : engine.LoadedScenes()) {
        bool known = false;
        for (int index : shownScenes_) known = known || index == scene->BuildIndex();
        if (!known) Event("scene " + std::to_string(scene->BuildIndex()) + " loaded: " + scene->Name());
    }
    shownScenes_.clear();
    for (const engine::Scene* scene : engine.LoadedScenes()) shownScenes_.push_back(scene->BuildIndex());
    // The game-over window stops the clock for good: nothing more happens without a player.
    if (FrozenAtGameOver()) {
        if (!frozenShown_) Event("the game-over window has frozen the game");
        frozenShown_ = true;
        if (!script_ || script_->Done()) return End();
    } else {
        frozenShown_ = false;
    }
    // Half a frame of tolerance absorbs rounding in the summed time. With frames of 0.1 and a
    // limit of 1.0, the frame at 0.9 runs (0.95) and the one at 1.0 does not (1.05), even if the
    // sum came to 0.9999999.
    if (now + options_.frameTime / 2.0 > options_.seconds) return End();
    lobby_->Frame([this](const std::string& line) { Event(line); });
    if (options_.summaryEvery && !options_.summaryEvery->morning &&
        now + options_.frameTime / 2.0 >= nextSummary_) {
        PrintSummary();
        const double every = options_.summaryEvery->seconds;
        // Goes to the next multiple of the interval, not one interval on from now, so the times do
        // not drift and a long frame prints one summary. With an interval of 10 and frames of 0.1,
        // the summary at 10.0 sets 20.
        nextSummary_       = (std::floor((now + options_.frameTime / 2.0) / every) + 1.0) * every;
    }
    // Runs after the scene and lobby events above, so a wait they satisfy ends in this same frame,
    // and before Tick, so the input fed here belongs to the coming frame.
    if (script_) {
        script_->BeforeFrame(now);
        if (script_->Failed()) {
            Failed();
            return false;
        }
        if (quit_) return End();
    }
    if (bot_) bot_->BeforeFrame(now);
    engine.Tick(options_.frameTime);
    ++frame_;
    gives_->AfterFrame();
    if (options_.summaryEvery && options_.summaryEvery->morning) {
        const std::optional<int> day =
            GameMngr::instance ? std::optional<int>(GameMngr::instance->dayCount) : std::nullopt;
        // Needs a day from the frame before, so the first day of a run prints nothing, nor does a
        // new run that starts again from a lower day.
        if (day && day_ && *day > *day_) PrintSummary();
        day_ = day;
    }
    return true;
}

int HeadlessRun::Finish() {
    if (finished_ || !engine_) return status_;
    finished_ = true;
    // A wait still open can fail here and change the status, so this comes before the summary and
    // the return.
    if (script_ && status_ == 0) {
        script_->RunEnded();
        if (script_->Failed()) Failed();
    }
    PrintSummary();
    engine_->SendApplicationQuit();
    return status_;
}

int RunHeadless(const Options& options, std::ostream& out, std::ostream& err) {
    HeadlessRun run(options, out, err);
    while (run.Step()) {
    }
    return run.Finish();
}

} // namespace vorrowdun::app
