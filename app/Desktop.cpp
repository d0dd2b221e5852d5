#include "app/Desktop.h"

#include "app/Headless.h"
#include "app/Startup.h"
#include "engine/audio/Speaker.h"
#include "engine/backend/DesktopBackend.h"
#include "engine/backend/Png.h"
#include "engine/backend/ToneMixer.h"
#include "engine/core/Engine.h"

#include <SDL.h>
#include <chrono>
#include <memory>
#include <optional>

namespace vorrowdun::app {

namespace {

// Runs the window until the game ends; none when there is no display to open it on.
std::optional<int> RunWindow(const Options& options, std::ostream& out, std::ostream& err,
                             std::string& noDisplay) {
    engine::Engine engine;
    if (const std::string error = PrepareEngine(options, false); !error.empty()) {
        err << "vorrowdun: " << error << '\n';
        return 1;
    }

    std::unique_ptr<engine::DesktopBackend> desktop;
    try {
        desktop = std::make_unique<engine::DesktopBackend>();
    } catch (const engine::NoDisplay& e) {
        noDisplay = e.what();
        return std::nullopt;
    } catch (const engine::BackendError& e) {
        err << "vorrowdun: " << e.what() << '\n';
        return 1;
    }
    // Before anything plays.
    engine::GetService<engine::AudioSystem>().SetBackend(std::make_unique<engine::ToneMixer>());
    // Without scenes yet the window still opens, empty.
    (void)LoadFirstScene(out);

    using Clock = std::chrono::steady_clock;
    // A screenshot steps the headless run's fixed frames and draws only the frame it keeps: a
    // picture of the first night does not draw the thousands of frames before it.
    const bool  screenshot = options.screenshot.has_value();
    auto        last       = Clock::now();
    int         status     = 0;
    LobbyChoice lobby(options, options.NamesRun());
    for (std::uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        lobby.Frame([&](const std::string& line) { out << Stamp(engine.UnscaledNow()) << line << '\n'; });
        desktop->PollEvents();
        if (engine.QuitRequested()) break;
        // The real frame time; Tick counts a stall as its longest frame.
        const auto now = Clock::now();
        engine.Tick(screenshot ? options.frameTime : std::chrono::duration<double>(now - last).count());
        last = now;
        if (engine.QuitRequested()) break;
        const bool kept = screenshot && frame + 1 == *options.frames;
        if (screenshot && !kept) continue;
        desktop->Draw();
        if (kept) {
            if (const std::string error = engine::WritePng(*options.screenshot, desktop->Capture());
                !error.empty()) {
                err << "vorrowdun: cannot write the screenshot: " << error << '\n';
                status = 1;
            }
        }
        desktop->Present();
        // A minimised window shows nothing: no need to draw as fast as the machine can.
        if (desktop->Events().Paused()) SDL_Delay(10);
    }
    engine.SendApplicationQuit();
    return status;
}

} // namespace

int RunDesktop(const Options& options, std::ostream& out, std::ostream& err) {
    std::string noDisplay;
    if (const auto status = RunWindow(options, out, err, noDisplay)) return *status;
    if (options.screenshot) {
        err << "vorrowdun: cannot take a screenshot: " << noDisplay << '\n';
        return 2;
    }
    err << "vorrowdun: " << noDisplay << "; running headless\n";
    return RunHeadless(options, out, err);
}

} // namespace vorrowdun::app
