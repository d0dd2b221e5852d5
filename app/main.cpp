// The `vorrowdun` program: reads the command line and runs the game.
#include "app/Headless.h"
#include "app/Options.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace vorrowdun::app;
    const ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "vorrowdun: " << parsed.error << "\n(try --help)\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << UsageText();
        return 0;
    }
    if (!parsed.options.headless) std::cerr << "vorrowdun: this build has no window; running headless\n";
    return RunHeadless(parsed.options, std::cout);
}
