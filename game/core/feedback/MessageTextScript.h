// One notice slot of the notice box: shown at the bottom of the stack, pushed up by newer
// notices, hidden 6 s of game time after it was shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace vorrowdun {

class MessageTextScript : public engine::Component {
public:
    bool                               moving   = false;               // the rise routine runs
    static constexpr float             lifeTime = 6.0f;                // seconds of game time shown
    engine::Ref<engine::RectTransform> imageTr;                        // "FrameImage"
    engine::Ref<engine::Image>         icon;                           // "FrameImage/StateIcon"
    engine::Ref<engine::Text>          message;                        // "FrameImage/Text"
    static constexpr float             speed       = 2.0f;             // rise per frame, in the box's units
    float                              limitHeight = 0.0f;             // the height the slot rises to
    static constexpr engine::Vector3   defaultPos{0.0f, -52.0f, 0.0f}; // where every notice shows first

    // Shows `ment` with the frame widened by `len`, at the bottom of the stack, for a full life.
    void ShowMessage(const std::string& ment, float len);
    // Rises to the height `heigh`; a running rise takes the new height at its next step.
    void MoveMessage(float heigh);

protected:
    void OnCreate() override;

private:
    engine::Routine TimeCounting();
    engine::Routine MovingText();
};

} // namespace vorrowdun
