// Application services: the system language from the locale, quit, links, screen, vibration,
// and the platform's pause and quit events reaching the game's hooks.
#include "PlatformFixture.h"
#include "engine/storage/SettingsStore.h"

#include <map>

namespace vorrowdun::engine {
namespace {

using Env = std::map<std::string, std::string>;

// Stands in for the process environment. The map is moved into the returned function, which
// therefore needs nothing of the caller's to stay alive. A missing name gives nullopt, while a
// name set to empty text gives an empty string, and the locale test needs both cases.
EnvironmentLookup Lookup(Env env) {
    return [env = std::move(env)](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

TEST(SystemLanguage, ComesFromTheLanguageCodeOfTheLocale) {
    using L                                = SystemLanguage;
    // The code before the country, encoding or modifier decides, in either case of letters. It
    // must match whole: "korean" is not taken for "ko". "C" and "POSIX" count as English, while
    // empty text and a language outside the list give Unknown.
    const std::pair<const char*, L> rows[] = {
        {"ko_KR.UTF-8", L::Korean},
        {"KO_kr", L::Korean},
        {"ja_JP.eucJP", L::Japanese},
        {"zh_CN.UTF-8", L::Chinese},
        {"zh_TW.Big5", L::Chinese},
        {"zh-Hant", L::Chinese},
        {"pt_BR.UTF-8", L::Portuguese},
        {"pt", L::Portuguese},
        {"ru_RU", L::Russian},
        {"tr_TR.UTF-8", L::Turkish},
        {"es_ES@euro", L::Spanish},
        {"th_TH", L::Thai},
        {"fr_CA.UTF-8", L::French},
        {"en_GB.UTF-8", L::English},
        {"C", L::English},
        {"C.UTF-8", L::English},
        {"POSIX", L::English},
        {"de_DE.UTF-8", L::Unknown},
        {"", L::Unknown},
        {"korean", L::Unknown},
    };
    for (const auto& [locale, language] : rows) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
    EXPECT_EQ(LanguageName(L::Portuguese), "Portuguese");
    EXPECT_EQ(LanguageName(L::Chinese), "Chinese");
    EXPECT_EQ(LanguageName(L::Unknown), "Unknown");
}

TEST(SystemLanguage, TheDesktopReadsTheLocaleOfItsEnvironmentInTheUsualOrder) {
    using L                        = SystemLanguage;
    // LC_ALL goes before LC_MESSAGES, and that before LANG. An empty LC_ALL counts as not set, so
    // the second row falls through to Japanese. With nothing set the answer is English, although
    // LanguageOfLocale gives Unknown for empty text.
    const std::pair<Env, L> rows[] = {
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "ko_KR.UTF-8"}}, L::French},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "ko_KR.UTF-8"}}, L::Japanese},
        {{{"LANG", "pt_BR.UTF-8"}}, L::Portuguese},
        {{}, L::English}, // the C locale, as CI runs
    };
    for (const auto& [env, language] : rows) EXPECT_EQ(DesktopApp(Lookup(env)).Language(), language);
}

using AppServicesTest = PlatformFixture;

