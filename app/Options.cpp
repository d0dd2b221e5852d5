#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace vorrowdun::app {

namespace {

bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A finite decimal number ("900", "0.25", "1e3").
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

constexpr double kLongestFrame = 0.25;

} // namespace

std::string UsageText() {
    return "usage: vorrowdun [options]\n"
           "\n"
           "  --help           show this text and exit\n"
           "  --headless       run without a window, printing what happens\n"
           "  --data-dir DIR   keep settings and saves in DIR\n"
           "  --assets DIR     read the game's assets from DIR (default: assets/ beside the\n"
           "                   program, else ../share/vorrowdun/assets from it)\n"
           "  --seed N         seed the random source with N (0 or more)\n"
           "  --frames N       stop after N frames\n"
           "  --screenshot F   with --frames N: run N frames of 1/64 s in the window, write a PNG\n"
           "                   of it to F and exit (status 2 when there is no display)\n"
           "\n"
           "From the splash the game goes straight into a run, past the lobby's locks:\n"
           "  --level L        the level: 0 Forest, 1 Desert, 2 Winter, 3 Lava, 4 Easy (default 0)\n"
           "  --character C    the character, 0 to 3 (default 0); not with --continue\n"
           "  --continue       continue the level's saved run, with its own character\n"
           "  --seconds S      headless: seconds of game time to run (default 900)\n"
           "  --dt D           headless: seconds per frame, above 0 and at most 0.25 (default 1/64)\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a     = args[i];
        auto               value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = "option " + a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // The value of a number option, or none (with the error) when it is missing or bad.
        auto number = [&]() -> std::optional<std::uint64_t> {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            std::uint64_t n = 0;
            if (!ParseUnsigned(*v, n)) {
                r.error = "option " + a + " needs a whole number of 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
            return n;
        };
        // A whole number within lo..hi, or none (with the error).
        auto within = [&](const char* what, std::uint64_t lo, std::uint64_t hi) -> std::optional<int> {
            const std::string* v = value(what);
            if (!v) return std::nullopt;
            std::uint64_t n = 0;
            if (!ParseUnsigned(*v, n) || n < lo || n > hi) {
                r.error = "option " + a + " needs " + what + " from " + std::to_string(lo) + " to " +
                          std::to_string(hi) + ", not '" + *v + "'";
                return std::nullopt;
            }
            return static_cast<int>(n);
        };
        // A number of seconds that `fits`, or none (with the error) when it is missing, bad, not
        // finite or does not fit.
        auto seconds = [&](const char* what, auto fits) -> std::optional<double> {
            const std::string* v = value(what);
            if (!v) return std::nullopt;
            double s = 0.0;
            if (!ParseNumber(*v, s) || !fits(s)) {
                r.error = "option " + a + " needs " + what + ", not '" + *v + "'";
                return std::nullopt;
            }
            return s;
        };
        // The value of a path option, or none (with the error) when it is missing or empty.
        auto path = [&](const char* what) -> const std::string* {
            const std::string* v = value(what);
            if (v && v->empty()) {
                r.error = "option " + a + " needs " + what;
                return nullptr;
            }
            return v;
        };
        if (a == "--help" || a == "-h") {
            r.options.help = true;
        } else if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--continue") {
            r.options.continueRun = true;
        } else if (a == "--data-dir") {
            const std::string* v = path("a folder");
            if (!v) return r;
            r.options.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = path("a folder");
            if (!v) return r;
            r.options.assets = *v;
        } else if (a == "--seed") {
            r.options.seed = number();
            if (!r.options.seed) return r;
        } else if (a == "--frames") {
            r.options.frames = number();
            if (!r.options.frames) return r;
        } else if (a == "--screenshot") {
            const std::string* v = path("a file");
            if (!v) return r;
            r.options.screenshot = *v;
        } else if (a == "--level") {
            const std::optional<int> level = within("a level", 0, 4);
            if (!level) return r;
            r.options.level = *level;
        } else if (a == "--character") {
            r.options.character = within("a character", 0, 3);
            if (!r.options.character) return r;
        } else if (a == "--seconds") {
            const std::optional<double> s =
                seconds("a number of seconds of 0 or more", [](double v) { return v >= 0.0; });
            if (!s) return r;
            r.options.seconds = *s;
        } else if (a == "--dt") {
            const std::optional<double> dt = seconds("a frame time above 0 and at most 0.25 seconds",
                                                     [](double v) { return v > 0.0 && v <= kLongestFrame; });
            if (!dt) return r;
            r.options.frameTime = *dt;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    if (r.options.screenshot) {
        if (r.options.headless)
            r.error = "option --screenshot needs the window, not --headless";
        else if (!r.options.frames || *r.options.frames == 0)
            r.error = "option --screenshot needs --frames N (1 or more)";
    }
    if (r.options.continueRun && r.options.character)
        r.error = "--continue plays the saved run's own character; leave out --character";
    return r;
}

} // namespace vorrowdun::app
