/*
 * Turns a locale name into one of the game's languages and carries out application requests for
 * the desktop and for tests. DesktopApp::Language takes the locale from the environment through
 * MessagesLocale, and LanguageOfLocale cuts out the language code and looks it up in the table
 * below. Both implementations remember the last screen mode asked for, which RequestedScreen hands
 * out. Pause events take their own path, through the platform queue to the current engine.
 */
#include "engine/platform/AppServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformQueue.h"

#include <array>
#include <utility>

namespace vorrowdun::engine {

namespace {

struct LanguageRow {
    std::string_view code; // ISO 639-1
    SystemLanguage   language;
    std::string_view name;
};

// clang-format off
constexpr std::array<LanguageRow, 10> kLanguages = {{
    {"en", SystemLanguage::English,    "English"},
    {"ko", SystemLanguage::Korean,     "Korean"},
    {"ja", SystemLanguage::Japanese,   "Japanese"},
    {"zh", SystemLanguage::Chinese,    "Chinese"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ru", SystemLanguage::Russian,    "Russian"},
    {"tr", SystemLanguage::Turkish,    "Turkish"},
    {"es", SystemLanguage::Spanish,    "Spanish"},
    {"th", SystemLanguage::Thai,       "Thai"},
    {"fr", SystemLanguage::French,     "French"},
}};
// clang-format on

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ScreenText(ScreenMode mode) {
    return std::to_string(mode.width) + "x" + std::to_string(mode.height) +
           (mode.fullScreen ? " full" : " window");
}

} // namespace

std::string_view LanguageName(SystemLanguage language) {
    for (const LanguageRow& row : kLanguages)
        if (row.language == language) return row.name;
    return "Unknown";
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // "language[_territory][.codeset][@modifier]", or a tag such as "zh-TW"
    const std::size_t end  = locale.find_first_of("_.@-");
    // For "pt_BR.UTF-8" the first separator is at 2, which leaves "pt". A name without one, such
    // as "ko", gives npos, and substr then takes the whole name.
    std::string       code = std::string(locale.substr(0, end));
    for (char& c : code) c = Lower(c);
    // These two have no row in the table, so they are caught before the search, which would end in
    // Unknown.
    if (code == "c" || code == "posix") return SystemLanguage::English;
    for (const LanguageRow& row : kLanguages)
        if (row.code == code) return row.language;
    return SystemLanguage::Unknown;
}

std::string MessagesLocale(const EnvironmentLookup& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An unset or empty value moves on to the next name: an empty LC_ALL with LANG "ko_KR" and
        // no LC_MESSAGES gives "ko_KR".
        if (std::optional<std::string> value = environment(name); value && !value->empty()) return *value;
    }
    return "C";
}

void PostApplicationPause(bool paused) {
    // The current engine is looked up when the queued call runs, not here. `paused` is captured by
    // value because this function has returned by then.
    PostToPlatformQueue(0.0, paused ? "application paused" : "application resumed",
                        [paused] { Engine::Current().SendApplicationPause(paused); });
}

// ---------------------------------------------------------------- desktop

DesktopApp::DesktopApp(EnvironmentLookup environment) : environment_(std::move(environment)) {}

void DesktopApp::Quit() {
    Log::Info("app: quit");
    Engine::Current().RequestQuit();
}

void DesktopApp::OpenUrl(std::string_view url) {
    Log::Info("app: open " + std::string(url));
}

SystemLanguage DesktopApp::Language() const {
    return LanguageOfLocale(MessagesLocale(environment_));
}

void DesktopApp::RequestScreen(ScreenMode mode) {
    screen_ = mode;
    Log::Info("app: screen " + ScreenText(mode));
}

void DesktopApp::Vibrate() {
    Log::Info("app: vibrate");
}

// ---------------------------------------------------------------- recorder

void RecordingApp::OpenUrl(std::string_view url) {
    Record("open " + std::string(url));
}

void RecordingApp::RequestScreen(ScreenMode mode) {
    screen_ = mode;
    Record("screen " + ScreenText(mode));
}

} // namespace vorrowdun::engine
