// The `vorrowdun` program: reads the command line and runs the game.
#include <iostream>

#include "app/Options.h"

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
    std::cout << "vorrowdun: nothing to run yet\n";
    return 0;
}
