// Puts its object back to unit scale whenever it is hidden, so it shows at its normal size the
// next time.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace vorrowdun {

class ResetSize : public engine::Component {
public:
    engine::Vector3 normalSize = engine::Vector3::One();

protected:
    void OnStart() override { normalSize = engine::Vector3::One(); }
    void OnDisable() override;
};

} // namespace vorrowdun
