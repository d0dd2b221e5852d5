// The program's window runs: a screenshot run writes the window's picture and ends; without a
// display a screenshot is an error and a plain run goes on headless.
#include "app/Desktop.h"
#include "engine/backend/Png.h"
#include "engine/core/Engine.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

#include <cstdlib>
#include <gtest/gtest.h>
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
