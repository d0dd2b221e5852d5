// The loading scene: one localised tip fades in and out, then the level's map scene loads alone
// and the in-game scene is added on top of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

#include <functional>

namespace vorrowdun {

class LoadingScene : public engine::Component {
public:
    static constexpr int kFirstTipRow = 66; // the tips are rows 66 to 71 of the interface sheet
    static constexpr int kTipRowsEnd  = 72;

    engine::Ref<engine::Text> tipText;     // scene data
    engine::Ref<engine::Text> loadingText; // scene data; always in the tip's colour
    float                     fadeSpeed = 10.0f;
    int                       tipRow    = kFirstTipRow; // the tip picked at creation

    void            Loading();
    engine::Routine FadeInScreen(std::function<void()> function);
    engine::Routine FadeOutScreen(std::function<void()> function);

    // The map scene of a level: 4 for Forest and Easy, 4 + level for the others.
    [[nodiscard]] static int MapSceneOf(int level);
    // Makes every clip ready to play, loads the map of the stored level alone, then adds the
    // in-game scene.
    static void LoadLevelScenes();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetAlpha(float alpha);

    float curValue_ = 0.0f;
};

} // namespace vorrowdun