TEST_F(AppServicesTest, TheDesktopQuitsTheLoopAndLogsWhatItCannotDo) {
    LogCapture   log;
    AppServices& app = Services().App();
    app.OpenUrl("mailto:someone@example.com?subject=hello");
    app.Vibrate();
    // Before the first request there is no mode at all, rather than a default one; afterwards the
    // requested mode can be read back.
    EXPECT_EQ(app.RequestedScreen(), std::nullopt);
    app.RequestScreen({1920, 1080, true});
    EXPECT_EQ(app.RequestedScreen(), (ScreenMode{1920, 1080, true}));
    EXPECT_FALSE(engine.QuitRequested());
    app.Quit();
    // Quit only raises the engine's flag; whoever runs the loop has to look at it and stop.
    EXPECT_TRUE(engine.QuitRequested());
    for (const char* line : {"app: open mailto:someone@example.com?subject=hello", "app: vibrate",
                             "app: screen 1920x1080 full", "app: quit"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

// A component kept across loads that notes the application's events and, at quit, stores what
// it has to keep, as the spin wheel stores its countdown.
struct KeptNotes : Component {
    std::vector<std::string> events;
    void                     OnApplicationPause(bool paused) override {
        events.push_back((paused ? "pause @" : "resume @") + std::to_string(Time::Frame()));
    }
    void OnApplicationQuit() override {
        events.push_back("quit");
        // The value is only handed to the store here. The quit test relies on the store being
        // written to its file after this hook.
        GetService<SettingsStore>().SetInt("FreeTime", 42);
    }
};

TEST_F(AppServicesTest, PauseEventsReachKeptObjectsAtTheNextQueuePoint) {
    GameObject& kept = CreateObject("kept");
    KeepAcrossLoads(kept);
    auto& notes = kept.AddComponent<KeptNotes>();
    Run(1);
    // Posting only queues the event. One frame has run by now, so the hook hears it in frame 2,
    // and the resume posted after that in frame 3.
    PostApplicationPause(true);
    EXPECT_TRUE(notes.events.empty()) << "not inside the platform's call";
    Run(1);
    PostApplicationPause(false);
    Run(1);
    EXPECT_EQ(notes.events, (std::vector<std::string>{"pause @2", "resume @3"}));
}

TEST_F(AppServicesTest, QuitReachesAKeptObjectsHookBeforeTheSettingsAreWritten) {
    GameObject& kept = CreateObject("kept");
    KeepAcrossLoads(kept);
    auto& notes        = kept.AddComponent<KeptNotes>();
    auto& exitButton   = CreateObject("exit").AddComponent<AskOnFrame>();
    // The quit is asked for from inside a frame, as a button would do it, and not from between two
    // frames.
    exitButton.onFrame = 3;
    exitButton.what    = [] { GetService<Platform>().App().Quit(); };

    // the program's loop
    while (!engine.QuitRequested()) engine.Tick(kFrame);
    // The loop looks at the flag between ticks, so frame 3 still runs to its end and no fourth one
    // starts.
    EXPECT_EQ(engine.Frame(), 3u);
    // Asking to quit has not yet written the settings; that is left to SendApplicationQuit.
    EXPECT_FALSE(data.Has(std::string(SettingsStore::kFileName)));
    engine.SendApplicationQuit();

    EXPECT_EQ(notes.events, (std::vector<std::string>{"quit"}));
    const auto prefs = ParseJson(data.Get(std::string(SettingsStore::kFileName)));
    ASSERT_TRUE(prefs);
    // The 42 is set only in the quit hook, so finding it in the file proves the order: had the
    // settings been written before the hooks ran, it would be absent.
    EXPECT_EQ((*prefs)["ints"]["FreeTime"], 42);
}

TEST_F(AppServicesTest, TheRecorderSeesEveryRequestInOrderAndDoesNothingElse) {
    auto& app    = Services().Install<RecordingApp>();
    app.language = SystemLanguage::Thai;
    app.RequestScreen({1920, 1080, true});
    app.Vibrate();
    app.OpenUrl("mailto:a@b.c");
    app.Quit();
    EXPECT_EQ(app.Requests(),
              (std::vector<std::string>{"screen 1920x1080 full", "vibrate", "open mailto:a@b.c", "quit"}));
    // The language set on the recorder is read back through Platform, which shows that game code
    // reaches the installed recorder.
    EXPECT_EQ(Services().App().Language(), SystemLanguage::Thai);
    // Unlike the desktop's Quit, the recorder's leaves the engine's flag alone, so a test can go
    // on ticking after it.
    EXPECT_FALSE(engine.QuitRequested());
}

} // namespace
} // namespace vorrowdun::engine
