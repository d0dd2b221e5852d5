/*
 * Gives the reward panels a canvas group to fade and the coroutine that fades it in.
 */
#include "game/meta/rewards/PanelFade.h"

namespace vorrowdun {

engine::CanvasGroup& GroupOf(engine::GameObject& object) {
    if (engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>()) return *group;
    return object.AddComponent<engine::CanvasGroup>();
}

engine::Routine RealTimeFadeIn(std::vector<engine::Ref<engine::CanvasGroup>> groups, float after,
                               float step) {
    if (after > 0.0f) co_await engine::WaitRealSeconds(after);
    // The first group alone decides when the fade ends: an empty list or a null first group stops
    // it, while other null groups are just skipped.
    while (!groups.empty() && groups.front() && groups.front()->Alpha() < 1.0f) {
        for (const auto& group : groups)
            if (group) group->SetAlpha(group->Alpha() + step);
        co_await engine::WaitRealSeconds(0.01f);
    }
}

} // namespace vorrowdun
