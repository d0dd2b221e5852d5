/*
 * Checks how JSON texts become the manifest's tables of images, models, sounds, clips, fonts,
 * icons and colours. Texts go in through Merge, one source name each, or through LoadFolder, and
 * are read back by exact name. Merge refuses a malformed text or a repeated name at once, while
 * links between models and colour names may stay open until Check, which has to follow the last
 * merge. Refusals arrive as ManifestError, and the tests look in its message for the source and
 * the place. Two sample texts and one table-driven helper are shared by the tests.
 */
#include "engine/render/Manifest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <unistd.h>

namespace vorrowdun::engine {
namespace {

// The events of Cube/Attack are deliberately out of time order, two of them share the time 0.4,
// and their arguments are a string, an integer and a fraction, so one clip covers sorting, ties
// and argument types.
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

// Has no name in common with kPlayer within a kind, so the two can be merged into one manifest.
const char* const kUi = R"({
  "images": { "Item_Icon": ["Plant", "Wood", "StateIcon_Check"] },
  "sounds": { "ButtonDown": { "length": 0.1 } }
})";

// A file the manifest must refuse, and what its error says.
struct Refused {
    const char* text;
    // Only a part of the error: it is searched for anywhere after the source, so the rest of the
    // wording is free to change.
    const char* message;
};

// Each text is refused with its source first and its message in the error: by the merge, or
// (`atCheck`) by the check once it has been merged.
void ExpectEachRefused(std::initializer_list<Refused> rows, bool atCheck = false) {
    const std::string source = atCheck ? "open.json" : "bad.json";
    for (const Refused& row : rows) {
        // A new manifest for each row, so that a name from an earlier row cannot cause the
        // refusal.
        Manifest m;
        try {
            if (atCheck) m.Merge(row.text, source);
            // Exactly one of the two calls is expected to throw. With `atCheck` the merge above
            // must accept the text first, leaving the fault for Check to find.
            atCheck ? m.Check() : m.Merge(row.text, source);
            // Reached only when nothing threw. It records the failure without stopping, so the
            // remaining rows still run.
            ADD_FAILURE() << "accepted " << row.text;
        } catch (const ManifestError& e) {
            const std::string what = e.what();
            // rfind from position 0 finds the text only at the very start, so this demands that
            // the message begins with the source.
            EXPECT_EQ(what.rfind(source + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(row.message), std::string::npos) << row.text << "\n" << what;
        }
    }
}

TEST(Manifest, MergedFilesResolveEveryKindByName) {
    Manifest m;
    m.Merge(kPlayer, "player.json");
    m.Merge(kUi, "ui.json");

    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(m.Images("Item_Icon"), nullptr);
    EXPECT_EQ(*m.Images("Item_Icon"), (std::vector<std::string>{"Plant", "Wood", "StateIcon_Check"}));
    EXPECT_EQ(*m.Images("ActorImage"), (std::vector<std::string>{"Cube", "Cubic", "SuperGrandpa"}));
    // The file gives three channels and the alpha is filled in as 1. A model that names a mesh has
    // no shapes or parts of its own.
    EXPECT_EQ(*m.Model("Actor/Cube"),
              (ModelInfo{"Actor/Cube", "capsule", {0.9f, 0.8f, 0.2f, 1.0f}, {}, {}, {}}));
    EXPECT_EQ(*m.Sound("Swing"), (SoundClip{"Swing", 0.4f}));
    EXPECT_EQ(m.Sound("ButtonDown")->length, 0.1f);
    EXPECT_EQ(*m.Font("Default"), (FontInfo{"Default", "fonts/default.ttf"}));

    const AnimationClip* attack = m.Clip("Cube/Attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->length, 0.8f);
    EXPECT_EQ(attack->wrap, WrapMode::Loop);
    EXPECT_EQ(attack->layer, 1);
    EXPECT_EQ(attack->speed, 1.5f);
    // Sorted by time, with the two events at 0.4 in the order the file gives them. End lies
    // exactly at the clip's length of 0.8, which is still within the clip.
    const std::vector<AnimationEvent> inTimeOrder = {
        {0.4f, "CheckSwingSound", 0}, {0.4f, "Dust", 0.5f}, {0.8f, "End", std::string("done")}};
    EXPECT_EQ(attack->events, inTimeOrder);

    // A clip of length 0 is allowed and can carry an event at time 0.
    const AnimationClip* off = m.Clip("Window/Off");
    EXPECT_EQ(off->wrap, WrapMode::Once) << "the default wrap";
    EXPECT_EQ(off->speed, 1.0f);
    // An event without "arg" has an empty argument, which is not the same as the integer 0 above.
    EXPECT_EQ(off->events, (std::vector<AnimationEvent>{{0.0f, "HideWindow", {}}}));
}

TEST(Manifest, UnknownNamesLookUpAsNone) {
    Manifest m;
    // kUi is left out, so Item_Icon is a good name that simply has not been merged.
    m.Merge(kPlayer, "player.json");
    EXPECT_EQ(m.Images("Item_Icon"), nullptr);
    EXPECT_EQ(m.Model("Actor/Nobody"), nullptr);
    EXPECT_EQ(m.Sound("swing"), nullptr) << "names are exact";
    // The last part of "Cube/Attack" is not enough; the path belongs to the name.
    EXPECT_EQ(m.Clip("Attack"), nullptr);
    EXPECT_EQ(m.Font(""), nullptr);
    EXPECT_EQ(Manifest{}.Model("Actor/Cube"), nullptr);
}

TEST(Manifest, NameDefinedTwiceIsRefusedAndTheFileLeftOut) {
    struct Row {
        const char* second;
        const char* message;
    };
    // One row for each kind kPlayer defines. The first also brings a new sound, Hurt, ahead of the
    // repeated Swing, so a merge that stored entries as it read them would leave Hurt behind.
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
            // The error has to name both files, the one refused and the one that had the name
            // first.
            EXPECT_NE(what.find("already defined in player.json"), std::string::npos) << what;
        }
        EXPECT_EQ(m.Sound("Hurt"), nullptr) << "nothing of a refused file is kept";
        // The first definition stands: 0.4 from kPlayer, not the 0.5 of the refused file.
        EXPECT_EQ(m.Sound("Swing")->length, 0.4f);
    }
    // The same name in two kinds is two names.
    Manifest m;
    m.Merge(R"({"sounds": {"Attack": {"length": 1}}, "clips": {"Attack": {"length": 1}}})", "a.json");
    EXPECT_NE(m.Clip("Attack"), nullptr);
}

