#include "game/scenes/BossScene.h"

#include "engine/core/GameObject.h"
#include "game/scenes/Widgets.h"
#include "game/scenes/WindowsScene.h"
#include "game/world/creatures/BossSystem.h"
#include "game/world/creatures/BossTimer.h"

namespace vorrowdun {

BossTimer& BuildBossScreens(engine::Transform& canvas, BossSystem& boss) {
    // A dusky red over the world; touches go through it.
    engine::GameObject& dark  = Filling("BossDarkScreen", canvas);
    engine::Image&      shade = AddImage(dark, "");
    shade.SetColor(engine::Color(0.2f, 0.0f, 0.05f, 0.35f));
    shade.SetTouchTarget(false);
    boss.darkScreen = dark;

    // The cast's bar over the dancing player.
    engine::GameObject& bar = Widget("CastBar", canvas, {0.0f, 320.0f}, {320.0f, 34.0f});
    AddImage(bar, "HoldBarFrame").SetTouchTarget(false);
    engine::Image& fill = AddImage(Filling("Fill", bar.transform(), 3.0f), "HoldBarFill");
    fill.SetFill(engine::Image::FillMethod::Horizontal);
    fill.SetTouchTarget(false);
    boss.loadingParentObj = bar;
    boss.loadingBarImage  = fill;

    // The countdown under the clock; its "On" also plays the last minute's warning.
    engine::GameObject& window =
        Widget("BossTimerWindow", canvas, {kTop, kTop, kTop, {0.0f, -150.0f}, {300.0f, 90.0f}});
    AddImage(window, "WindowFrame").SetTouchTarget(false);
    MakeAnimatedWindow(window);
    AddText(Filling("TimeText", window.transform(), 8.0f), 48.0f);
    BossTimer& timer = window.AddComponent<BossTimer>();
    window.SetActive(false);
    return timer;
}

} // namespace vorrowdun
