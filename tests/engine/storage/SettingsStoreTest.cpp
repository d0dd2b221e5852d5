#include "engine/storage/SettingsStore.h"

#include "engine/storage/DataFolder.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

using namespace std::string_literals;
using testing::FaultyFileSystem;
using testing::TempFolder;

// A data folder in a temporary folder, through a file system that can be made to fail.
class SettingsFile : public ::testing::Test {
protected:
    SettingsFile() {
        auto files = std::make_unique<FaultyFileSystem>();
        fault_     = files.get();
        data_.SetFileSystem(std::move(files));
        EXPECT_TRUE(data_.SetPath(temp_.Path()));
    }

    // A store as a new run of the game sees it.
    SettingsStore Reopened() { return SettingsStore(data_); }

    TempFolder        temp_;
    DataFolder        data_;
    FaultyFileSystem* fault_ = nullptr;
};

TEST_F(SettingsFile, KeysOfAnyCharactersSurviveTheFile) {
    const std::string keys[] = {
        "Language",
        "\0"s,
        "a\0b"s,
        "\x0F\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\x0B\xEF\xBF\xBD"
        "6\xEF\xBF\xBD"
        "qA\xEF\xBF\xBD\xEF\xBF\xBD.\xEF\xBF\xBD\x1B",
        "\x7F\x01\x1F",
        "quote\" back\\ slash/",
        "\xF0\x9F\x98\x80",
        "",
    };
    {
        SettingsStore s = Reopened();
        int           i = 0;
        for (const std::string& k : keys) s.SetString(k, "value " + std::to_string(i++));
        ASSERT_TRUE(s.Flush());
    }
    SettingsStore s = Reopened();
    int           i = 0;
    for (const std::string& k : keys) {
        EXPECT_TRUE(s.HasKey(k)) << ::testing::PrintToString(k);
        EXPECT_EQ(s.GetString(k), "value " + std::to_string(i++)) << ::testing::PrintToString(k);
    }
    EXPECT_FALSE(s.HasKey("a")) << "a key with U+0000 is not cut at it";
}

