#include "app/Options.h"

#include <charconv>

namespace vorrowdun::app {

namespace {

bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string UsageText() {
    return "usage: vorrowdun [options]\n"
           "\n"
           "  --help           show this text and exit\n"
           "  --headless       run without a window, printing what happens\n"
           "  --data-dir DIR   keep settings and saves in DIR\n"
           "  --seed N         seed the random source with N (0 or more)\n"
           "  --frames N       stop after N frames\n"
           "  --screenshot F   with --frames N: run N frames of 1/64 s in the window, write a PNG\n"
           "                   of it to F and exit (status 2 when there is no display)\n";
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
        } else if (a == "--data-dir") {
            const std::string* v = path("a folder");
            if (!v) return r;
            r.options.dataDir = *v;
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
    return r;
}

} // namespace vorrowdun::app
