// A full-screen overlay that fades in until it covers the screen before a scene changes (then
// runs a callback) and fades out when a scene begins. Its fades are routines of the caller, so a
// fade ends early when the caller's object goes away. Only the alpha changes; the colour is the
// scene's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

#include <functional>

namespace vorrowdun {

class FadeInOut : public engine::Component {
public:
    engine::Ref<engine::Image> thisImage;       // the first image on the object or its children
    float                      inSpeed  = 6.0f; // alpha gained per second while fading in
    float                      outSpeed = 1.0f; // alpha lost per second while fading out

    // To opaque, then `function`. The overlay stays shown and opaque.
    engine::Routine FadeInScreen(std::function<void()> function);
    engine::Routine FadeInScreen();
    // From opaque to clear; the overlay stays enabled at alpha 0.
    engine::Routine FadeOutScreen();

protected:
    void OnCreate() override;

private:
    void SetAlpha(float alpha);

    float curValue_ = 0.0f; // shared by every fade running on this overlay
};

} // namespace vorrowdun
