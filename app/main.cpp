// The `vorrowdun` program: reads the command line and runs the game, in a window when this build
// has one and a display is there, else headless.
#include "app/Headless.h"
#include "app/Options.h"
#include "app/Storage.h"
#if VD_HAVE_DESKTOP
#include "app/Desktop.h"
#endif

#include <iostream>

int main(int argc, char** argv) {
    using namespace vorrowdun::app;
    const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "vorrowdun: " << parsed.error << "\n(try --help)\n";
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (options.helpDriving) {
        std::cout << DrivingText();
        return 0;
    }
    // A folder that is not the assets is a bad value, like any other.
    if (options.assets) {
        if (const std::string error = UseAssetFolder(options); !error.empty()) {
            std::cerr << "vorrowdun: " << error << "\n";
            return 2;
        }
    }
    if (options.headless) return RunHeadless(options, std::cout, std::cerr);
#if VD_HAVE_DESKTOP
    return RunDesktop(options, std::cout, std::cerr);
#else
    if (options.screenshot) {
        std::cerr << "vorrowdun: this build has no window; cannot take a screenshot\n";
        return 2;
    }
    std::cerr << "vorrowdun: this build has no window; running headless\n";
    return RunHeadless(options, std::cout, std::cerr);
#endif
}