TEST(Manifest, MalformedFilesAreRefusedWithTheirPlace) {
    // These are refused by Merge alone. JSON readers commonly let the last of two equal keys win,
    // so the first rows make sure a repeated key is reported instead of losing data silently.
    // Unknown keys are errors too, which catches misspellings such as "sound". Places count from
    // 0: the event at 1.5 in a clip of length 1 is reported as events[0] of clip C.
    ExpectEachRefused({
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
        {R"({"models": {"M": {"color": [1, 1, 1]}}})", "a composed model has its colours in its shapes"},
        {R"({"models": {"M": {"mesh": "box", "color": [1, 2, 1]}}})", "channels must be numbers from 0 to 1"},
        {R"({"fonts": {"F": {"file": ""}}})", "non-empty string"},
        {R"({"images": {"": []}})", "a name is empty"},
        {R"(["not", "an", "object"])", "must be an object"},
        {R"({"sounds": {"A": {"length": 1}})", "not valid JSON"},
    });
}

// Models made like others and colours by name may come from any file: they are looked up once
// the names are there, and what stays open is refused by the check at the end of a load.
TEST(Manifest, ModelsTakeTheirShapesPartsAndColoursFromAnyFile) {
    Manifest m;
    // Nearly everything here points ahead: Sword_Gold to a model and colours of b.json, Sword_Big
    // to a model that is itself still open, and Hand to a parent listed after it.
    m.Merge(R"({
      "models": {
        "Sword_Gold": { "like": "Sword_Wood", "recolor": { "wood": "gold", "grip": [0.1, 0.1, 0.1] } },
        "Sword_Big":  { "like": "Sword_Gold", "scale": 2 },
        "Cube": { "plays": "Player/",
                  "parts": { "Hand": { "pivot": [0.5, 1, 0], "parent": "Arm",
                                       "shapes": [ { "sphere": [0.5, 0.5, 0], "size": [0.2, 0.2, 0.2] } ] },
                             "Arm":  { "pivot": [0.5, 1.5, 0],
                                       "shapes": [ { "box": [0.5, 1, 0], "size": [0.2, 1, 0.2], "color": "skin" } ] } } }
      },
      "icons": { "Item_Icon": "ItemOBJ/" }
    })",
            "a.json");
    // An open model can already be looked up, but it has no shapes until its source is known.
    EXPECT_FALSE(m.Model("Sword_Gold")->Composed()) << "waits for the model it is like";
    m.Merge(R"({
      "colors": { "wood": [0.6, 0.4, 0.2], "gold": [1, 0.8, 0.2], "skin": [0.9, 0.7, 0.6, 0.5] },
      "models": {
        "Sword_Wood": { "shapes": [
            { "box": [0, 0.5, 0], "size": [0.1, 1, 0.05], "turn": [0, 0, 45], "color": "wood", "glow": true },
            { "cylinder": [0, 0.1, 0], "size": [0.05, 0.2, 0.05], "color": "wood", "sides": 6 },
            { "cone": [0, 1.1, 0], "size": [0.1, 0.2, 0.05], "color": [0, 0, 1] } ] }
      }
    })",
            "b.json");
    // Throws if a name is still open, so passing it means that every link made by the two files
    // was resolved.
    m.Check();

    const ModelInfo& wood = *m.Model("Sword_Wood");
    EXPECT_EQ(wood.mesh, "Sword_Wood") << "a composed model is its own mesh";
    // The colours sit in the shapes, so the model's own colour stays white.
    EXPECT_EQ(wood.color, Color::White());
    ASSERT_EQ(wood.shapes.size(), 3u);
    EXPECT_EQ(wood.shapes[0].kind, ModelShape::Kind::Box);
    EXPECT_EQ(wood.shapes[0].turn, (Vector3{0.0f, 0.0f, 45.0f}));
    EXPECT_EQ(wood.shapes[0].color, (Color{0.6f, 0.4f, 0.2f}));
    EXPECT_TRUE(wood.shapes[0].glow);
    EXPECT_EQ(wood.shapes[1].sides, 6);
    EXPECT_EQ(wood.shapes[2].color, (Color{0.0f, 0.0f, 1.0f}));

    const ModelInfo& gold = *m.Model("Sword_Gold");
    // All three shapes come over from Sword_Wood, with their places and sizes.
    ASSERT_EQ(gold.shapes.size(), 3u);
    EXPECT_EQ(gold.mesh, "Sword_Gold");
    // Recolouring goes by colour name: shapes coloured "wood" take the palette's gold. No shape
    // uses "grip", and that entry is accepted without effect.
    EXPECT_EQ(gold.shapes[0].color, (Color{1.0f, 0.8f, 0.2f})) << "recoloured";
    // This shape gives its colour as numbers, so there is no name for a recolouring to match.
    EXPECT_EQ(gold.shapes[2].color, (Color{0.0f, 0.0f, 1.0f})) << "a colour of its own is kept";
    const ModelInfo& big = *m.Model("Sword_Big");
    // Sword_Big is like Sword_Gold, which is like Sword_Wood. The scale of 2 applies to places as
    // well as sizes: a centre at height 0.5 moves to 1, and the size 0.1, 1, 0.05 becomes 0.2, 2,
    // 0.1.
    EXPECT_EQ(big.shapes[0].at, (Vector3{0.0f, 1.0f, 0.0f})) << "scaled about the model's foot";
    EXPECT_EQ(big.shapes[0].size, (Vector3{0.2f, 2.0f, 0.1f}));
    // The recolouring of the model in between carries on down the chain.
    EXPECT_EQ(big.shapes[0].color, gold.shapes[0].color);

    const ModelInfo& cube = *m.Model("Cube");
    EXPECT_EQ(cube.plays, "Player/");
    ASSERT_EQ(cube.parts.size(), 2u);
    // The file lists Hand first. With parents in front, one pass over the list can place each part
    // on a parent already handled.
    EXPECT_EQ(cube.parts[0].name, "Arm") << "a part comes after the part it hangs from";
    EXPECT_EQ(cube.parts[1].parent, "Arm");
    // The pivot is kept as the file gives it, not turned into an offset from Arm's pivot.
    EXPECT_EQ(cube.parts[1].pivot, (Vector3{0.5f, 1.0f, 0.0f}));
    // A palette colour may have a fourth channel, and its alpha of 0.5 reaches the shape.
    EXPECT_EQ(cube.parts[0].shapes[0].color, (Color{0.9f, 0.7f, 0.6f, 0.5f}));
    EXPECT_EQ(cube.parts[1].shapes[0].color, Color::White()) << "white when no colour is given";
    EXPECT_EQ(m.IconFolders().at("Item_Icon"), "ItemOBJ/");
    EXPECT_EQ(m.PaletteColor("gold"), (Color{1.0f, 0.8f, 0.2f}));
    // An unknown colour is an empty optional, so it cannot be mistaken for black or white.
    EXPECT_EQ(m.PaletteColor("tin"), std::nullopt);
}

