/*
 * Checks that the slot manager loads, writes and wipes the run records through one file per level,
 * and that a bad file or a failed write leaves the other slots and the earlier file as they were.
 * A test puts files in a temporary folder and creates a manager, which reads them into
 * SaveDataList; then it compares records, raw files and log. SaveData(i) writes the record
 * standing in the list, so the list is changed first. Restart plays the next launch and has to
 * come before a new manager that is to take over from an earlier one.
 */
#include "SaveFixture.h"
#include "game/core/save/SlotSaveFile.h"

#include <limits>

namespace vorrowdun::testing {
namespace {

// The records as a scene makes them before any file is read.
SaveData SceneRecord() {
    // The record claims to be saved on purpose. A slot without a usable file has to lose that
    // flag, while day 7 and character 1 show that the rest was left alone.
    SaveData s;
    s.saved      = true;
    s.dayCount   = 7;
    s.actorIndex = 1;
    return s;
}
void SceneRecords(SaveDataMngr& m) {
    for (SaveData& s : m.SaveDataList) s = SceneRecord();
}

// A run saved on `level`.
SaveData SavedRun(int level) {
    SaveData s;
    s.saved      = true;
    s.levelIndex = level;
    // The day differs from level to level, 10 for level 0 and 14 for level 4, so a record that
    // ends up in the wrong slot is noticed.
    s.dayCount   = 10 + level;
    s.time       = 600.25f;
    s.actorIndex = 2;
    s.buildObjs = {BuildData(60, {1.0f, 0.0f, 2.0f}, 120.0f), BuildData(61, {3.0f, 0.0f, 4.0f}, 80.0f, 2, 5)};
    s.invenItems = {ItemData(11, 20, 0.0f, -1.0f)};
    return s;
}

using SaveSlots = SaveFolder;

TEST_F(SaveSlots, FirstLaunchWithoutFilesLeavesEverySlotUnsavedAndAsTheSceneMadeIt) {
    SaveDataMngr& manager = CreateManager(SceneRecords);
    EXPECT_EQ(SaveDataMngr::instance.Get(), &manager);
    EXPECT_EQ(manager.gameObject().GetScene(), &engine_->KeptSet());
    ASSERT_EQ(manager.SaveDataList.size(), 5u);
    SaveData expected = SceneRecord();
    expected.saved    = false;
    for (const SaveData& s : manager.SaveDataList) EXPECT_EQ(s, expected);

    // A second manager may exist, but it must not take over the shared instance.
    SaveDataMngr& second = CreateManager();
    EXPECT_EQ(SaveDataMngr::instance.Get(), &manager) << "the first manager stays the one in use";
    EXPECT_NE(&second, &manager);
}

TEST_F(SaveSlots, ASavedRunAndAGameOverAreWhatTheNextLaunchFinds) {
    {
        // The manager lives in this block only, because the restart below ends it and the
        // reference would dangle.
        SaveDataMngr& manager   = CreateManager();
        manager.SaveDataList[0] = SavedRun(0);
        manager.SaveDataList[2] = SavedRun(2);
        ASSERT_TRUE(manager.SaveData(0));
        ASSERT_TRUE(manager.SaveData(2));
        ASSERT_TRUE(manager.RemoveData(2)); // game over on level 2
    }
    Restart();
    SaveDataMngr& manager = CreateManager(SceneRecords);
    EXPECT_EQ(manager.SaveDataList[0], SavedRun(0));
    const SaveData& over = manager.SaveDataList[2];
    EXPECT_TRUE(temp_.Has("VDSave2.txt"));
    EXPECT_FALSE(over.saved);
    EXPECT_EQ(over.levelIndex, -1);
    // The wiped file is read like any other and replaces the scene's record, so the day is 1 and
    // not the scene's 7. A slot with no file would have kept the 7.
    EXPECT_EQ(over.dayCount, 1);
    EXPECT_EQ(over.rubyRevivalCount, 1);
    EXPECT_TRUE(over.buildObjs.empty());
}

TEST_F(SaveSlots, ASlotFileIsOneAsciiLineNamedForItsLevelHoldingOnlyTheLastSave) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SlotSaveFile(i).FileName(), "VDSave" + std::to_string(i) + ".txt");

