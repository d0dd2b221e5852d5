// The program's window runs: a screenshot run writes the window's picture and ends, and a
// picture of a level by day shows the level, not one colour; without a display a screenshot is
// an error and a plain run goes on headless.
#include "app/Desktop.h"
#include "engine/backend/Png.h"
#include "engine/core/Engine.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace vorrowdun::app {
namespace {

Options ScreenshotRun(const testing::TempFolder& temp) {
    Options options;
    options.dataDir    = (temp.Path() / "data").string();
    options.frames     = 3;
    options.screenshot = (temp.Path() / "shot.png").string();
    return options;
}

TEST(DesktopRun, AScreenshotRunWritesThePictureOfTheWindowAndEnds) {
    (void)testing::VirtualDisplay::Shared();
    testing::TempFolder temp;
    std::ostringstream  out, err;
    EXPECT_EQ(RunDesktop(ScreenshotRun(temp), out, err), 0) << err.str();
    EXPECT_FALSE(engine::Engine::HasCurrent());
    const engine::Picture shot = engine::ReadPng(temp.Path() / "shot.png");
    EXPECT_EQ(shot.width, 1920);
    EXPECT_EQ(shot.height, 1080);
    EXPECT_FALSE(temp.Has("shot.png.tmp"));
}

// The share of the picture that its most common colour covers (colours taken to 4 bits a
// channel, so that light and shade on one surface count as one colour no more than they do for
// an eye), and how many colours cover at least a hundredth of it.
struct Spread {
    double commonest = 0.0;
    int    colours   = 0;
};
Spread SpreadOf(const engine::Picture& p) {
    std::map<int, int> counts;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        ++counts[(p.rgba[i] >> 4) << 8 | (p.rgba[i + 1] >> 4) << 4 | (p.rgba[i + 2] >> 4)];
    const double all = static_cast<double>(p.rgba.size() / 4);
    Spread       s;
    for (const auto& [colour, n] : counts) {
        s.commonest = std::max(s.commonest, n / all);
        s.colours += n >= all / 100.0 ? 1 : 0;
    }
    return s;
}

// A few frames of a day on the Forest level, a quarter of a second each: past the loading
// screen, the picture holds the ground in its looks, trees, rocks, the player and the
// interface over them. (The loading screen, a black screen with a few words, is nine tenths
// one colour; the grass of the Forest alone covers about six tenths.)
TEST(DesktopRun, APictureOfALevelByDayIsNotOneColour) {
    (void)testing::VirtualDisplay::Shared();
    testing::TempFolder temp;
    Options             options = ScreenshotRun(temp);
    options.level               = 0;
    options.levelGiven          = true;
    options.frameTime           = 0.25;
    options.frames              = 24;
    std::ostringstream out, err;
    ASSERT_EQ(RunDesktop(options, out, err), 0) << err.str();
    const Spread s = SpreadOf(engine::ReadPng(temp.Path() / "shot.png"));
    EXPECT_LT(s.commonest, 0.75) << "nearly one colour";
    EXPECT_GE(s.colours, 6);
}

// A screenshot run is a headless run in the window: its script drives it and its lines are
// printed; it shows the lobby when no run is named, and a run whose script fails leaves no picture.
TEST(DesktopRun, AScriptedScreenshotRunIsDrivenAsAHeadlessRunAndKeepsNoPictureWhenItFails) {
    (void)testing::VirtualDisplay::Shared();
    const struct {
        const char* script;
        int         status;
        bool        picture;
    } rows[] = {
        {"0 wait-for \"lobby opened\"\n+0.1 quit\n", 0, true},
        {"0 wait-for \"lobby opened\"\n+0.1 click Canvas/NoSuchButton\n", 3, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        testing::TempFolder temp;
        temp.Put("script.txt", row.script);
        Options options     = ScreenshotRun(temp);
        options.frames      = std::nullopt;
        options.inputScript = (temp.Path() / "script.txt").string();
        std::ostringstream out, err;
        EXPECT_EQ(RunDesktop(options, out, err), row.status) << err.str();
        EXPECT_EQ(temp.Has("shot.png"), row.picture);
        EXPECT_NE(out.str().find("input: wait-for \"lobby opened\""), std::string::npos) << out.str();
        // Still in the lobby when it ended.
        EXPECT_NE(out.str().find("\"lobby\":{\"playerLevel\""), std::string::npos) << out.str();
        EXPECT_FALSE(engine::Engine::HasCurrent());
    }
}

// Runs `body` with no display in the environment, as on a server.
template <class F> void WithoutDisplay(F&& body) {
    const char*       was   = std::getenv("DISPLAY");
    const std::string saved = was ? was : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    body();
    if (was) setenv("DISPLAY", saved.c_str(), 1);
}

TEST(DesktopRun, WithoutADisplayAScreenshotIsAnErrorAndAPlainRunGoesOnHeadless) {
    testing::TempFolder temp;
    WithoutDisplay([&] {
        std::ostringstream out, err;
        EXPECT_EQ(RunDesktop(ScreenshotRun(temp), out, err), 2);
        EXPECT_NE(err.str().find("cannot take a screenshot: no display"), std::string::npos) << err.str();
        EXPECT_FALSE(temp.Has("shot.png"));

        Options plain;
        plain.dataDir = (temp.Path() / "data").string();
        plain.frames  = 4;
        std::ostringstream out2, err2;
        EXPECT_EQ(RunDesktop(plain, out2, err2), 0);
        EXPECT_NE(err2.str().find("running headless"), std::string::npos) << err2.str();
        EXPECT_FALSE(engine::Engine::HasCurrent());
    });
}

} // namespace
} // namespace vorrowdun::app
