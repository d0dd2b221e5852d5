#include "engine/render/Manifest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vorrowdun::engine {
namespace {

const char* const kPlayer = R"({
  "images": { "ActorImage": ["Cube", "Cubic", "SuperGrandpa"] },
  "models": { "Actor/Cube": { "mesh": "capsule", "color": [0.9, 0.8, 0.2] } },
  "sounds": { "Swing": { "length": 0.4 } },
  "clips":  { "Cube/Attack": { "length": 0.8, "wrap": "loop", "layer": 1, "speed": 1.5,
                "events": [ { "time": 0.8, "function": "End", "arg": "done" },
                            { "time": 0.4, "function": "CheckSwingSound", "arg": 0 },
                            { "time": 0.4, "function": "Dust", "arg": 0.5 } ] },
              "Window/Off": { "length": 0, "events": [ { "time": 0, "function": "HideWindow" } ] } },
  "fonts":  { "Default": { "file": "fonts/default.ttf" } }
})";

const char* const kUi = R"({
  "images": { "Item_Icon": ["Plant", "Wood", "StateIcon_Check"] },
  "sounds": { "ButtonDown": { "length": 0.1 } }
})";

TEST(Manifest, MergedFilesResolveEveryKindByName) {
    Manifest m;
    m.Merge(kPlayer, "player.json");
    m.Merge(kUi, "ui.json");

    ASSERT_NE(m.Images("Item_Icon"), nullptr);
    EXPECT_EQ(*m.Images("Item_Icon"), (std::vector<std::string>{"Plant", "Wood", "StateIcon_Check"}));
    EXPECT_EQ(*m.Images("ActorImage"), (std::vector<std::string>{"Cube", "Cubic", "SuperGrandpa"}));
    EXPECT_EQ(*m.Model("Actor/Cube"), (ModelInfo{"Actor/Cube", "capsule", {0.9f, 0.8f, 0.2f, 1.0f}}));
    EXPECT_EQ(*m.Sound("Swing"), (SoundClip{"Swing", 0.4f}));
    EXPECT_EQ(m.Sound("ButtonDown")->length, 0.1f);
    EXPECT_EQ(*m.Font("Default"), (FontInfo{"Default", "fonts/default.ttf"}));

    const AnimationClip* attack = m.Clip("Cube/Attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->length, 0.8f);
    EXPECT_EQ(attack->wrap, WrapMode::Loop);
    EXPECT_EQ(attack->layer, 1);
    EXPECT_EQ(attack->speed, 1.5f);
    const std::vector<AnimationEvent> inTimeOrder = {
        {0.4f, "CheckSwingSound", 0}, {0.4f, "Dust", 0.5f}, {0.8f, "End", std::string("done")}};
    EXPECT_EQ(attack->events, inTimeOrder);

    const AnimationClip* off = m.Clip("Window/Off");
    EXPECT_EQ(off->wrap, WrapMode::Once) << "the default wrap";
    EXPECT_EQ(off->speed, 1.0f);
    EXPECT_EQ(off->events, (std::vector<AnimationEvent>{{0.0f, "HideWindow", {}}}));
}

TEST(Manifest, UnknownNamesLookUpAsNone) {
    Manifest m;
    m.Merge(kPlayer, "player.json");
    EXPECT_EQ(m.Images("Item_Icon"), nullptr);
    EXPECT_EQ(m.Model("Actor/Nobody"), nullptr);
    EXPECT_EQ(m.Sound("swing"), nullptr) << "names are exact";
    EXPECT_EQ(m.Clip("Attack"), nullptr);
    EXPECT_EQ(m.Font(""), nullptr);
    EXPECT_EQ(Manifest{}.Model("Actor/Cube"), nullptr);
}

TEST(Manifest, NameDefinedTwiceIsRefusedAndTheFileLeftOut) {
    struct Row {
        const char* second;
        const char* message;
    };
    const Row rows[] = {
        {R"({"sounds": {"Hurt": {"length": 1}, "Swing": {"length": 0.5}}})", "sounds \"Swing\""},
        {R"({"images": {"ActorImage": ["Other"]}})", "images \"ActorImage\""},
        {R"({"clips": {"Window/Off": {"length": 0.5}}})", "clips \"Window/Off\""},
        {R"({"models": {"Actor/Cube": {"mesh": "box"}}})", "models \"Actor/Cube\""},
        {R"({"fonts": {"Default": {"file": "b.ttf"}}})", "fonts \"Default\""},
    };
    for (const Row& row : rows) {
        Manifest m;
        m.Merge(kPlayer, "player.json");
        try {
            m.Merge(row.second, "more.json");
            ADD_FAILURE() << "accepted " << row.second;
        } catch (const ManifestError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("more.json"), std::string::npos) << what;
            EXPECT_NE(what.find(row.message), std::string::npos) << what;
            EXPECT_NE(what.find("already defined in player.json"), std::string::npos) << what;
        }
        EXPECT_EQ(m.Sound("Hurt"), nullptr) << "nothing of a refused file is kept";
        EXPECT_EQ(m.Sound("Swing")->length, 0.4f);
    }
    // The same name in two kinds is two names.
    Manifest m;
    m.Merge(R"({"sounds": {"Attack": {"length": 1}}, "clips": {"Attack": {"length": 1}}})", "a.json");
    EXPECT_NE(m.Clip("Attack"), nullptr);
}

