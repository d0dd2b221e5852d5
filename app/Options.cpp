/*
 * Turns the command line into a ParseResult and supplies the two help texts that describe it.
 * ParseOptions walks the arguments once, left to right: its lambdas fetch and check the value
 * after an option, and the file-local parsers take apart the structured ones, such as item lists
 * and KEY=VALUE pairs. A bad value or unknown option ends the walk at once with an error. The
 * rules about which options go together run only after a full walk, so the order of options on the
 * command line does not matter to them. Options read before an error stay in the result, so the
 * error has to be looked at first.
 */
#include "app/Options.h"

#include "app/Bot.h"
#include "game/data/ItemDatabase.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vorrowdun::app {

namespace {

// Takes digits only: std::from_chars skips no spaces and, for an unsigned type, accepts no sign,
// so " 5", "+5" and "-5" all fail. A number past 64 bits fails through ec.
bool ParseUnsigned(std::string_view text, std::uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    // The whole text must be used up. For "12a" from_chars succeeds and stops at the 'a', so
    // without the ptr test it would pass as 12. In that case `out` holds 12 although the result is
    // false; use it only after true.
    return ec == std::errc() && ptr == end;
}

// A whole number within lo..hi, signs allowed.
bool ParseInt(std::string_view text, long long lo, long long hi, long long& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // For a signed type from_chars reads a leading '-' but not a leading '+': "-5" parses, "+5"
    // does not.
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    // The range is tested after `out` is written, so a number outside lo..hi is left in `out` when
    // this returns false.
    return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

// The limit is for one entry, not for one item: "5x9999,5x9999" is accepted and gives two entries,
// which are not merged.
constexpr int kMostGiven = 9999;

// "ID[xN][,ID[xN]...]": every ID an item of the catalogue, every N from 1 to kMostGiven.
std::string ParseGives(std::string_view text, std::vector<Give>& out) {
    // An empty result means success; otherwise the text completes the sentence "option --give
    // needs ...". "5x150,46" appends {5, 150} and then {46, 1}. Entries ahead of a bad one have
    // already been appended to `out` when the error comes back.
    if (text.empty()) return "an item list such as 5x150,46";
    // The test is <= so that a trailing comma is refused: in "5," the second pass starts at 2, the
    // size of the text, and its empty entry fails as an id. After the last entry `start` becomes
    // size + 1, which ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        // With no further comma, find gives npos; min brings it down to the end of the text, so
        // the last entry needs no case of its own and comma + 1 cannot wrap round to 0.
        const std::size_t      comma = std::min(text.find(',', start), text.size());
        const std::string_view entry = text.substr(start, comma - start);
        // Without an 'x' this is npos, so substr(0, x) below is the whole entry and the count
        // keeps its default of 1.
        const std::size_t      x     = entry.find('x');
        long long              id = 0, count = 1;
        if (!ParseInt(entry.substr(0, x), 0, ItemDatabase::kItemCount - 1, id))
            return "item ids from 0 to " + std::to_string(ItemDatabase::kItemCount - 1) + ", not '" +
                   std::string(entry.substr(0, x)) + "'";
        // "5x" is refused here: substr(x + 1) starts exactly at the end, which is allowed and
        // gives an empty count, and ParseInt fails on empty text.
        if (x != std::string_view::npos && !ParseInt(entry.substr(x + 1), 1, kMostGiven, count))
            return "counts from 1 to " + std::to_string(kMostGiven) + ", not '" +
                   std::string(entry.substr(x + 1)) + "'";
        out.push_back({static_cast<int>(id), static_cast<int>(count)});
        start = comma + 1;
    }
    return {};
}

// "KEY=VALUE" with a key of at least one character; the value may be empty.
bool SplitKeyValue(std::string_view text, std::string& key, std::string& value) {
    // Splits at the first '=', so the value may contain more of them: "A=b=c" gives the key "A"
    // and the value "b=c". On failure `key` and `value` are left as they were.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    key   = text.substr(0, equals);
    value = text.substr(equals + 1);
    return true;
}

// "TYPE:KEY=VALUE", TYPE int, float or string.
std::string ParsePref(std::string_view text, PrefSetting& out) {
    // Like ParseGives, returns an empty string on success and otherwise the end of an "option
    // --pref needs ..." sentence. "int:A=5" gives the key "A" and the int 5. The key is already
    // set when the value turns out to be bad.
    const std::size_t      colon = text.find(':');
    const std::string_view type =
        colon == std::string_view::npos ? std::string_view{} : text.substr(0, colon);
    std::string value;
    // The type must be tested before the split. Without a colon `type` is empty, so the || stops
    // there; otherwise colon + 1 would wrap round to 0 and the whole text would be split as if it
    // followed a type.
    if ((type != "int" && type != "float" && type != "string") ||
        !SplitKeyValue(text.substr(colon + 1), out.key, value))
        return "TYPE:KEY=VALUE with TYPE int, float or string";
    if (type == "int") {
        long long n = 0;
        if (!ParseInt(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n))
            return "a whole number within 32 bits for an int, not '" + value + "'";
        // The cast decides the type that is stored, int here and float below, so the setting keeps
        // the TYPE it was given with. ParseInt has already held n to the range of int.
        out.value = static_cast<int>(n);
    } else if (type == "float") {
        double d = 0.0;
        // ParseNumber only promises a finite double. 1e39 is one, but it lies beyond the range of
        // a float, so the narrowed value is tested again.
        if (!ParseNumber(value, d) || !std::isfinite(static_cast<float>(d)))
            return "a finite number for a float, not '" + value + "'";
        out.value = static_cast<float>(d);
    } else {
        // Text is taken as it stands, and it may be empty: "string:A=" is accepted, while "int:A="
        // and "float:A=" fail in the number parsers.
        out.value = value;
    }
    return {};
}

} // namespace

