// The game as a player sees it, checked on the data: every model the game shows by name is made
// for it in the manifest, every item's icon is drawn from the item's own model, and every clip
// moves only the parts its models have, with its keys within its length and its events at the
// manifest's times when it plays.
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/render/Icons.h"
#include "engine/render/Meshes.h"
#include "engine/render/ModelView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "game/core/player/ArmorSystem.h"
#include "game/data/ActorDatabase.h"
#include "game/data/CreatureDatabase.h"
#include "game/data/ItemDatabase.h"
#include "game/data/NaturalDatabase.h"
#include "game/scenes/RunScenes.h"
#include "support/DataFixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vorrowdun {
namespace {

const engine::Manifest& Shipped() {
    static const std::shared_ptr<const engine::Manifest> manifest = engine::Resources::Shipped();
    return *manifest;
}

// Every model name the game shows: the items', natural objects' and creatures' by their rows,
// the characters' in the run and in the lobby, and what the scenes place by name.
std::set<std::string> ModelNamesTheGameShows() {
    testing::DataScene    scene;
    std::set<std::string> names = {
        "DroppedItem",        "Actor/Face", "Actor/Beard", "Scene/HomeFlag", "Scene/GuideArrow",
        "Scene/FishingFloat", "Pool/Water", "Pool/Ice",    "Pool/Lava",      "Actor_Lobby/CreatureGroup"};
    // By their names: a missing model would read as the "DroppedItem" it falls back to.
    for (const auto& item : scene.items->items) names.insert("ItemOBJ/" + item->itemName);
    for (const Natural& natural : scene.naturals->naturalObjects)
        names.insert("NaturalOBJ/" + natural.naturalName);
    for (const Creature& creature : scene.creatures->creatures)
        names.insert("CreatureOBJ/" + creature.creatureName);
    for (const Actor& actor : scene.actors->actors) {
        names.insert("Actor/" + actor.actorName);
        names.insert("Actor_Lobby/Lobby_" + actor.actorName);
    }
    for (std::string_view armor : ArmorSystem::ModelNames()) names.insert("Armor/" + std::string(armor));
    for (const MapSceneData& map : MapScenes()) {
        names.insert(map.ground + "_A");
        names.insert(map.ground + "_B");
    }
    return names;
}

TEST(Models, EveryModelTheGameShowsIsComposedForIt) {
    const std::set<std::string> names = ModelNamesTheGameShows();
    EXPECT_GE(names.size(), 250u);
    for (const std::string& name : names) {
        const engine::ModelInfo* model = Shipped().Model(name);
        ASSERT_NE(model, nullptr) << name << " has no model in assets/manifest";
        EXPECT_TRUE(model->Composed()) << name << " is a stand-in shape, not a model made for the game";
        EXPECT_FALSE(engine::BuildModelMesh(*model, engine::MeshName::Piece::Whole).indices.empty()) << name;
    }
    // And the manifest holds no stand-in either: a later model is made for the game too.
    for (const auto& [name, model] : Shipped().Models())
        EXPECT_TRUE(model.Composed()) << name << " in the manifest is a stand-in (\"mesh\"), not a model";
}

// The items, natural objects and structures stand on or about their origin at a size that fits
// what they are: nothing is made at ten times its size, or flat.
TEST(Models, ModelsStandWithinTheirCells) {
    struct Row {
        const char* prefix;
        float       widest;  // across x and z
        float       highest; // top over y = 0
    };
    const Row rows[] = {{"ItemOBJ/", 1.3f, 2.6f}, {"NaturalOBJ/", 2.4f, 3.4f}, {"CreatureOBJ/", 6.0f, 5.5f}};
    for (const Row& row : rows)
        for (const auto& [name, model] : Shipped().Models()) {
            if (name.rfind(row.prefix, 0) != 0) continue;
            const engine::MeshBounds b =
                engine::BuildModelMesh(model, engine::MeshName::Piece::Whole).Bounds();
            const engine::Vector3 size = b.max - b.min;
            EXPECT_LE(std::max(size.x, size.z), row.widest) << name;
            EXPECT_LE(b.max.y, row.highest) << name;
            EXPECT_GT(std::min({size.x, size.y, size.z}), 0.0f) << name;
        }
}

TEST(Models, EveryItemsIconIsDrawnFromTheItemsOwnModel) {
    testing::DataScene                 scene;
    std::map<std::string, std::string> drawnFrom;
    for (const engine::IconSource& icon : engine::IconSources(Shipped())) drawnFrom[icon.sprite] = icon.model;
    for (const auto& item : scene.items->items) {
        ASSERT_TRUE(item->itemIcon.has_value()) << item->itemName;
        const auto icon = drawnFrom.find(item->itemIcon->name);
        ASSERT_NE(icon, drawnFrom.end()) << item->itemName << " has no icon drawn from a model";
        EXPECT_EQ(icon->second, item->itemModel) << item->itemName;
    }
}

// The models that play a family of clips ("plays": "Player/"), for each clip.
std::vector<const engine::ModelInfo*> PlayersOf(const std::string& clip) {
    std::vector<const engine::ModelInfo*> models;
    for (const auto& [name, model] : Shipped().Models())
        if (!model.plays.empty() && clip.rfind(model.plays, 0) == 0) models.push_back(&model);
    return models;
}

TEST(Clips, EveryClipsKeysFitItsLengthAndMoveOnlyThePartsOfTheModelsThatPlayIt) {
    for (const auto& [name, clip] : Shipped().Clips()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(clip.tracks.empty()) << "no keyframes: add \"keys\" to the clip";
        const std::vector<const engine::ModelInfo*> players = PlayersOf(name);
        for (const engine::PoseTrack& track : clip.tracks) {
            for (const engine::PoseKey& key : track.keys) {
                EXPECT_GE(key.time, 0.0f) << track.part;
                EXPECT_LE(key.time, clip.length) << track.part;
            }
            if (track.part == engine::PoseTrack::kSelf) continue;
            EXPECT_FALSE(players.empty())
                << "keys part \"" << track.part << "\" but no model plays it: give the model \"plays\"";
            for (const engine::ModelInfo* model : players)
                EXPECT_NE(model->Part(track.part), nullptr) << model->name << " has no part " << track.part;
        }
        // A looping clip ends where it starts.
        if (clip.wrap != engine::WrapMode::Loop) continue;
        for (const engine::PoseTrack& track : clip.tracks) {
            const auto same = [&](std::optional<engine::Vector3> a, std::optional<engine::Vector3> b) {
                return a.has_value() == b.has_value() && (!a || engine::Distance(*a, *b) < 1e-3f);
            };
            EXPECT_TRUE(same(track.Turn(0.0f), track.Turn(clip.length))) << track.part << " turns on a lap";
            EXPECT_TRUE(same(track.Move(0.0f), track.Move(clip.length))) << track.part << " moves on a lap";
            EXPECT_TRUE(same(track.Scale(0.0f), track.Scale(clip.length))) << track.part << " grows on a lap";
        }
    }
}

const engine::Transform* PartNamed(const engine::Transform& root, const std::string& name) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        const engine::Transform* child = root.GetChild(i);
        if (child->gameObject().Name() == name) return child;
        if (const engine::Transform* deeper = PartNamed(*child, name)) return deeper;
    }
    return nullptr;
}