    SaveDataMngr& manager   = CreateManager();
    // A run of level 1 is put in slot 4 first. The file name must follow the slot and not the
    // record's level, and the second save must leave nothing of the first.
    manager.SaveDataList[4] = SavedRun(1);
    ASSERT_TRUE(manager.SaveData(4));
    manager.SaveDataList[4] = SavedRun(4);
    ASSERT_TRUE(manager.SaveData(4));

    const std::string file = temp_.Get("VDSave4.txt");
    ASSERT_FALSE(file.empty());
    // The first line feed found is also the last character, so there is no second line.
    EXPECT_EQ(file.find('\n'), file.size() - 1) << "one line, ended by a line feed";
    // The bytes are taken as unsigned; as a signed char, a byte of 0x80 or more would be negative
    // and pass the check.
    for (const unsigned char c : file) EXPECT_LT(c, 0x80) << "ASCII only, no byte-order mark";
    EXPECT_EQ(SlotCipher().Decipher(file.substr(0, file.size() - 1)), engine::ToJsonText(SavedRun(4)));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(temp_.Has("VDSave" + std::to_string(i) + ".txt"));
}

// Enciphers any text in the way a slot file is, so a case built with it fails because of its
// content and not because of the cipher.
std::string Enciphered(std::string_view json) {
    return SecretCipher("TestKey0123456789AB").Encipher(json) + "\n";
}