// Shared by the options that take seconds and by float settings. It reads plain and exponent forms
// ("0.5", "1e3") with '.' as the decimal point whatever the locale, and refuses a leading '+',
// spaces and trailing text.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec]  = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan" as numbers, so they have to be refused by the isfinite
    // test. Callers can then compare the value without thinking of NaN.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The ranges and defaults here are plain text, not built from the checks in ParseOptions. A change
// to a limit there, such as the levels 0 to 4 or the characters 0 to 3, has to be made here by
// hand as well.
std::string UsageText() {
    return "usage: vorrowdun [options]\n"
           "\n"
           "  --help           show this text and exit\n"
           "  --help-driving   show how to drive a headless run (input scripts, test setup) and exit\n"
           "  --headless       run without a window, printing what happens\n"
           "  --data-dir DIR   keep settings and saves in DIR\n"
           "  --assets DIR     read the game's assets from DIR (default: assets/ beside the\n"
           "                   program, else ../share/vorrowdun/assets from it)\n"
           "  --seed N         seed the random source with N (0 or more)\n"
           "  --frames N       stop after N frames\n"
           "  --screenshot F   run as a headless run does, in its fixed frames, in the window; when\n"
           "                   it ends draw its last frame and write a PNG of it to F (status 2\n"
           "                   when there is no display); --frames N, --seconds, --dt, --input and\n"
           "                   the test setup work as for --headless (see --help-driving)\n"
           "\n"
           "The window opens at the lobby; a headless run goes from the splash straight into a\n"
           "run, and so does the window when these name one (past the lobby's locks):\n"
           "  --level L        the level: 0 Forest, 1 Desert, 2 Winter, 3 Lava, 4 Easy (default 0)\n"
           "  --character C    the character, 0 to 3 (default 0); not with --continue\n"
           "  --continue       continue the level's saved run, with its own character\n"
           "  --lobby          headless: stay in the lobby, for an input script to play it\n"
           "  --seconds S      headless or --screenshot: how long to run, in engine seconds since\n"
           "                   launch, the splash and loading included (default 900)\n"
           "  --dt D           headless or --screenshot: seconds per frame, from 0.0001 to 0.25\n"
           "                   (default 1/64)\n";
}