// Hears every event of a clip with the clip time it came at.
struct Ears : engine::Component {
    std::vector<std::pair<std::string, double>> heard;
    double                                      started = 0.0;
    void                                        Listen(const std::string& function) {
                                               OnMessage(function,
                                                         [this, function] { heard.emplace_back(function, engine::Time::Now() - started); });
    }
};

// Played through the engine's animation system on the models that play them, the clips' events
// come at the manifest's times (within the frame that crosses them) and their keys pose the
// parts: a part stands as its key says at the key's time.
TEST(Clips, PlayedOnTheirModelsTheEventsComeAtTheManifestsTimesAndTheKeysPoseTheParts) {
    constexpr double kFrame = 1.0 / 64.0;
    for (const auto& [name, clip] : Shipped().Clips()) {
        const std::vector<const engine::ModelInfo*> players = PlayersOf(name);
        if (clip.length <= 0.0f || players.empty()) continue;
        SCOPED_TRACE(name + " on " + players.front()->name);
        engine::Engine      e;
        engine::GameObject& model = engine::CreateObject("Model");
        engine::ShowModel(model, players.front()->name);
        engine::Animator& animator = model.AddComponent<engine::Animator>();
        Ears&             ears     = model.AddComponent<Ears>();
        for (const engine::AnimationEvent& event : clip.events) ears.Listen(event.function);
        animator.AddClip(name, "Clip");
        animator.State("Clip")->SetLayer(0);
        ears.started = engine::Time::Now();
        animator.Play("Clip");

        std::map<std::string, engine::Quaternion> rest;
        for (const engine::PoseTrack& track : clip.tracks)
            if (const engine::Transform* part = PartNamed(model.GetTransform(), track.part))
                rest[track.part] = part->LocalRotation();
        const int frames = static_cast<int>(std::ceil(clip.length / kFrame));
        for (int f = 1; f <= frames; ++f) {
            e.Tick(kFrame);
            const auto t = static_cast<float>(f * kFrame);
            for (const engine::PoseTrack& track : clip.tracks) {
                const engine::Transform* part = PartNamed(model.GetTransform(), track.part);
                if (!part || !track.Turn(t) || t > clip.length) continue;
                const bool atKey =
                    std::any_of(track.keys.begin(), track.keys.end(), [&](const engine::PoseKey& k) {
                        return k.turn && std::fabs(k.time - t) < 1e-4f;
                    });
                if (!atKey) continue;
                EXPECT_LT(engine::Angle(part->LocalRotation(),
                                        rest[track.part] * engine::Quaternion::FromEuler(*track.Turn(t))),
                          0.5f)
                    << track.part << " at " << t;
            }
        }
        // A looping clip comes round again: its events come on every lap the frames reach.
        std::vector<std::pair<std::string, double>> expected;
        const double                                ran  = frames * kFrame;
        const int                                   laps = clip.wrap == engine::WrapMode::Loop ? 2 : 1;
        for (int lap = 0; lap < laps; ++lap)
            for (const engine::AnimationEvent& event : clip.events) {
                const double at = lap * static_cast<double>(clip.length) + event.time;
                if (at <= ran + 1e-9) expected.emplace_back(event.function, at);
            }
        ASSERT_EQ(ears.heard.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(ears.heard[i].first, expected[i].first);
            EXPECT_GE(ears.heard[i].second + 1e-9, expected[i].second) << expected[i].first << " too early";
            EXPECT_LT(ears.heard[i].second, expected[i].second + kFrame + 1e-9)
                << expected[i].first << " too late";
        }
    }
}

} // namespace
} // namespace vorrowdun