TEST_F(SettingsFile, KindsAreKeptApartAndValuesRoundTrip) {
    const float floats[] = {0.1f, 3.6f, 1e-7f, -0.0f, 16777216.0f, 341.5f};
    {
        SettingsStore s = Reopened();
        s.SetInt("BGLevel", 3);
        s.SetInt("RecordCoin", -2147483647 - 1);
        s.SetFloat("ScrollPositionX", -120.25f);
        s.SetString("SaveLastLoadTime", "2024-03-05 14:07:09");
        for (int i = 0; i < 6; ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
        s.SetString("Switched", "text");
        s.SetInt("Switched", 7); // a key holds one value of one kind
        ASSERT_TRUE(s.Flush());
    }
    const std::string file = temp_.Get("prefs.json");
    EXPECT_EQ(file.find("\"ints\""), file.find('"')) << file;
    EXPECT_LT(file.find("\"ints\""), file.find("\"floats\""));
    EXPECT_LT(file.find("\"floats\""), file.find("\"strings\""));

    const SettingsStore s = Reopened();
    EXPECT_EQ(s.GetInt("BGLevel"), 3);
    EXPECT_EQ(s.GetInt("RecordCoin"), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("ScrollPositionX"), -120.25f);
    EXPECT_EQ(s.GetString("SaveLastLoadTime"), "2024-03-05 14:07:09");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(s.GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    EXPECT_EQ(s.GetInt("Switched"), 7);
    EXPECT_EQ(s.GetString("Switched", "none"), "none");
    EXPECT_EQ(s.GetInt("BGLevel"), 3);
    EXPECT_EQ(s.GetFloat("BGLevel", -1.0f), -1.0f) << "an int is not read as a float";
    EXPECT_EQ(s.GetString("BGLevel", "-"), "-");
    EXPECT_EQ(s.GetInt("Missing", 42), 42);
}

TEST_F(SettingsFile, DeletionsReachTheFile) {
    {
        SettingsStore s = Reopened();
        s.SetInt("a", 1), s.SetFloat("b", 2.0f), s.SetString("c", "3");
        s.DeleteKey("b");
        EXPECT_FALSE(s.HasKey("b"));
        ASSERT_TRUE(s.Flush());
    }
    {
        SettingsStore s = Reopened();
        EXPECT_TRUE(s.HasKey("a"));
        EXPECT_FALSE(s.HasKey("b"));
        s.DeleteAll();
        EXPECT_FALSE(s.HasKey("a"));
        ASSERT_TRUE(s.Flush());
    }
    EXPECT_FALSE(Reopened().HasKey("c"));
    EXPECT_EQ(temp_.Get("prefs.json"), "{\n  \"ints\": {},\n  \"floats\": {},\n  \"strings\": {}\n}\n");
}

TEST_F(SettingsFile, OnlyAFrameThatChangedSomethingWrites) {
    SettingsStore s = Reopened();
    s.FlushIfChanged();
    EXPECT_EQ(fault_->writes, 0);
    s.SetInt("OnMusic", 1);
    s.SetInt("OnSound", 1);
    s.FlushIfChanged();
    EXPECT_EQ(fault_->writes, 1) << "one write for the frame";
    s.SetInt("OnMusic", 1); // the same value again
    s.DeleteKey("NeverSet");
    (void)s.GetInt("OnMusic");
    s.FlushIfChanged();
    EXPECT_TRUE(s.Flush());
    EXPECT_EQ(fault_->writes, 1);
    EXPECT_FALSE(s.HasUnsavedChanges());
}

TEST_F(SettingsFile, AFailedWriteKeepsTheOldFileAndIsTriedAgain) {
    SettingsStore s = Reopened();
    s.SetInt("LoadLevel", 1);
    ASSERT_TRUE(s.Flush());
    const std::string before = temp_.Get("prefs.json");

    for (const bool writeFails : {true, false}) {
        fault_->failWrites  = writeFails;
        fault_->failRenames = !writeFails;
        s.SetInt("LoadLevel", writeFails ? 2 : 3);
        EXPECT_FALSE(s.Flush()) << "the failure is reported";
        EXPECT_TRUE(s.HasUnsavedChanges());
        EXPECT_EQ(temp_.Get("prefs.json"), before);
        EXPECT_FALSE(temp_.Has("prefs.json.tmp"));
        EXPECT_EQ(s.GetInt("LoadLevel"), writeFails ? 2 : 3) << "the value stays in memory";
    }

    // While the disk fails, frames without changes do not hammer it; the next change tries again.
    const int writes = fault_->writes;
    s.FlushIfChanged();
    EXPECT_EQ(fault_->writes, writes);
    fault_->failRenames = false;
    s.SetInt("BGLevel", 4);
    s.FlushIfChanged();
    EXPECT_FALSE(s.HasUnsavedChanges());
    const SettingsStore back = Reopened();
    EXPECT_EQ(back.GetInt("LoadLevel"), 3);
    EXPECT_EQ(back.GetInt("BGLevel"), 4);
}

TEST_F(SettingsFile, ABrokenFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string broken[] = {
        R"({"ints":{"Language":2},"floats":{)",    // cut off
        "not json at all",                         //
        R"([1,2,3])",                              // not an object
        R"({"ints":{"Language":"two"}})",          // wrong kind
        R"({"ints":{"Language":2147483648}})",     // out of range
        R"({"ints":[],"floats":{},"strings":{}})", // wrong section shape
        "{\"strings\":{\"a\":\"\xff\"}}",          // not UTF-8
    };
    for (const std::string& text : broken) {
        temp_.Put("prefs.json", text);
        SettingsStore s = Reopened();
        EXPECT_FALSE(s.HasKey("Language")) << text;
        EXPECT_EQ(temp_.Get("prefs.json.bad"), text) << "kept aside as it was";
        EXPECT_FALSE(temp_.Has("prefs.json")) << text;
        s.SetInt("Language", 1);
        ASSERT_TRUE(s.Flush());
        EXPECT_EQ(Reopened().GetInt("Language"), 1);
        EXPECT_EQ(temp_.Get("prefs.json.bad"), text);
    }
}

TEST_F(SettingsFile, AFileWithSomeSectionsMissingIsRead) {
    temp_.Put("prefs.json", R"({"strings":{"Name":"x"},"later":{"a":1}})");
    const SettingsStore s = Reopened();
    EXPECT_EQ(s.GetString("Name"), "x");
    EXPECT_FALSE(temp_.Has("prefs.json.bad"));
}

} // namespace
} // namespace vorrowdun::engine