// The script commands listed here correspond one for one to ScriptStep::Kind, and the test setup
// options to the branches of ParseOptions that go through `setup`. Nothing ties them together at
// compile time, so a new kind or option needs its lines added here.
std::string DrivingText() {
    return "Driving a headless run (vorrowdun --headless ...)\n"
           "\n"
           "A --screenshot run in the window is driven the same way, and prints the same lines.\n"
           "\n"
           "  --input FILE     feed the steps of an input script to the game, as a player's input\n"
           "  --bot NAME       a bot plays the run through the same input, with --data-dir DIR: gatherer\n"
           "                   (fells, picks up, eats and drinks, makes a workbench, an axe and a\n"
           "                   pickaxe, goes home at night), builder (also a campfire, a toilet, walls,\n"
           "                   a door and towers around its home, repaired at dawn) or fighter (also\n"
           "                   attacks the creatures that come near, flees at low HP); not with --input.\n"
           "                   It prints a 'bot: ...' line for each decision\n"
           "\n"
           "An input script has one step a line, TIME COMMAND ARGS...; '#' starts a comment, blank\n"
           "lines are allowed. TIME is in engine seconds since launch, unscaled (the splash and\n"
           "loading count), as the event lines are stamped, or +S: S seconds after the previous\n"
           "step ended (the frame it was fed in; for click, hold and drag the frame of the release;\n"
           "for wait-for the frame after its line). A step goes to the first frame that starts at\n"
           "or after its time, once the step before it has ended. Commands:\n"
           "  key NAME down|up           a key: W, A, S, D, Escape, Backspace, Space, R, UpArrow,\n"
           "                             DownArrow, LeftArrow, RightArrow\n"
           "  touch ID X Y down|move|up  finger ID (0-9) at X, Y on the logical screen: 1920 x 1080,\n"
           "                             the origin at the bottom left corner, y up\n"
           "  press PATH                 finger 0 down on the centre of the interface object PATH\n"
           "  release PATH               finger 0 moves to PATH's centre and comes up there\n"
           "  click PATH                 press, and release on the next frame\n"
           "  hold PATH SECONDS          press, and release SECONDS later\n"
           "  drag PATH PATH             press on the first, ten frames of moves, release over the\n"
           "                             second\n"
           "  wait-for \"TEXT\" [SECONDS]  hold the script until an event line holds TEXT (at most\n"
           "                             SECONDS, default 60, unscaled); input:, setup: and summary\n"
           "                             lines never count\n"
           "  summary                    print a summary line now\n"
           "  quit                       end the run\n"
           "PATH names objects from a root down, by name (\"Canvas/PauseButton\"): its first name is\n"
           "looked up in find order, a leading '/' asks for a root. A path step fails when no shown\n"
           "object has that path, or when the hit test at its centre does not reach it (another\n"
           "widget covers it); a drag checks both ends before it starts.\n"
           "Each step is echoed as an 'input: ...' line when it begins. A malformed script is refused\n"
           "before the run starts (status 2). A step that fails, or a wait-for that runs out, prints\n"
           "'input: failed: ...' (and why on standard error), then the summary; the game quits and\n"
           "the status is 3. After the last step the player idles until --seconds.\n"
           "\n"
           "Test setup, only for a headless or screenshot run on --data-dir DIR (never a player's own\n"
           "folder); a 'setup: ...' line after the 'stand-ins:' line lists what is used:\n"
           "  --give ID[xN][,ID[xN]...]  items for the inventory of a new run, after its start\n"
           "                             items, added as the game adds them (what does not fit falls\n"
           "                             at the drop point); not with --continue\n"
           "  --pref TYPE:KEY=VALUE      a stored setting (TYPE int, float or string) written before\n"
           "                             the splash; the splash and the lobby still write their own\n"
           "                             keys at start (repeatable)\n"
           "  --secret KEY=VALUE         an encrypted stored setting, such as RubyAmount (repeatable)\n"
           "  --config KEY=JSON          a configuration key for this run only, never written\n"
           "                             (repeatable); the cipher keys' values show as ***\n"
           "  --now \"YYYY-MM-DD HH:MM:SS\" the local date and time the game reads, running on with\n"
           "                             unscaled engine time; without it a headless run starts at\n"
           "                             2026-01-01 00:00:00\n"
           "  --summary-every morning|S  a summary line at every morning, or every S engine\n"
           "                             seconds, besides the last one\n"
           "\n"
           "The same options, seed, frame time, input script and --now on a fresh data folder print\n"
           "the same standard output, byte for byte.\n";
}

