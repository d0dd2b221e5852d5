// The feedback services' scene data: a template for every effect of the catalogue, every clip
// the sound managers hold and every sprite the in-game widgets show listed in the manifest.
#include "engine/core/Core.h"
#include "engine/render/Resources.h"
#include "engine/ui/Graphic.h"
#include "game/core/feedback/EffectMngr.h"
#include "game/core/feedback/LobbySoundMngr.h"
#include "game/scenes/FeedbackScene.h"
#include "game/scenes/GameScenes.h"
#include "support/FeedbackFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace vorrowdun {
namespace {

TEST(FeedbackSceneData, EveryEffectOfTheCatalogueHasItsTemplate) {
    engine::Engine e;
    RegisterGameScenes();
    EXPECT_TRUE(engine::HasTemplate("Effect/EffectPool"));
    for (const PoolInfo& info : EffectMngr::Catalogue())
        EXPECT_TRUE(engine::HasTemplate("Effect/" + info.name)) << info.name;
}

TEST(FeedbackSceneData, EveryClipAndSpriteTheFeedbackUsesIsInTheManifest) {
    engine::LogCapture     log;
    testing::FeedbackScene scene;
    BuildLobbySoundMngr();
    EXPECT_EQ(log.Count("sounds: no clip"), 0);

    std::set<std::string> sprites;
    for (const char* folder : {"UI", "Item_Icon"})
        if (const auto* names = engine::Resources::Images(folder))
            sprites.insert(names->begin(), names->end());
    std::set<std::string> missing;
    for (engine::Image* image : engine::Find("Canvas")->GetComponentsInChildren<engine::Image>(true))
        if (!image->Sprite().empty() && !sprites.contains(image->Sprite())) missing.insert(image->Sprite());
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

} // namespace
} // namespace vorrowdun