TEST(Manifest, ClipKeysMoveTurnAndScalePartsInTimeOrder) {
    Manifest m;
    // The keys of Leg are written last first, and only one of them gives "move", so sorting and
    // channels with few keys are both covered.
    m.Merge(R"({"clips": {"Walk": {"length": 1, "wrap": "loop", "keys": {
        "Leg": [ { "time": 1, "turn": [30, 0, 0] }, { "time": 0, "turn": [-30, 0, 0], "move": [0, 0.1, 0] } ],
        ".":   [ { "time": 0.5, "scale": [1, 1.2, 1] } ] }}}})",
            "walk.json");
    const AnimationClip& walk = *m.Clip("Walk");
    ASSERT_EQ(walk.tracks.size(), 2u);
    // The tracks are picked by part name because their order in the clip is not part of what is
    // tested.
    const PoseTrack& self = walk.tracks[0].part == "." ? walk.tracks[0] : walk.tracks[1];
    const PoseTrack& leg  = walk.tracks[0].part == "Leg" ? walk.tracks[0] : walk.tracks[1];
    ASSERT_EQ(leg.keys.size(), 2u);
    EXPECT_EQ(leg.keys[0].time, 0.0f) << "in time order";
    EXPECT_EQ(leg.Turn(0.5f), (Vector3{0.0f, 0.0f, 0.0f})) << "straight between the keys";
    // A quarter of the way from -30 to 30 degrees: -30 + 0.25 * 60 = -15.
    EXPECT_EQ(leg.Turn(0.25f), (Vector3{-15.0f, 0.0f, 0.0f}));
    // Only the key at time 0 gives a move, so its value also holds at 0.75, past the key at which
    // the turn is still changing.
    EXPECT_EQ(leg.Move(0.75f), (Vector3{0.0f, 0.1f, 0.0f})) << "a channel one key gives holds";
    // Empty rather than a scale of 1, so a caller can tell a channel the clip leaves alone from
    // one it sets.
    EXPECT_EQ(leg.Scale(0.5f), std::nullopt) << "no key gives it";
    // The only key is at 0.5, and its value reaches back to the start of the clip.
    EXPECT_EQ(self.Scale(0.0f), (Vector3{1.0f, 1.2f, 1.0f})) << "held before the first key";
    EXPECT_EQ(self.Scale(1.0f), (Vector3{1.0f, 1.2f, 1.0f})) << "and after the last";
}