// Expects the arguments without the program's name, since the first element is already read as an
// option. When an option that holds one value is repeated, the last one wins; --give, --pref,
// --secret and --config add to their lists instead.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult      r;
    // A view into `args`, which outlives it; it serves to name an option in the folder rule at the
    // end.
    std::string_view firstSetup; // the first test setup option given
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound before `value` moves i on, so error messages still name the option and not its
        // value.
        const std::string& a     = args[i];
        // Moves i onto the value, so the loop's own ++i then steps past it. The next argument is
        // taken whatever it looks like, so in "--seed -5" the "-5" reaches the number check and is
        // refused there. At the end of the list i stays put, the error is set and the result is
        // null, which the callers pass on by returning.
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
            // The range is tested on the 64-bit number, before the cast to int: 4294967296 is
            // refused here, where a cast first could turn it into 0 and let it through.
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
            // `fits` is called only with a finite number, so the conditions passed in need to
            // state nothing but their limits.
            if (!ParseNumber(*v, s) || !fits(s)) {
                r.error = "option " + a + " needs " + what + ", not '" + *v + "'";
                return std::nullopt;
            }
            return s;
        };
        // The value of a path option, or none (with the error) when it is missing or empty.
        auto path = [&](const char* what) -> const std::string* {
            const std::string* v = value(what);
            // An argument can be present and still empty, as with a quoted "" in a shell; it is
            // refused here. A null from `value` already has its error and is handed on unchanged.
            if (v && v->empty()) {
                r.error = "option " + a + " needs " + what;
                return nullptr;
            }
            return v;
        };
        // The value of a test setup option, whose `parse` gives what is wrong with it, if anything.
        auto setup = [&](const char* what, auto parse) -> bool {
            // `what` is used only when the value is missing. If it is there but wrong, `parse`
            // supplies the end of the sentence itself, and an empty string from it means the value
            // was accepted. The parsers passed in store their results through captured references.
            const std::string* v = value(what);
            if (!v) return false;
            if (const std::string wrong = parse(*v); !wrong.empty()) {
                r.error = "option " + a + " needs " + wrong;
                return false;
            }
            if (firstSetup.empty()) firstSetup = a;
            return true;
        };
        // The help flags do not end the walk: a bad option after --help, or a combination refused
        // below, still sets the error.
        if (a == "--help" || a == "-h") {
            r.options.help = true;
        } else if (a == "--help-driving") {
            r.options.helpDriving = true;
        } else if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--continue") {
            r.options.continueRun = true;
        } else if (a == "--lobby") {
            r.options.lobby = true;
        } else if (a == "--data-dir") {
            const std::string* v = path("a folder");
            if (!v) return r;
            r.options.dataDir = *v;
        } else if (a == "--assets") {
            const std::string* v = path("a folder");
            if (!v) return r;
            r.options.assets = *v;
        } else if (a == "--seed") {
            // The optional is tested for presence, not for its number, so --seed 0 is a valid
            // seed. When it is empty, `number` has already set the error.
            r.options.seed = number();
            if (!r.options.seed) return r;
        } else if (a == "--frames") {
            // Zero passes here, and is refused further down only together with --screenshot.
            r.options.frames = number();
            if (!r.options.frames) return r;
        } else if (a == "--screenshot") {
            const std::string* v = path("a file");
            if (!v) return r;
            r.options.screenshot = *v;
        } else if (a == "--level") {
            const std::optional<int> level = within("a level", 0, 4);
            if (!level) return r;
            r.options.level      = *level;
            // The level number alone cannot tell an explicit --level 0 from the default level,
            // which is also 0, so the fact that it was given is kept apart.
            r.options.levelGiven = true;
        } else if (a == "--character") {
            // An optional needs no such flag: empty means the option was not given, which the
            // --continue rule below relies on.
            r.options.character = within("a character", 0, 3);
            if (!r.options.character) return r;
        } else if (a == "--seconds") {
            const std::optional<double> s =
                seconds("a number of seconds of 0 or more", [](double v) { return v >= 0.0; });
            if (!s) return r;
            r.options.seconds = *s;
        } else if (a == "--dt") {
            // Below a tenth of a millisecond a run would take forever, and a frame time too small
            // to move the clock would never end it.
            const std::optional<double> dt =
                seconds("a frame time from 0.0001 to 0.25 seconds",
                        [](double v) { return v >= kShortestFrame && v <= kLongestFrame; });
            if (!dt) return r;
            r.options.frameTime = *dt;
        } else if (a == "--input") {
            const std::string* v = path("a script file");
            if (!v) return r;
            r.options.inputScript = *v;
        } else if (a == "--bot") {
            const std::string* v = value("a bot's name");
            if (!v) return r;
            // The name is only checked here; what gets stored is the text itself.
            if (!Bot::KindOf(*v)) {
                r.error = "option --bot needs gatherer, builder or fighter, not '" + *v + "'";
                return r;
            }
            r.options.bot = *v;
        } else if (a == "--give") {
            // ParseGives appends straight to the options, so "--give 5 --give 46" gives the same
            // list as "--give 5,46".
            if (!setup("an item list", [&](const std::string& v) { return ParseGives(v, r.options.gives); }))
                return r;
        } else if (a == "--pref") {
            // A fresh setting for each --pref, added to the list only once it has parsed. The list
            // keeps the order of the command line, and two settings of the same key both stay in
            // it.
            PrefSetting pref;
            if (!setup("TYPE:KEY=VALUE", [&](const std::string& v) { return ParsePref(v, pref); })) return r;
            r.options.prefs.push_back(std::move(pref));
        } else if (a == "--secret") {
            PrefSetting secret;
            // Secrets go into the same list as --pref settings, told apart by this flag, so the
            // order between the two kinds is kept as well.
            secret.secret = true;
            std::string text;
            if (!setup("KEY=VALUE", [&](const std::string& v) {
                    return SplitKeyValue(v, secret.key, text) ? std::string() : std::string("KEY=VALUE");
                }))
                return r;
            // A secret has no TYPE and is stored as text, even when it looks like a number.
            secret.value = text;
            r.options.prefs.push_back(std::move(secret));
        } else if (a == "--config") {
            std::string key, text;
            if (!setup("KEY=JSON", [&](const std::string& v) {
                    // Each return in this lambda has to be a std::string: with no return type
                    // declared they must agree, and a bare literal would not compile beside the
                    // others.
                    if (!SplitKeyValue(v, key, text)) return std::string("KEY=JSON");
                    // The JSON is parsed during the walk, so a malformed value is refused like any
                    // other bad option, and the configuration list holds parsed values rather than
                    // text.
                    std::optional<engine::Json> json = engine::ParseJson(text);
                    if (!json) return "a JSON value after " + key + "=";
                    r.options.config.emplace_back(key, *std::move(json));
                    return std::string();
                }))
                return r;
        } else if (a == "--now") {
            if (!setup("a date and time as \"YYYY-MM-DD HH:MM:SS\"", [&](const std::string& v) {
                    // Assigned before it is tested; a date that does not parse leaves `now` empty,
                    // and the branch then returns with the error.
                    r.options.now = engine::ParseDateTime(v);
                    return r.options.now ? std::string()
                                         : "a date and time as \"YYYY-MM-DD HH:MM:SS\", not '" + v + "'";
                }))
                return r;
        } else if (a == "--summary-every") {
            if (!setup("morning or a number of seconds", [&](const std::string& v) {
                    double s = 0.0;
                    // The word is tried first, then a number. The flag tells the two apart, and
                    // the 0.0 beside true is only a filler. An interval of 0 or below is refused
                    // by the kShortestFrame limit, and "inf" by ParseNumber.
                    if (v == "morning")
                        r.options.summaryEvery = SummaryEvery{true, 0.0};
                    else if (ParseNumber(v, s) && s >= kShortestFrame)
                        r.options.summaryEvery = SummaryEvery{false, s};
                    else
                        return "morning or a number of seconds of 0.0001 or more, not '" + v + "'";
                    return std::string();
                }))
                return r;
        } else {
            // Options are matched as whole arguments, so "--seed=5" and a stray word without
            // dashes both end up here.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // From here on each rule that is broken overwrites the error, so the last one is reported.
    // With "--bot gatherer --lobby" and no --headless, the bot rule sets its message first and the
    // lobby rule then replaces it.
    const Options& o = r.options;
    if (o.screenshot) {
        if (o.headless)
            r.error = "option --screenshot needs the window, not --headless";
        else if (o.frames && *o.frames == 0)
            r.error = "option --screenshot needs --frames N of 1 or more: a frame to take";
    }
    // Tests whether a character was given, not which one, so --character 0 is refused with
    // --continue too.
    if (o.continueRun && o.character)
        r.error = "--continue plays the saved run's own character; leave out --character";
    // Input scripts and test setup accept either kind of run. The bot rule below does not use
    // this, because a bot needs --headless itself and a screenshot run is not enough.
    const bool fixedFrames = o.headless || o.screenshot;
    if (o.inputScript && !fixedFrames)
        r.error = "option --input drives a headless run or a screenshot: add --headless or --screenshot F";
    if (o.bot && (!o.headless || !o.dataDir))
        r.error = "option --bot plays a headless run on its own folder: add --headless and --data-dir DIR";
    if (o.bot && o.inputScript) r.error = "option --bot plays the run itself; leave out --input";
    if (o.bot && o.lobby) r.error = "option --bot plays a run, not the lobby; leave out --lobby";
    // Any accepted test setup option needs both a fixed-frame run and a data folder. "--headless
    // --give 5" is refused for want of --data-dir, and the message names --give. With several such
    // options the first on the command line is named.
    if (!firstSetup.empty() && (!fixedFrames || !o.dataDir))
        r.error = "option " + std::string(firstSetup) +
                  " is test setup: it needs --headless (or --screenshot F) and --data-dir DIR, so that a "
                  "player's own folder is never touched";
    // ParseGives refuses an empty list, so an accepted --give leaves at least one entry, and a
    // non-empty list is proof enough that the option was given.
    if (!o.gives.empty() && o.continueRun) r.error = "option --give adds to a new run, not with --continue";
    if (o.lobby && o.NamesRun())
        r.error = "--lobby stays in the lobby; leave out --level, --character and --continue";
    return r;
}

} // namespace vorrowdun::app
