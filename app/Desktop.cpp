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
#include <filesystem>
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

    using Clock      = std::chrono::steady_clock;
    auto        last = Clock::now();
    LobbyChoice lobby(options, options.NamesRun());
    for (std::uint64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        lobby.Frame([&](const std::string& line) { out << Stamp(engine.UnscaledNow()) << line << '\n'; });
        desktop->PollEvents();
        if (engine.QuitRequested()) break;
        // The real frame time; Tick counts a stall as its longest frame.
        const auto now = Clock::now();
        engine.Tick(std::chrono::duration<double>(now - last).count());
        last = now;
        if (engine.QuitRequested()) break;
        desktop->Draw();
        desktop->Present();
        // A minimised window shows nothing: no need to draw as fast as the machine can.
        if (desktop->Events().Paused()) SDL_Delay(10);
    }
    engine.SendApplicationQuit();
    return 0;
}

// A headless run in the window: its frames, script, setup and lines, and the picture of where it
// ended. Only that frame is drawn (what a frame draws depends on nothing drawn before it): a
// picture of the first night does not draw the thousands of frames before it.
int RunScreenshot(const Options& options, std::ostream& out, std::ostream& err) {
    std::unique_ptr<engine::DesktopBackend> desktop;
    HeadlessRun                             run(options, out, err, [&] {
        try {
            desktop = std::make_unique<engine::DesktopBackend>();
        } catch (const engine::NoDisplay& e) {
            err << "vorrowdun: cannot take a screenshot: " << e.what() << '\n';
            return 2;
        } catch (const engine::BackendError& e) {
            err << "vorrowdun: " << e.what() << '\n';
            return 1;
        }
        return 0;
    });
    bool                                    ran = false;
    while (true) {
        if (desktop) desktop->PollEvents();
        if (!run.Step()) break;
        ran = true;
    }
    // The picture of the frame the run ended on; none of a run that failed.
    std::string error;
    bool        written = false;
    if (desktop && ran && run.Status() == 0) {
        desktop->Draw();
        error   = engine::WritePng(*options.screenshot, desktop->Capture());
        written = error.empty();
    }
    int status = run.Finish();
    if (status != 0 && written) {
        std::error_code ignored;
        std::filesystem::remove(*options.screenshot, ignored);
    }
    if (!error.empty()) {
        err << "vorrowdun: cannot write the screenshot: " << error << '\n';
        if (status == 0) status = 1;
    }
    desktop.reset(); // before the run's engine
    return status;
}

} // namespace

int RunDesktop(const Options& options, std::ostream& out, std::ostream& err) {
    if (options.screenshot) return RunScreenshot(options, out, err);
    std::string noDisplay;
    if (const auto status = RunWindow(options, out, err, noDisplay)) return *status;
    err << "vorrowdun: " << noDisplay << "; running headless\n";
    return RunHeadless(options, out, err);
}

} // namespace vorrowdun::app