TEST(Manifest, MalformedFilesAreRefusedWithTheirPlace) {
    struct Row {
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {R"({"sounds": {"A": {"length": 1}}, "sounds": {}})", "key \"sounds\": defined twice"},
        {R"({"sounds": {"A": {"length": 1}, "A": {"length": 2}}})", "key \"A\": defined twice"},
        {R"({"images": {"Item_Icon": ["Wood", "Wood"]}})", "image \"Wood\" is listed twice"},
        {R"({"sound": {}})", "unknown key \"sound\""},
        {R"({"sounds": {"A": {"length": 1, "loop": true}}})", "unknown key \"loop\""},
        {R"({"sounds": {"A": {}}})", "needs \"length\""},
        {R"({"sounds": {"A": {"length": -1}}})", "0 or more"},
        {R"({"clips": {"C": {"length": 1, "wrap": "pingpong"}}})", "\"wrap\" must be"},
        {R"({"clips": {"C": {"length": 1, "events": [{"time": 1.5, "function": "F"}]}}})",
         "C\" events[0]: \"time\" must lie within the clip"},
        {R"({"clips": {"C": {"length": 1, "events": [{"time": 0.5}]}}})", "needs \"function\""},
        {R"({"clips": {"C": {"length": 1, "events": [{"time": 0, "function": "F", "arg": [1]}]}}})",
         "\"arg\" must be"},
        {R"({"clips": {"C": {"length": 1, "layer": 1.5}}})", "\"layer\" must be an integer"},
        {R"({"models": {"M": {"color": [1, 1, 1]}}})", "needs \"mesh\""},
        {R"({"models": {"M": {"mesh": "box", "color": [1, 2, 1]}}})", "channels must be numbers from 0 to 1"},
        {R"({"fonts": {"F": {"file": ""}}})", "non-empty string"},
        {R"({"images": {"": []}})", "a name is empty"},
        {R"(["not", "an", "object"])", "must be an object"},
        {R"({"sounds": {"A": {"length": 1}})", "not valid JSON"},
    };
    for (const Row& row : rows) {
        Manifest m;
        try {
            m.Merge(row.text, "bad.json");
            ADD_FAILURE() << "accepted " << row.text;
        } catch (const ManifestError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("bad.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(row.message), std::string::npos) << row.text << "\n" << what;
        }
    }
}

TEST(Manifest, FolderMergesItsJsonFilesInNameOrder) {
    const auto dir = std::filesystem::temp_directory_path() / ("vd_manifest_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "b_ui.json") << kUi;
    std::ofstream(dir / "a_player.json") << kPlayer;
    std::ofstream(dir / "README.md") << "not a manifest file";
    const Manifest m = Manifest::LoadFolder(dir);
    EXPECT_NE(m.Sound("ButtonDown"), nullptr);
    EXPECT_NE(m.Clip("Cube/Attack"), nullptr);

    std::ofstream(dir / "c_again.json") << R"({"sounds": {"Swing": {"length": 1}}})";
    try {
        (void)Manifest::LoadFolder(dir);
        ADD_FAILURE() << "a name in two files was accepted";
    } catch (const ManifestError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("c_again.json"), std::string::npos) << what;
        EXPECT_NE(what.find("a_player.json"), std::string::npos) << what;
    }
    std::filesystem::remove_all(dir);
    EXPECT_THROW((void)Manifest::LoadFolder(dir), ManifestError) << "a missing folder";
}

} // namespace
} // namespace vorrowdun::engine
