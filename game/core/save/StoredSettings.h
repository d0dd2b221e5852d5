// Everything the game remembers between launches besides the slot files, in one table: each
// key with its kind and the default its readers use. Plain settings are whole numbers, floats
// and texts in the settings store; encrypted ones are texts through SecretPlayerPrefs (numbers
// as their decimal text). Keys are read and written at the moment they are needed; nothing here
// caches the store. A stored value of the wrong kind, or an encrypted text that is not a number
// where one is read, gives the reader's default.
#pragma once

#include <string>
#include <string_view>

namespace vorrowdun {

// A plain whole number.
struct IntSetting {
    std::string key;
    int         fallback = 0;

    [[nodiscard]] int Get() const;
    [[nodiscard]] int Get(int otherFallback) const; // a reader with a default of its own
    // An index into a table of `count`: the stored value when it lies in 0..count-1, else the
    // default (logged).
    [[nodiscard]] int  Index(int count) const;
    void               Set(int value) const;
    [[nodiscard]] bool Stored() const;
    void               Delete() const;
};

struct FloatSetting {
    std::string key;
    float       fallback = 0.0f;

    [[nodiscard]] float Get() const;
    void                Set(float value) const;
};

struct TextSetting {
    std::string key;
    std::string fallback;

    [[nodiscard]] std::string Get() const;
    void                      Set(std::string_view value) const;
    void                      Delete() const;
};

// An encrypted text (a number as its decimal text).
struct SecretSetting {
    std::string key;
    std::string fallback = "0";

    [[nodiscard]] std::string Get() const;
    // The decimal number stored; the default's number when none is stored or it is not one.
    [[nodiscard]] int GetInt() const;
    [[nodiscard]] int GetInt(int otherFallback) const;
    // A lock key: any stored number but 0 is unlocked.
    [[nodiscard]] bool Unlocked() const { return GetInt() != 0; }
    void               Set(std::string_view value) const;
    void               SetInt(int value) const { Set(std::to_string(value)); }
    [[nodiscard]] bool Stored() const;
    // Stored, but not readable with the settings key (written with another one).
    [[nodiscard]] bool Unreadable() const;
};

// The table. Keys with a number at their end take it as the argument.
namespace Prefs {

// ---- plain
// `LanguageIndex` 0..10; the settings window reads it with kLanguageUnset to learn that none is stored.
inline const IntSetting Language{"Language", 0};
inline constexpr int    kLanguageUnset = -1;
inline const IntSetting FirstLobby{"FirstLobby", 0};
// 1 on, anything else off.
inline const IntSetting OnMusic{"OnMusic", 1};
inline const IntSetting OnSound{"OnSound", 1};
inline const IntSetting OnVibrate{"OnVibrate", 1};
// The character (0..3) and the level (0..4) of the next run; 1 when it continues the level's slot.
inline const IntSetting ActorIndex{"ActorIndex", 0};
inline const IntSetting BGLevel{"BGLevel", 0};
inline const IntSetting LoadLevel{"LoadLevel", 0};
// The load cool-down: when the last load was made, and 1 while its cool-down is pending.
inline const TextSetting SaveLastLoadTime{"SaveLastLoadTime", ""};
inline const IntSetting  LoadCoolTime{"LoadCoolTime", 0};
// The level cards' scroll position.
inline const FloatSetting ScrollPositionX{"ScrollPositionX", 200.0f};
// Start item `slot` (0..4) chosen for the next new run.
[[nodiscard]] IntSetting AddItem(int slot);
inline const IntSetting  IntroScene{"IntroScene", 0};
inline const IntSetting  RecordCoin{"RecordCoin", 0};
// The guard of the achievement for reaching day `day` (10, 20, 30, 50, 100).
[[nodiscard]] IntSetting SurvivalDay(int day);
inline const IntSetting  FirstAltar{"FirstAltar", 0};
inline const IntSetting  ShowGaugeText{"ShowGaugeText", 0};
// Achievements made while no report was taken, to report at the next sign-in: "4,9".
inline const TextSetting AchievementsToReport{"AchievementsToReport", ""};
// The daily sign-in and the spin wheel.
inline const IntSetting  dayTime{"dayTime", 0};
inline const IntSetting  SignInDays{"SignInDays", 0};
inline const IntSetting  isSignIn{"isSignIn", 0};
[[nodiscard]] IntSetting isOnClickDoubleCaimDay(int day);
inline const IntSetting  FreeTime{"FreeTime", 300};
inline const IntSetting  IsFreeTime{"IsFreeTime", 0};

// ---- encrypted
inline const SecretSetting  RubyAmount{"RubyAmount", "0"};
inline const SecretSetting  AccrueTotalCoin{"AccrueTotalCoin", "0"};
[[nodiscard]] SecretSetting ActorLocked(int actor); // "1" unlocked
[[nodiscard]] SecretSetting BGLocked(int level);    // levels 1..3; "1" unlocked
[[nodiscard]] SecretSetting LevelDay(int level);    // best day count
[[nodiscard]] SecretSetting LevelTime(int level);   // best survival time, whole seconds
inline const SecretSetting  ClearEasyMode{"ClearEasyMode", "0"};

} // namespace Prefs

} // namespace vorrowdun