TEST_F(SaveSlots, ASlotFileTheGameCannotUseLeavesThatSlotAloneUnsaved) {
    // Empty and Unreadable both leave the slot unsaved. They differ in the log: an empty file is
    // passed over in silence, an unreadable one gets one line.
    enum class Then { Loads, Empty, Unreadable };
    const std::string valid = Enciphered(engine::ToJsonText(SavedRun(2)));
    const struct {
        std::string name, file;
        Then        then;
    } cases[] = {
        {"valid", valid, Then::Loads},
        {"line ended by CR LF", valid.substr(0, valid.size() - 1) + "\r\n", Then::Loads},
        {"byte-order mark", "\xEF\xBB\xBF" + valid, Then::Loads},
        {"empty file", "", Then::Empty},
        {"empty first line", "\n" + valid, Then::Empty},
        {"not Base64", "!!!notbase64\n", Then::Unreadable},
        {"not whole blocks", "AAAAAAAAAA==\n", Then::Unreadable},
        {"bad padding", "AAAAAAAAAAAAAAAAAAAAAA==\n", Then::Unreadable},
        // written with another key string; it passes the padding check and deciphers to garbage
        {"wrong key passing padding", "MqP3y3v+2tZ6X+DtPtQ6Ovsdn6fLzB4tmkvzHh5H57k=\n", Then::Unreadable},
        {"not JSON", Enciphered("this is not a record"), Then::Unreadable},
        {"JSON but no object", Enciphered("[1,2]"), Then::Unreadable},
        {"wrong type after saved", Enciphered(R"({"saved":true,"dayCount":"3"})"), Then::Unreadable},
        {"object for a list", Enciphered(R"({"saved":true,"invenItems":{"itemID":1}})"), Then::Unreadable},
        {"int beyond 32 bits", Enciphered(R"({"saved":true,"totalCoin":2147483648})"), Then::Unreadable},
        {"time 1e30", Enciphered(R"({"saved":true,"time":1e30})"), Then::Unreadable},
        {"negative time", Enciphered(R"({"saved":true,"time":-51.5})"), Then::Unreadable},
        {"actorIndex 9", Enciphered(R"({"saved":true,"actorIndex":9})"), Then::Unreadable},
        {"levelIndex 5", Enciphered(R"({"saved":true,"levelIndex":5})"), Then::Unreadable},
        {"rubyRevivalCount 40", Enciphered(R"({"saved":true,"rubyRevivalCount":40})"), Then::Unreadable},
        {"revivalAmount 31", Enciphered(R"({"saved":true,"revivalAmount":31})"), Then::Unreadable},
        {"negative coins", Enciphered(R"({"saved":true,"totalCoin":-1})"), Then::Unreadable},
        {"dayCount 0", Enciphered(R"({"saved":true,"dayCount":0})"), Then::Unreadable},
        {"negative item count",
         Enciphered(R"({"saved":true,"invenItems":[{"itemID":5,"value":3},{"itemID":6,"value":-2}]})"),
         Then::Unreadable},
        {"negative count in a storage box",
         Enciphered(R"({"saved":true,"storageItemList":[{"itemsData":[{"itemID":-1,"value":0},)"
                    R"({"itemID":9,"value":-1}]}]})"),
         Then::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Slots 0, 1 and 3 hold good runs around the file under test, and slot 4 has none, so
        // damage spreading to a neighbour would show.
        for (const int i : {0, 1, 3}) PutSlot(i, SavedRun(i));
        temp_.Put("VDSave2.txt", c.file);
        engine::LogCapture  log;
        const SaveDataMngr& manager = CreateManager(SceneRecords);

        for (const int i : {0, 1, 3}) EXPECT_EQ(manager.SaveDataList[i], SavedRun(i)) << "slot " << i;
        SaveData unsaved = SceneRecord();
        unsaved.saved    = false;
        EXPECT_EQ(manager.SaveDataList[4], unsaved) << "no file";
        // Several bad files say "saved": true before the faulty value. The slot must still hold
        // the scene's record, with nothing taken from the part that could be read.
        EXPECT_EQ(manager.SaveDataList[2], c.then == Then::Loads ? SavedRun(2) : unsaved);

        EXPECT_EQ(log.Lines().size(), c.then == Then::Unreadable ? 1u : 0u);
        if (c.then == Then::Unreadable && !log.Lines().empty()) {
            EXPECT_TRUE(log.Contains("slot 2")) << log.Lines()[0];
            // The message may name the slot but must not give away the key or the start of the
            // file's content.
            EXPECT_FALSE(log.Contains(kSlotKey));
            if (c.file.size() > 8) {
                EXPECT_FALSE(log.Contains(c.file.substr(0, 8))) << log.Lines()[0];
            }
        }
        EXPECT_EQ(temp_.Get("VDSave2.txt"), c.file) << "reading never changes a file";
    }
}

TEST_F(SaveSlots, AnUnreadableFileIsMovedAsideBeforeTheSlotIsWrittenAgainNeverOverAnEarlierOne) {
    temp_.Put("VDSave2.txt", "first unreadable\n");
    // A pointer is used because the manager is created anew after the restart further down.
    SaveDataMngr* manager = &CreateManager();
    EXPECT_EQ(temp_.Get("VDSave2.txt"), "first unreadable\n");

    manager->SaveDataList[2] = SavedRun(2);
    ASSERT_TRUE(manager->SaveData(2));
    EXPECT_EQ(temp_.Get("VDSave2.txt.unreadable"), "first unreadable\n");
    // The file now on disk is the manager's own good one, so a second save simply replaces it and
    // sets nothing aside.
    ASSERT_TRUE(manager->SaveData(2));
    EXPECT_FALSE(temp_.Has("VDSave2.txt.unreadable.1")) << "only the file found unreadable is kept";

    Restart();
    temp_.Put("VDSave2.txt", "second unreadable\n");
    manager                  = &CreateManager();
    manager->SaveDataList[2] = SavedRun(2);
    // Setting a file aside is a rename, so this makes that step fail. The save has to stop there,
    // because writing on would destroy the only copy.
    fault_->failRenames      = true;
    EXPECT_FALSE(manager->SaveData(2)) << "not written while the unreadable file cannot be kept";
    EXPECT_EQ(temp_.Get("VDSave2.txt"), "second unreadable\n");
    fault_->failRenames = false;
    // The failed attempt must not make the manager forget that the file is unreadable: the retry
    // still moves it aside, under .1 because the plain name is taken.
    ASSERT_TRUE(manager->SaveData(2));
    EXPECT_EQ(temp_.Get("VDSave2.txt.unreadable"), "first unreadable\n");
    EXPECT_EQ(temp_.Get("VDSave2.txt.unreadable.1"), "second unreadable\n");
    Restart();
    EXPECT_EQ(CreateManager().SaveDataList[2], SavedRun(2));
}

TEST_F(SaveSlots, AFailedWriteKeepsThePreviousFileAndIsNotReportedAsSaved) {
    const struct {
        std::string name;
        bool        failWrites, failRenames;
    } cases[] = {
        {"disk full", true, false},
        {"cannot replace", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        PutSlot(1, SavedRun(1));
        const std::string before         = temp_.Get("VDSave1.txt");
        SaveDataMngr&     manager        = CreateManager();
        // The record has to differ from the file, or a write that went through by mistake would
        // leave the same bytes.
        manager.SaveDataList[1].dayCount = 30;
        fault_->failWrites               = c.failWrites;
        fault_->failRenames              = c.failRenames;
        engine::LogCapture log;
        EXPECT_FALSE(manager.SaveData(1));
        EXPECT_EQ(log.Count("slot 1"), 1);
        EXPECT_EQ(temp_.Get("VDSave1.txt"), before);
        // A failed save must also clear away its temporary file, whether the write or the
        // replacing of the old file went wrong.
        EXPECT_FALSE(temp_.Has("VDSave1.txt.tmp"));
    }
}

TEST_F(SaveSlots, ARecordHoldingANumberThatIsNotFiniteIsNotWritten) {
    // JSON has no number for NaN or infinity. One case spoils a field at the top of the record and
    // the other one deep in a list, and the log has to name the path to it, such as
    // buildObjs[1].pos.x.
    const struct {
        void (*spoil)(SaveData&);
        std::string field;
    } cases[] = {
        {[](SaveData& s) { s.hp = std::numeric_limits<float>::quiet_NaN(); }, "hp"},
        {[](SaveData& s) { s.buildObjs[1].pos.x = -std::numeric_limits<float>::infinity(); },
         "buildObjs[1].pos.x"},
    };
    for (const auto& c : cases) {
        Restart();
        PutSlot(3, SavedRun(3));
        const std::string before  = temp_.Get("VDSave3.txt");
        SaveDataMngr&     manager = CreateManager();
        c.spoil(manager.SaveDataList[3]);
        engine::LogCapture log;
        EXPECT_FALSE(manager.SaveData(3)) << c.field;
        EXPECT_TRUE(log.Contains("slot 3") && log.Contains(c.field)) << c.field;
        EXPECT_EQ(temp_.Get("VDSave3.txt"), before) << c.field;
    }
}

TEST_F(SaveSlots, WithoutASlotKeyNoSlotIsReadOrWritten) {
    // The key is given as a number where text is needed, which counts as having no key.
    temp_.Put("config.json", R"({"slotFileKey":5})");
    Restart();
    PutSlot(0, SavedRun(0));
    engine::LogCapture log;
    SaveDataMngr&      manager = CreateManager(SceneRecords);
    // The file holds a good run, but without a key it cannot be read, so the slot loses the
    // scene's saved flag like one without a file.
    EXPECT_FALSE(manager.SaveDataList[0].saved);
    EXPECT_FALSE(manager.SaveData(0));
    EXPECT_TRUE(log.Contains("slotFileKey"));
    // The refused save has left the good file byte for byte as it was, so the run can still be
    // read once a key is there.
    EXPECT_EQ(temp_.Get("VDSave0.txt"), SlotSaveFile::Format(SavedRun(0), SlotCipher()));
}

} // namespace
} // namespace vorrowdun::testing
