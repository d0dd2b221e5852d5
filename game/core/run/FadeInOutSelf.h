// A text that, each time it is shown, fades in, stays, fades out and hides itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace vorrowdun {

class FadeInOutSelf : public engine::Component {
public:
    engine::Ref<engine::Text> thisText; // the text on the object, found at creation
    float                     speed = 2.0f;

    engine::Routine FadeInScreen();
    engine::Routine FadeOutScreen();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void SetAlpha(float alpha);

    float curValue_ = 0.0f;
};

} // namespace vorrowdun
