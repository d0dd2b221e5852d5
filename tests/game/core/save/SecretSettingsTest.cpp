/*
 * Checks encrypted settings from the bottom up: the cipher, the entry key derived from a setting's
 * name, then SecretPlayerPrefs and SecretInt on a store in a temporary folder. A value is
 * enciphered and stored under KeyOf(name); reads go the other way and fall back to the caller's
 * default. The SecretSettings fixture goes round that path to plant or inspect raw entries. Tests
 * that look at the file run a frame with Tick() first.
 */
#include "SaveFixture.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/save/DeleteAllData.h"
#include "game/core/save/SecretCipher.h"
#include "game/core/save/SecretInt.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/core/save/SecretPrefsEntry.h"

#include <climits>
#include <set>

namespace vorrowdun::testing {
namespace {

using namespace std::string_literals;

constexpr std::string_view kFFFD = "\xEF\xBF\xBD";

TEST(SecretCipher, KnownAnswers) {
    const SecretCipher cipher("TestKey0123456789AB");
    // Cipher text is base64 of whole 8-byte blocks: the empty text and "35" each fill one block,
    // 12 characters in base64, while the 15 bytes of JSON take one byte of padding to make 16,
    // which is 24 characters.
    const struct {
        std::string_view plain, cipherText;
    } cases[] = {
        {"", "jDyZmfNvQSM="}, // one whole block of padding
        {"35", "386e4gIne50="},
        {R"({"saved":false})", "JtrjTlAHQ5L0VKtIhx6M2y=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cipher.Encipher(c.plain), c.cipherText) << c.plain;
        EXPECT_EQ(cipher.Decipher(c.cipherText), std::string(c.plain)) << c.plain;
    }
    const std::string text = "Caf\xC3\xA9 \xE2\x98\x83 \xF0\x9F\x98\x80";
    EXPECT_EQ(cipher.Decipher(cipher.Encipher(text)), text);
}

TEST(SecretCipher, TextThatIsNotItsCipherTextGivesNoneOrGarbageNeverACrash) {
    const SecretCipher cipher("TestKey0123456789AB");
    // In turn: characters outside base64, a missing =, a trailing space, 7 bytes where a block
    // needs 8, and two whole blocks whose padding is wrong.
    for (const std::string_view bad :
         {"!!!notbase64", "jDyZmfNvQSM", "jDyZmfNvQSM= ", "AAAAAAAAAA==", "AAAAAAAAAAAAAAAAAAAAAA=="}) {
        EXPECT_EQ(cipher.Decipher(bad), std::nullopt) << bad;
    }
    // Written with another key, this one still passes the padding check: the bytes it gives are
    // garbage, turned into valid text.
    const std::optional<std::string> garbage =
        SecretCipher("WrongKey00000000713").Decipher("JtrjTlAHQ5L0VKtIhx6M2y==");
    ASSERT_TRUE(garbage.has_value());
    EXPECT_NE(*garbage, R"({"saved":false})");
    EXPECT_NE(garbage->find(kFFFD), std::string::npos);
}

std::string Hex(std::string_view bytes) {
    std::string out;
    // unsigned char matters: a byte above 7F in a signed char would make c >> 4 a negative index.
    for (unsigned char c : bytes)
        out += "0123456789ABCDEF"[c >> 4], out += "0123456789ABCDEF"[c & 15], out += ' ';
    return out;
}

TEST(SecretPrefsEntry, DigestBytesDecodeByTheSettingsOwnRule) {
    // As with E0 80 80 below, F4 90 80 80 splits into F4 90 and two lone 80s, so three
    // replacements. The A after E2 82 is written \x41 because a plain A there would be read as one
    // more hex digit, and the last case needs the s suffix to keep its null byte.
    const std::string r(kFFFD);
    const struct {
        std::string bytes, text;
    } cases[] = {
        {"\xE0\x80\x80", r + r}, // not three: E0 80 is one replacement, the lone 80 another
        {"\xE2\x82\x41", r + "A"},
        {"\xC0\xAF", r + r},
        {"\xED\xA0\x80", r + r},
        {"\xF4\x90\x80\x80", r + r + r},
        {"\xF0\x90\x80\x41", r + "A"}, // a started sequence broken by a byte outside 80-BF
        {"\xE2\x82", r},               // ... or by the end
        {"\xF1\x80\x80", r},
        {"\xC2\x41", r + "A"},
        {"\x80", r},
        {"\xF5", r},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // above U+FFFF
        {"\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"A\x00\x7F"s, "A\x00\x7F"s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(SecretPrefsEntry::DecodeDigest(c.bytes)), Hex(c.text)) << Hex(c.bytes);
}

TEST(SecretPrefsEntry, EveryKeyNameInUseHasItsOwnEntryKey) {
    // MD5("RubyAmount") = 0ff0e794f80bf536e2714197eb2e9c1b
    const std::string r(kFFFD);
    // Byte by byte: 0F stays; F0, E7 94 and F8 give one replacement each; 0B stays; F5 is
    // replaced; 36 is 6; E2 is replaced; 71 41 is qA; 97 and EB are replaced; 2E is the dot; 9C is
    // replaced; 1B stays.
    EXPECT_EQ(Hex(SecretPrefsEntry::KeyOf("RubyAmount")),
              Hex("\x0F" + r + r + r + "\x0B" + r + "6" + r + "qA" + r + r + "." + r + "\x1B"));

    std::vector<std::string> names = {"RubyAmount", "AccrueTotalCoin", "ClearEasyMode"};
    for (int i = 0; i <= 4; ++i) names.push_back("LevelDay" + std::to_string(i));
    for (int i = 0; i <= 4; ++i) names.push_back("LevelTime" + std::to_string(i));
    for (int i = 0; i <= 5; ++i) names.push_back("BGLocked" + std::to_string(i));
    for (int i = 0; i <= 3; ++i) names.push_back("ActorLocked" + std::to_string(i));
    // Replacement loses bytes, so two digests could decode to one text, and those settings would
    // overwrite each other. The 23 names must give 23 keys; a new secret name belongs in this
    // list.
    std::set<std::string> keys;
    for (const std::string& name : names) keys.insert(SecretPrefsEntry::KeyOf(name));
    EXPECT_EQ(keys.size(), names.size());
}

class SecretSettings : public SaveFolder {
protected:
    // Looked up at each call, because Restart() puts a new engine in place.
    static engine::SettingsStore& Store() { return engine::GetService<engine::SettingsStore>(); }
    static std::string            Stored(std::string_view name) {
                   return Store().GetString(SecretPrefsEntry::KeyOf(name));
    }
    static SecretCipher SettingsCipher() { return SecretCipher(kSettingsKey); }
};

TEST_F(SecretSettings, GetStringGivesTheDefaultOnlyWhenNothingIsStored) {
    EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", "-1"), "-1");
    EXPECT_EQ(SecretPlayerPrefs::GetInt("RubyAmount", -1), -1);

    // Stored empty text still takes 12 characters, which sets it apart from a missing entry: it
    // reads as "" and not as the default "x".
    SecretPlayerPrefs::SetString("ClearEasyMode", "");
    EXPECT_EQ(Stored("ClearEasyMode").size(), 12u) << "one whole block of padding";
    EXPECT_EQ(SecretPlayerPrefs::GetString("ClearEasyMode", "x"), "");

    SecretPlayerPrefs::SetString("LevelDay2", "35");
    EXPECT_EQ(Stored("LevelDay2"), SettingsCipher().Encipher("35"));
    EXPECT_EQ(SecretPlayerPrefs::GetString("LevelDay2", "0"), "35");
    EXPECT_EQ(SecretPlayerPrefs::GetInt("LevelDay2", 0), 35);

    SecretInt purse;
    purse.Set(35);
    // Takes text that is already enciphered and stores it as is; SecretInt uses the settings key
    // too, so GetString can decipher it.
    SecretPlayerPrefs::SetAlreadyString("RubyAmount", purse.GetString());
    EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", "0"), "35");
}

TEST_F(SecretSettings, EntriesSurviveARestartAndNeitherNameNorValueIsStoredInTheClear) {
    const std::vector<std::string> names = {"RubyAmount", "AccrueTotalCoin", "LevelTime4", "BGLocked3",
                                            "ActorLocked0"};
    for (std::size_t i = 0; i < names.size(); ++i)
        SecretPlayerPrefs::SetString(names[i], std::to_string(7000 + static_cast<int>(i)));
    engine_->Tick(0.125);
    Restart();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(SecretPlayerPrefs::GetInt(names[i], -1), 7000 + static_cast<int>(i)) << names[i];

    const std::string file = temp_.Get(std::string(engine::SettingsStore::kFileName));
    for (const std::string& name : names) EXPECT_EQ(file.find(name), std::string::npos) << name;
    EXPECT_EQ(file.find("7000"), std::string::npos);
}

TEST_F(SecretSettings, AnEntryThatIsNotAReadableNumberReadsAsTheDefaultAndIsLogged) {
    // GetInt accepts only text that is wholly an int: a leading space, a fraction or 2147483648,
    // one past INT_MAX, gives the default, while -2147483648 just fits.
    const struct {
        std::string                stored;
        std::optional<std::string> text; // what GetString gives with default "d"; none: the default
        std::optional<int>         number;
    } cases[] = {
        {"!!!notbase64", std::nullopt, std::nullopt},
        {"AAAAAAAAAAAAAAAAAAAAAA==", std::nullopt, std::nullopt}, // bad padding
        // "35" written with another key string: it passes the padding check and deciphers to
        // garbage, which is no number
        {"EZ0Z6+GEzb0=", SettingsCipher().Decipher("EZ0Z6+GEzb0="), std::nullopt},
        {SettingsCipher().Encipher("abc"), "abc", std::nullopt},
        {SettingsCipher().Encipher(""), "", std::nullopt},
        {SettingsCipher().Encipher(" 12"), " 12", std::nullopt},
        {SettingsCipher().Encipher("2147483648"), "2147483648", std::nullopt},
        {SettingsCipher().Encipher("1.5"), "1.5", std::nullopt},
        {SettingsCipher().Encipher("-2147483648"), "-2147483648", INT_MIN},
    };
    for (const auto& c : cases) {
        Store().SetString(SecretPrefsEntry::KeyOf("RubyAmount"), c.stored);
        engine::LogCapture log;
        EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", "d"), c.text.value_or("d")) << c.stored;
        EXPECT_EQ(SecretPlayerPrefs::GetInt("RubyAmount", 20), c.number.value_or(20)) << c.stored;
        // Each read that fails logs one line. Text that does not decipher fails both reads, so 2;
        // "abc" deciphers but is no number, so 1; -2147483648 logs nothing.
        const int expectedLines = (c.text ? 0 : 1) + (c.number ? 0 : 1);
        EXPECT_EQ(log.Count("RubyAmount"), expectedLines) << c.stored;
        EXPECT_EQ(log.Count(kSettingsKey), 0);
    }
}

// Entries another settings key wrote cannot be read, but are not lost either: before the first
// write that replaces one, the whole file is kept aside, once.
TEST_F(SecretSettings, AnEntryOfAnotherKeyIsKeptAsideBeforeItIsReplaced) {
    const SecretCipher other("AnotherSettingsKey99");
    Store().SetString(SecretPrefsEntry::KeyOf("RubyAmount"), other.Encipher("350"));
    Store().SetString(SecretPrefsEntry::KeyOf("LevelDay0"), other.Encipher("12"));
    SecretPlayerPrefs::SetString("AccrueTotalCoin", "40");
    engine_->Tick(0.125);
    Restart();
    const std::string file = temp_.Get(std::string(engine::SettingsStore::kFileName));

    engine::LogCapture log;
    SecretPlayerPrefs::SetString("AccrueTotalCoin", "41"); // deciphers: nothing to keep
    SecretPlayerPrefs::SetString("RubyAmount", "5");
    engine_->Tick(0.125);
    EXPECT_EQ(log.Count("settings: prefs.json holds encrypted settings that do not decipher"), 1);
    EXPECT_TRUE(log.Contains("kept as prefs.json.bad"));
    // The copy equals the file from before this run's writes, so it still has 40 for
    // AccrueTotalCoin, not the 41 set just above.
    EXPECT_EQ(temp_.Get("prefs.json.bad"), file);
    // LevelDay0 is from the other key as well, but is replaced after the copy was made: this write
    // path adds no second log line and no prefs.json.bad.1.
    SecretInt day;
    day.Set(3);
    SecretPlayerPrefs::SetAlreadyString("LevelDay0", day.GetString());
    engine_->Tick(0.125);
    EXPECT_EQ(log.Count("do not decipher with the settings key;"), 1) << "once a run";
    EXPECT_FALSE(temp_.Has("prefs.json.bad.1"));
    EXPECT_EQ(SecretPlayerPrefs::GetInt("RubyAmount", 0), 5);
    EXPECT_EQ(SecretPlayerPrefs::GetInt("LevelDay0", 0), 3);
}

TEST_F(SecretSettings, ASecretIntKeepsOnlyCipherTextAndReadsBackItsValue) {
    // Unset differs from zero: a fresh one holds no text, while Set(0) holds the cipher text of
    // "0"; both read as 0.
    SecretInt fresh;
    EXPECT_EQ(fresh.GetInt(), 0);
    EXPECT_EQ(fresh.GetString(), "");
    for (const int value : {0, -35, 35, INT_MAX, INT_MIN}) {
        SecretInt secret;
        secret.Set(value);
        EXPECT_EQ(secret.GetInt(), value);
        EXPECT_EQ(secret.GetString(), SettingsCipher().Encipher(std::to_string(value)));
    }
}

TEST_F(SecretSettings, DeleteAllDataClearsEverySettingAtTheFirstFrameWhenSet) {
    // The pass with false shows that the flag does the clearing. The slot file must survive both
    // passes, as only settings go.
    for (const bool isDeleteData : {false, true}) {
        Restart();
        temp_.Put("VDSave1.txt", "slot\n");
        Store().SetInt("BGLevel", 2);
        SecretPlayerPrefs::SetString("RubyAmount", "35");
        // Setting the flag after AddComponent is in time, since the component acts in the first
        // frame, at the Tick below.
        engine::CreateObject("DeleteAllData").AddComponent<DeleteAllData>().isDeleteData = isDeleteData;
        engine_->Tick(0.125);
        EXPECT_EQ(Store().HasKey("BGLevel"), !isDeleteData);
        EXPECT_EQ(SecretPlayerPrefs::GetString("RubyAmount", "-1"), isDeleteData ? "-1" : "35");
        EXPECT_EQ(temp_.Get("VDSave1.txt"), "slot\n");
    }
}

} // namespace
} // namespace vorrowdun::testing
