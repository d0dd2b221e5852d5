// Hides an effect a fixed time after each showing, so that it goes back to its pool.
#pragma once

#include "engine/core/Component.h"

namespace vorrowdun {

class LifeTime : public engine::Component {
public:
    float lifeTime = 0.0f; // seconds of game time the effect stays shown; each template sets its own

    // Gives a shown effect a new life of `time`, counted from now.
    void CountAgain(float time);

protected:
    void OnEnable() override;

private:
    engine::Routine TimeCounting();
};

} // namespace vorrowdun