TEST(Manifest, MalformedModelsKeysAndIconsAreRefusedWithTheirPlace) {
    // Also refused by Merge, before names are looked up: the rows that are like "N" fail on their
    // own keys although no N exists. A model is built in one way only, from a mesh, from another
    // model, or from shapes and parts, and mixing them is an error. Parents of parts are settled
    // here too, since they must be in the same model: with A hanging from B and B from A, no order
    // puts a parent first.
    ExpectEachRefused({
        {R"({"models": {"M": {}}})", "M\": needs \"shapes\", \"parts\", \"like\" or \"mesh\""},
        {R"({"models": {"M": {"shapes": [{"box": [0, 0, 0], "sphere": [0, 0, 0], "size": [1, 1, 1]}]}}})",
         "M\" shapes[0]: needs exactly one of"},
        {R"({"models": {"M": {"shapes": [{"box": [0, 0, 0]}]}}})", "shapes[0]: needs \"size\""},
        {R"({"models": {"M": {"shapes": [{"box": [0, 0], "size": [1, 1, 1]}]}}})",
         "\"box\" must be [x, y, z]"},
        {R"({"models": {"M": {"shapes": [{"box": [0, 0, 0], "size": [1, -1, 1]}]}}})",
         "must not be negative"},
        {R"({"models": {"M": {"shapes": [{"cone": [0, 0, 0], "size": [1, 1, 1], "sides": 2}]}}})",
         "\"sides\" must be an integer from 3 to 64"},
        {R"({"models": {"M": {"shapes": [{"box": [0, 0, 0], "size": [1, 1, 1], "colour": "red"}]}}})",
         "unknown key \"colour\""},
        {R"({"models": {"M": {"shapes": [{"box": [0, 0, 0], "size": [1, 1, 1], "color": ""}]}}})",
         "a colour name is empty"},
        {R"({"models": {"M": {"parts": {"A": {"parent": "B", "shapes": [{"box": [0, 0, 0], "size": [1, 1, 1]}]}}}}})",
         "part \"A\": its parent \"B\" is no part"},
        {R"({"models": {"M": {"parts": {"A": {"parent": "B", "shapes": [{"box": [0, 0, 0], "size": [1, 1, 1]}]},
                                        "B": {"parent": "A", "shapes": [{"box": [0, 0, 0], "size": [1, 1, 1]}]}}}}})",
         "hangs from its own children"},
        {R"({"models": {"M": {"parts": {"A": {"pivot": [0, 0, 0]}}}}})", "part \"A\": needs \"shapes\""},
        {R"({"models": {"M": {"parts": {"A#B": {"shapes": [{"box": [0, 0, 0], "size": [1, 1, 1]}]}}}}})",
         "is no part name"},
        {R"({"models": {"M": {"like": "N", "shapes": []}}})", "unknown key \"shapes\""},
        {R"({"models": {"M": {"shapes": [{"box": [0, 0, 0], "size": [1, 1, 1]}], "scale": 2}}})",
         "go with \"like\""},
        {R"({"models": {"M": {"like": "N", "scale": 0}}})", "\"scale\" must be more than 0"},
        {R"({"models": {"M": {"mesh": "box", "shapes": []}}})", "\"mesh\" stands alone"},
        {R"({"clips": {"C": {"length": 1, "keys": {"A": [{"time": 2, "turn": [0, 0, 0]}]}}}})",
         "keys \"A\"[0]: \"time\" must lie within the clip"},
        {R"({"clips": {"C": {"length": 1, "keys": {"A": [{"time": 0}]}}}})",
         "needs \"move\", \"turn\" or \"scale\""},
        {R"({"clips": {"C": {"length": 1, "keys": {".": [{"time": 0, "move": [0, 1, 0]}]}}}})",
         "never moves"},
        {R"({"clips": {"C": {"length": 1, "keys": {"A": []}}}})", "must be a list of keys"},
        {R"({"icons": {"Item_Icon": ""}})", "icons \"Item_Icon\": must be the prefix"},
        {R"({"colors": {"red": [1, 0]}})", "colors \"red\": \"color\" must be [r, g, b]"},
    });
}

