// Every name the game loads by name is there: scenes by build index, templates, sounds and
// images. Each subsystem adds the names it loads.
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Resources.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/run/BalanceMngr.h"
#include "game/core/run/LoadingScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RunScenes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace vorrowdun {
namespace {

bool ImageIn(const char* folder, const std::string& name) {
    const std::vector<std::string>* images = engine::Resources::Images(folder);
    return images && std::find(images->begin(), images->end(), name) != images->end();
}

TEST(NamesResolve, EveryNameTheRunLoadsIsThere) {
    engine::Engine e;
    RegisterGameScenes();
    for (int scene = 0; scene <= 8; ++scene) EXPECT_TRUE(engine::HasScene(scene)) << "scene " << scene;
    for (const char* actor : {"Cube", "Cubic", "SuperGrandpa", "CuteGiant"})
        EXPECT_TRUE(engine::HasTemplate(std::string("Actor/") + actor)) << actor;
    for (const MapSceneData& map : MapScenes()) {
        EXPECT_NE(engine::Resources::Sound(map.dayMusic), nullptr) << map.dayMusic;
        EXPECT_TRUE(ImageIn("LevelImage", map.picture)) << map.picture;
    }
    for (const char* sprite : {"DayDial", "SaveSpinner", "NewRecord", "WhyDie_HP", "WhyDie_Hunger",
                               "WhyDie_Water", "WhyDie_Heat", "WhyDie_Poo"})
        EXPECT_TRUE(ImageIn("RunUI", sprite)) << sprite;
    // The player's clips (state names after them), sounds, stick and home button, and the
    // effects its vitals and footsteps ask for by id.
    for (const char* clip :
         {"Idle", "Walk", "Attack", "Eat", "Hurt", "Dead", "Dance", "Fishing", "EndFishing", "GetUp"})
        EXPECT_NE(engine::Resources::Clip(std::string("Player/") + clip), nullptr) << clip;
    for (const char* sound :
         {"Player_WalkLeft", "Player_WalkRight", "Player_Swing", "Player_Hurt", "Player_Cough",
          "Player_Death", "Player_Eat", "Player_Drink", "Player_Poo", "Player_Dance"})
        EXPECT_NE(engine::Resources::Sound(sound), nullptr) << sound;
    for (const char* sprite : {"JoyStickBase", "JoyStickKnob", "HomeButton"})
        EXPECT_TRUE(ImageIn("PlayerUI", sprite)) << sprite;
    // The effects the player's vitals and footsteps ask for by id.
    for (int id : {21, 22, 23, 24, 25, 26, 27, 28, 30, 31, 33, 42})
        EXPECT_TRUE(
            engine::HasTemplate("Effect/" + EffectMngr::Catalogue().at(static_cast<std::size_t>(id)).name))
            << "effect " << id;
    // What the player's actions, the action button and the structure button load.
    for (const char* sprite : {"ActionButton", "BareHands", "HoldBarFrame", "HoldBarFill", "FishingBarDial",
                               "FishingBarNeedle", "AddActButton", "DoorButton"})
        EXPECT_TRUE(ImageIn("ActionUI", sprite)) << sprite;
    // The windows: their frames and slots, make buttons, the equipment's placeholders and wear
    // warnings, the coin icons, and their opening and closing clips.
    for (const char* sprite :
         {"WindowFrame", "RecipeSlot", "BlackCover", "SelectFrame", "MakeButton", "MakeButtonGrey",
          "EquipSlot", "ChestSlotBase", "ShoesSlotBase", "CoinIcon", "ConfirmButton", "InventoryButton",
          "LinkButton", "LinkCheck", "DurWarnChest", "DurWarnShoes"})
        EXPECT_TRUE(ImageIn("WindowUI", sprite)) << sprite;
    for (const char* clip : {"UI/On", "UI/Off"}) EXPECT_NE(engine::Resources::Clip(clip), nullptr) << clip;
    for (const char* clip :
         {"FishingFloat/SlowMove", "FishingFloat/FastMove", "Structure/DoorOpen", "Structure/DoorClose"})
        EXPECT_NE(engine::Resources::Clip(clip), nullptr) << clip;
    // The levels' ambience, and the weather's meteors below.
    BalanceMngr& balance = engine::CreateObject("Balance").AddComponent<BalanceMngr>();
    for (int level = 0; level < 5; ++level) {
        balance.BalanceSetting(level);
        EXPECT_TRUE(engine::HasTemplate(balance.natureFxRoute)) << balance.natureFxRoute;
    }
    for (int id : {11, 12, 13, 14, 15, 16, 20, 22, 35, 39, 40, 41})
        EXPECT_TRUE(
            engine::HasTemplate("Effect/" + EffectMngr::Catalogue().at(static_cast<std::size_t>(id)).name))
            << "effect " << id;
}

// Every event of a character's clips reaches a handler on its model, where the clips play.
TEST(NamesResolve, EveryEventOfTheCharactersClipsHasItsHandler) {
    for (const char* actor : {"Cube", "Cubic", "SuperGrandpa", "CuteGiant"}) {
        engine::Engine e;
        RegisterGameScenes();
        engine::GameObject* player = engine::Instantiate(std::string("Actor/") + actor);
        ASSERT_NE(player, nullptr) << actor;
        engine::GameObject&     model    = player->GetTransform().GetChild(0)->gameObject();
        const engine::Animator* animator = model.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << actor;
        for (const char* state :
             {"Idle", "Walk", "Attack", "Eat", "Hurt", "Dead", "Dance", "Fishing", "EndFishing", "GetUp"}) {
            const engine::AnimationState* s = animator->State(state);
            ASSERT_NE(s, nullptr) << actor << " " << state;
            for (const engine::AnimationEvent& event : s->Clip().events)
                EXPECT_EQ(engine::DeliverByName(model, event.function), 1) << state << ": " << event.function;
        }
    }
}

TEST(LevelMaps, TheGroundCoversEachLevelsMapSquare) {
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        engine::Engine e;
        RegisterGameScenes();
        BalanceMngr& balance = engine::CreateObject("Balance").AddComponent<BalanceMngr>();
        balance.BalanceSetting(level);
        const auto size = static_cast<float>(balance.mapSize);
        engine::LoadSceneNow(LoadingScene::MapSceneOf(level));
        float lo = 1e9f, hi = -1e9f;
        for (engine::GameObject* block : engine::FindAllWithTag("DIRT")) {
            const engine::Vector3 p = block->GetTransform().Position(),
                                  s = block->GetTransform().LocalScale();
            lo                      = std::min({lo, p.x - s.x / 2.0f, p.z - s.z / 2.0f});
            hi                      = std::max({hi, p.x + s.x / 2.0f, p.z + s.z / 2.0f});
            EXPECT_FLOAT_EQ(p.y + s.y / 2.0f, 0.0f) << "block tops at y = 0";
        }
        EXPECT_FLOAT_EQ(lo, -size);
        EXPECT_FLOAT_EQ(hi, size);
        EXPECT_NE(engine::FindWithTag("MainCamera"), nullptr);
        EXPECT_NE(engine::FindWithTag("MapMngr"), nullptr);
        const std::vector<engine::GameObject*> pools = engine::FindAllWithTag("WATER");
        ASSERT_FALSE(pools.empty()) << "every level has water to drink";
        // The scatter's and the player's downward rays (6 long from 5 up) find the ground's top,
        // and meet a pool before the ground under it.
        const std::optional<engine::RayHit> ground =
            engine::CastRay({size - 0.5f, 5.0f, -size + 0.5f}, {0.0f, -1.0f, 0.0f}, 6.0f, 39936u);
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->tag, "DIRT");
        EXPECT_NEAR(ground->point.y, 0.0f, 1e-4f);
        const engine::Vector3               over = pools.front()->GetTransform().Position();
        const std::optional<engine::RayHit> pool =
            engine::CastRay({over.x, 5.0f, over.z}, {0.0f, -1.0f, 0.0f}, 6.0f, 5120u);
        ASSERT_TRUE(pool);
        EXPECT_EQ(pool->tag, "WATER");
    }
}

} // namespace
} // namespace vorrowdun
