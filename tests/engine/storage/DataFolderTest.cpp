/*
 * Finds the data folder and keeps small text files in it, checking that a write cut short, a
 * planted link or a second program can't damage them. A write goes to a new temporary name and is
 * then renamed over the target, so the old file stays whole until the new one is complete. Most
 * operations need SetPath first, and SetPath also lets go of a lock held on the former folder. The
 * tests swap in file systems that fail or interfere to reach the steps in between.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <map>

namespace vorrowdun::engine {
namespace {

using testing::FaultyFileSystem;
using testing::TempFolder;

TEST(DataFolder, TheFolderComesFromTheOptionThenTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    // The option and VORROWDUN_DATA are used as they stand, while XDG_DATA_HOME and HOME get a
    // suffix: \"/x\" gives \"/x/vorrowdun\". An empty value counts as unset and a relative
    // XDG_DATA_HOME is passed over, so both fall through to the next source. With no source left
    // there is no folder.
    const struct {
        std::optional<std::string> option;
        Env                        env;
        std::optional<std::string> folder;
    } cases[] = {
        {"/opt/d", {{"VORROWDUN_DATA", "/v"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/opt/d"},
        {std::nullopt, {{"VORROWDUN_DATA", "/v"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/v"},
        {std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/vorrowdun"},
        {std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/vorrowdun"},
        {"", {{"VORROWDUN_DATA", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/vorrowdun"},
        {std::nullopt, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/vorrowdun"},
        {std::nullopt, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Stands in for the process environment, which the test leaves alone. It keeps an unset
        // name (nullopt) apart from one set to an empty text, since both have to be handled.
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        const auto folder = ResolveDataFolder(c.option, lookup);
        EXPECT_EQ(folder ? std::optional(folder->string()) : std::nullopt, c.folder);
    }
}

TEST(DataFolder, TextFilesLiveInTheFolderWhichIsMadeWhenMissing) {
    TempFolder temp;
    DataFolder data;
    EXPECT_FALSE(data.WriteText("a.txt", "x")) << "no folder yet";
    // Neither \"deep\" nor \"er\" exists yet, so both levels have to be made.
    ASSERT_TRUE(data.SetPath(temp.Path() / "deep" / "er"));
    EXPECT_FALSE(data.Exists("VDSave0.txt"));
    EXPECT_EQ(data.ReadText("VDSave0.txt"), std::nullopt);
    ASSERT_TRUE(data.WriteText("VDSave0.txt", "line one\n"));
    // The second write replaces the text rather than adding to it.
    ASSERT_TRUE(data.WriteText("VDSave0.txt", "line two\n"));
    EXPECT_TRUE(data.Exists("VDSave0.txt"));
    EXPECT_EQ(data.ReadText("VDSave0.txt"), "line two\n");
    EXPECT_EQ(data.Files().List(temp.Path() / "deep" / "er"), std::vector<std::string>{"VDSave0.txt"})
        << "no temporary file is left";
}

TEST(DataFolder, NamesWithAFolderPartAreRefused) {
    TempFolder temp;
    DataFolder data;
    ASSERT_TRUE(data.SetPath(temp.Path() / "data"));
    // This file lies beside the data folder, so \"../outside.txt\" names something real that a
    // careless join would reach.
    temp.Put("outside.txt", "keep");
    // A file that exists is needed as the source of the second Rename, so that only the target
    // name can be the reason for its refusal.
    ASSERT_TRUE(data.WriteText("inside.txt", "stay"));
    // Even \"sub/x.txt\", which would stay inside, is refused. An absolute name matters because
    // joining it to a path with / drops the folder altogether.
    for (std::string_view name : {"", ".", "..", "../outside.txt", "sub/x.txt", "/etc/passwd"}) {
        EXPECT_EQ(data.PathOf(name), std::nullopt) << name;
        EXPECT_FALSE(data.WriteText(name, "x")) << name;
        EXPECT_EQ(data.ReadText(name), std::nullopt) << name;
        EXPECT_FALSE(data.Rename(name, "moved.txt")) << name;
        EXPECT_FALSE(data.Rename("inside.txt", name)) << name;
    }
    EXPECT_EQ(temp.Get("outside.txt"), "keep");
    EXPECT_EQ(data.ReadText("inside.txt"), "stay");
}

// Puts a file system of kind Files under `data`, on the folder `temp`.
template <class Files> Files& OnFolder(DataFolder& data, const TempFolder& temp) {
    auto   files = std::make_unique<Files>();
    // The reference is taken before the pointer is moved away. It stays good only while the
    // DataFolder keeps this file system.
    Files& ref   = *files;
    data.SetFileSystem(std::move(files));
    // The function returns a value, so an ASSERT, which returns nothing on failure, wouldn't
    // compile here.
    EXPECT_TRUE(data.SetPath(temp.Path()));
    return ref;
}

TEST(DataFolder, AFailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder        temp;
    DataFolder        data;
    FaultyFileSystem& fault = OnFolder<FaultyFileSystem>(data, temp);
    ASSERT_TRUE(data.WriteText("VDSave2.txt", "old\n"));

    // One step fails in each pass: first writing the temporary file, then renaming it over the
    // target. In both, the old text must survive and the temporary file must go.
    for (const bool writeFails : {true, false}) {
        fault.failWrites   = writeFails;
        fault.failRenames  = !writeFails;
        const FileResult r = data.WriteText("VDSave2.txt", "new and longer\n");
        EXPECT_FALSE(r);
        EXPECT_NE(r.error, "");
        EXPECT_EQ(temp.Get("VDSave2.txt"), "old\n");
        EXPECT_EQ(data.Files().List(temp.Path()), std::vector<std::string>{"VDSave2.txt"})
            << "no temporary left";
    }
    // The last pass already turned write failures off, so this is the only switch left to clear.
    fault.failRenames = false;
    EXPECT_TRUE(data.WriteText("VDSave2.txt", "new\n"));
    EXPECT_EQ(temp.Get("VDSave2.txt"), "new\n");
}

// A file system that plants a link to the victim file at the first temporary name it is asked
// to create, as someone who guessed the name would.
class PlantedLink : public FileSystem {
public:
    // Must be set before the first write, which makes the link to it.
    std::filesystem::path    victim;
    // Every name tried, in order, including the one that turned out to be taken.
    std::vector<std::string> asked;

protected:
    FileResult WriteNew(const std::filesystem::path& file, std::string_view contents) override {
        asked.push_back(file.filename().string());
        // Only the first name is spoiled, so a second try can succeed.
        if (asked.size() == 1) std::filesystem::create_symlink(victim, file);
        // The real creation runs with the link in place. It has to fail on a name that exists
        // instead of opening it, or the contents would end up in the victim.
        return FileSystem::WriteNew(file, contents);
    }
};

TEST(DataFolder, AWriteNeverGoesThroughWhatLiesAtItsTemporaryName) {
    TempFolder   temp;
    DataFolder   data;
    PlantedLink& plant = OnFolder<PlantedLink>(data, temp);
    temp.Put("VDSave0.txt", "slot 0\n");
    plant.victim = temp.Path() / "VDSave0.txt";
    ASSERT_TRUE(data.WriteText("VDSave2.txt", "slot 2\n"));
    EXPECT_EQ(temp.Get("VDSave0.txt"), "slot 0\n") << "the link was not written through";
    EXPECT_EQ(temp.Get("VDSave2.txt"), "slot 2\n");
    // Stops the test if there was no second try, since the lines below index both names.
    ASSERT_EQ(plant.asked.size(), 2u) << "a fresh name after the taken one";
    EXPECT_NE(plant.asked[0], plant.asked[1]);
    for (const std::string& name : plant.asked) {
        EXPECT_TRUE(name.starts_with("VDSave2.txt.tmp.")) << name;
        // The names a write makes must be ones IsTemporaryName knows.
        EXPECT_TRUE(FileSystem::IsTemporaryName(name)) << name;
    }
    // The failed try didn't create this entry, so the write doesn't clean it up either.
    EXPECT_TRUE(std::filesystem::is_symlink(temp.Path() / plant.asked[0]))
        << "what was planted is left alone";
}

TEST(DataFolder, LeftoverTemporariesAndOnlyThoseAreRemoved) {
    TempFolder temp;
    DataFolder data;
    ASSERT_TRUE(data.SetPath(temp.Path()));
    // Two forms count as leftovers: a name ending in .tmp, and .tmp. followed by exactly six
    // letters or digits.
    const char* leftovers[] = {"VDSave1.txt.tmp", "prefs.json.tmp.a1B2c3", "prefs.json.tmp.ZZZZZZ"};
    // Near misses: five characters after .tmp., seven, six with a dash among them, and .tmp with
    // no name before it.
    const char* kept[]      = {
             "VDSave0.txt",           "prefs.json", "prefs.json.tmp.a1B2c", "prefs.json.tmp.a1B2c3d",
             "prefs.json.tmp.a1-2c3", ".tmp",       "prefs.json.bad",       "vorrowdun.lock"};
    for (const char* name : leftovers) temp.Put(name, "cut short");
    for (const char* name : kept) temp.Put(name, "keep");
    // The link's target is one of the kept files, so following the link instead of removing it
    // would show up as lost text.
    std::filesystem::create_symlink(temp.Path() / "VDSave0.txt", temp.Path() / "VDSave2.txt.tmp");
    std::filesystem::create_directory(temp.Path() / "folder.tmp");
    LogCapture log;
    // Three plain leftovers and the link make four. The directory has a matching name but isn't
    // counted or removed.
    EXPECT_EQ(data.RemoveLeftovers(), 4);
    for (const char* name : leftovers) EXPECT_FALSE(temp.Has(name)) << name;
    EXPECT_FALSE(std::filesystem::is_symlink(temp.Path() / "VDSave2.txt.tmp")) << "the link itself goes";
    for (const char* name : kept) EXPECT_EQ(temp.Get(name), "keep") << name;
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "folder.tmp"));
    EXPECT_TRUE(log.Contains("removed VDSave2.txt.tmp, left over from a write that was cut short"));
}

TEST(DataFolder, OneLockPerFolderHeldUntilItsHolderGoes) {
    TempFolder temp;
    // Held by pointer so that the holder can be destroyed halfway through the test.
    auto       first = std::make_unique<DataFolder>();
    ASSERT_TRUE(first->SetPath(temp.Path()));
    ASSERT_TRUE(first->Lock());
    EXPECT_TRUE(first->Lock()) << "taking it again is no change";
    DataFolder second;
    ASSERT_TRUE(second.SetPath(temp.Path()));
    const FileResult refused = second.Lock();
    EXPECT_FALSE(refused);
    // The code lets a caller tell a folder in use from other failures without reading the message.
    EXPECT_EQ(refused.code, EWOULDBLOCK);
    EXPECT_EQ(refused.error, "another program is using the data folder " + temp.Path().string());
    first.reset();
    EXPECT_TRUE(second.Lock());
    EXPECT_TRUE(second.Locked());
    ASSERT_TRUE(second.SetPath(temp.Path() / "elsewhere"));
    EXPECT_FALSE(second.Locked()) << "a new folder lets go of the old one";
    // The second object is still alive, so a third one getting the lock proves that the change of
    // folder released it, and not just that Locked() answers false.
    DataFolder third;
    ASSERT_TRUE(third.SetPath(temp.Path()));
    EXPECT_TRUE(third.Lock());
}

TEST(DataFolder, FilesKeptAsideAreNumberedPastTheHighest) {
    TempFolder temp;
    DataFolder data;
    ASSERT_TRUE(data.SetPath(temp.Path()));
    // The file is written again for each call, because keeping it aside moves it away unless a
    // copy is asked for.
    const auto keep = [&](const std::string& text, int limit, WhenAsidesFull full, bool copy = false) {
        temp.Put("f.json", text);
        return data.KeepAside("f.json", "f.json.bad", limit, full, copy);
    };
    EXPECT_EQ(keep("a", 3, WhenAsidesFull::Refuse).name, "f.json.bad");
    EXPECT_EQ(keep("b", 3, WhenAsidesFull::Refuse).name, "f.json.bad.1");
    // This is the third file kept, which fills the limit of 3. The next call with Refuse therefore
    // fails and leaves f.json where it is.
    const Aside copied = keep("c", 3, WhenAsidesFull::Refuse, true);
    EXPECT_EQ(copied.name, "f.json.bad.2");
    EXPECT_EQ(temp.Get("f.json"), "c") << "a copy leaves the file in place";
    const Aside refused = keep("d", 3, WhenAsidesFull::Refuse);
    EXPECT_FALSE(refused);
    EXPECT_EQ(temp.Get("f.json"), "d");
    // Now .bad and .bad.2 remain, two of three, so there is room again. The next number is the
    // highest plus one, 2 + 1 = 3, and the gap at 1 stays empty, so a higher number always means a
    // later file.
    std::filesystem::remove(temp.Path() / "f.json.bad.1");
    EXPECT_EQ(keep("e", 3, WhenAsidesFull::Refuse).name, "f.json.bad.3") << "never below a kept one";
    // Full again with .bad, .bad.2 and .bad.3. The name without a number counts as the oldest and
    // makes way for .bad.4.
    const Aside replaced = keep("f", 3, WhenAsidesFull::ReplaceOldest);
    EXPECT_EQ(replaced.name, "f.json.bad.4");
    EXPECT_EQ(replaced.replaced, "f.json.bad");
    EXPECT_FALSE(temp.Has("f.json.bad"));
    EXPECT_EQ(temp.Get("f.json.bad.2"), "c");
    EXPECT_EQ(temp.Get("f.json.bad.3"), "e");
    EXPECT_EQ(temp.Get("f.json.bad.4"), "f");
    // Three are kept against a limit of 2. One goes and one comes, so three remain: a lowered
    // limit doesn't clear out the rest.
    const Aside beyond = keep("h", 2, WhenAsidesFull::ReplaceOldest);
    EXPECT_EQ(beyond.replaced, "f.json.bad.2") << "only the oldest goes, however many are kept";
    EXPECT_EQ(temp.Get("f.json.bad.3"), "e");
    EXPECT_EQ(temp.Get("f.json.bad.4"), "f");
    EXPECT_EQ(temp.Get("f.json.bad.5"), "h");
    // A number with a leading zero and a suffix without a dot don't belong to the series. If 07
    // counted, the next file would be .bad.8 and not .bad.6.
    temp.Put("f.json.bad.07", "not one of ours");
    temp.Put("f.json.badx", "nor this");
    EXPECT_EQ(keep("g", 5, WhenAsidesFull::Refuse).name, "f.json.bad.6");
    EXPECT_EQ(temp.Get("f.json.bad.07"), "not one of ours");
}

} // namespace
} // namespace vorrowdun::engine
