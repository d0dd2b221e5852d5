// Application services: quit, open a link, the system language, the screen mode and vibration;
// and the platform's pause events into the game's hooks. The program's loop ends once quit was
// asked (Engine::QuitRequested) and then runs the quit hooks (Engine::SendApplicationQuit), which
// come before the last settings write.
#pragma once

#include "engine/platform/RequestLog.h"
#include "engine/storage/DataFolder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorrowdun::engine {

// The system languages the game tells apart; every other one is Unknown.
enum class SystemLanguage : std::uint8_t {
    Unknown    = 0,
    English    = 1,
    Korean     = 2,
    Japanese   = 3,
    Chinese    = 4,
    Portuguese = 5,
    Russian    = 6,
    Turkish    = 7,
    Spanish    = 8,
    Thai       = 9,
    French     = 10,
};

// The language's English name ("Korean"); "Unknown" for Unknown.
[[nodiscard]] std::string_view LanguageName(SystemLanguage language);
// The language of a locale name such as "pt_BR.UTF-8", "ko" or "zh-TW", by its language code
// (any region or script of Chinese is Chinese); the C and POSIX locales are English.
[[nodiscard]] SystemLanguage LanguageOfLocale(std::string_view locale);
// The locale the program's texts follow: $LC_ALL, else $LC_MESSAGES, else $LANG (empty values
// count as unset), else "C".
[[nodiscard]] std::string MessagesLocale(const EnvironmentLookup& environment = ReadEnvironment);

struct ScreenMode {
    int  width                               = 1920;
    int  height                              = 1080;
    bool fullScreen                          = true;
    bool operator==(const ScreenMode&) const = default;
};

class AppServices {
public:
    virtual ~AppServices() = default;

    // Ends the program's loop after this frame.
    virtual void Quit() = 0;
    // Opens a web page or a "mailto:" link with the system's handler.
    virtual void                         OpenUrl(std::string_view url) = 0;
    [[nodiscard]] virtual SystemLanguage Language() const              = 0;
    // The window backend applies the last mode asked for.
    virtual void                                    RequestScreen(ScreenMode mode) = 0;
    [[nodiscard]] virtual std::optional<ScreenMode> RequestedScreen() const        = 0;
    // One short vibration of the device.
    virtual void Vibrate() = 0;
};

// The platform's own events: the game went to the background (true) or came back (false). Every
// live component's pause hook runs at the next queue point.
void PostApplicationPause(bool paused);

// The desktop and headless stand-in: quit ends the loop, links and vibrations are logged, and the
// language comes from the locale of the environment it is given.
class DesktopApp : public AppServices {
public:
    explicit DesktopApp(EnvironmentLookup environment = ReadEnvironment);

    void                                    Quit() override;
    void                                    OpenUrl(std::string_view url) override;
    [[nodiscard]] SystemLanguage            Language() const override;
    void                                    RequestScreen(ScreenMode mode) override;
    [[nodiscard]] std::optional<ScreenMode> RequestedScreen() const override { return screen_; }
    void                                    Vibrate() override;

private:
    EnvironmentLookup         environment_;
    std::optional<ScreenMode> screen_;
};

// For tests: records every request ("quit", "open <url>", "screen 1920x1080 full", "vibrate")
// and does nothing else; the language is whatever the test sets.
class RecordingApp : public AppServices, public RequestLog {
public:
    SystemLanguage language = SystemLanguage::English;

    void                                    Quit() override { Record("quit"); }
    void                                    OpenUrl(std::string_view url) override;
    [[nodiscard]] SystemLanguage            Language() const override { return language; }
    void                                    RequestScreen(ScreenMode mode) override;
    [[nodiscard]] std::optional<ScreenMode> RequestedScreen() const override { return screen_; }
    void                                    Vibrate() override { Record("vibrate"); }

private:
    std::optional<ScreenMode> screen_;
};

} // namespace vorrowdun::engine