TEST(Manifest, TheCheckRefusesWhatTheFilesLeftOpen) {
    // These texts are well formed, so Merge takes them; another file could still have brought N or
    // mauve. Two models that are like each other stay open whatever is merged, since neither has
    // shapes to start from. The errors still begin with the source, so Check knows which file each
    // open name came from.
    ExpectEachRefused(
        {
            {R"({"models": {"M": {"like": "N"}}})", "models \"M\": is like \"N\", which is no model"},
            {R"({"models": {"M": {"like": "N"}, "N": {"like": "M"}}})", "which is like it again"},
            {R"({"models": {"M": {"shapes": [{"box": [0, 0, 0], "size": [1, 1, 1], "color": "mauve"}]}}})",
             "models \"M\": the colour \"mauve\" is in no palette"},
        },
        true);
}

TEST(Manifest, FolderMergesItsJsonFilesInNameOrder) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vd_manifest_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since a stray JSON file
    // would be loaded as well.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadFolder reads it. b_ui is written before a_player so that the order of creation is not
    // the order of names.
    std::ofstream(dir / "b_ui.json") << kUi;
    std::ofstream(dir / "a_player.json") << kPlayer;
    // This is not JSON and would be refused if it were read, so a load that succeeds shows that it
    // was passed over.
    std::ofstream(dir / "README.md") << "not a manifest file";
    const Manifest m = Manifest::LoadFolder(dir);
    EXPECT_NE(m.Sound("ButtonDown"), nullptr);
    EXPECT_NE(m.Clip("Cube/Attack"), nullptr);

    // Sorts after a_player.json, so this is the file refused and a_player.json the one named as
    // having Swing already.
    std::ofstream(dir / "c_again.json") << R"({"sounds": {"Swing": {"length": 1}}})";
    try {
        (void)Manifest::LoadFolder(dir);
        ADD_FAILURE() << "a name in two files was accepted";
    } catch (const ManifestError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("c_again.json"), std::string::npos) << what;
        EXPECT_NE(what.find("a_player.json"), std::string::npos) << what;
    }
    // Cleans up and at the same time sets the scene for the last check.
    std::filesystem::remove_all(dir);
    // A missing folder is an error of the manifest's own type, not an empty manifest and not a
    // filesystem exception.
    EXPECT_THROW((void)Manifest::LoadFolder(dir), ManifestError) << "a missing folder";
}

} // namespace
} // namespace vorrowdun::engine
