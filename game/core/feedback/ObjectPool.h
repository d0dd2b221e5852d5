// The pool of one effect: its instances in creation order, free exactly while hidden. A request
// takes the first hidden instance; when every one is shown the pool grows by one for good.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace vorrowdun {

class ObjectPool : public engine::Component {
public:
    std::string                                  name; // the effect's template name under "Effect/"
    std::vector<engine::Ref<engine::GameObject>> objectPool;

    void SetName(std::string effectName) { name = std::move(effectName); }
    // Makes one more hidden instance at the pool object.
    void CreateEffect();

    // Shows an instance at the point's position.
    engine::GameObject* OnEffect(engine::Transform& point);
    // Shows an instance at a world position.
    engine::GameObject* OnEffect(engine::Vector3 point);
    // Shows an instance at the point's position and rotation.
    engine::GameObject* OnRotateEffect(engine::Transform& point);
    // Shows an instance at the point's position and returns it; the caller hides it when done.
    engine::GameObject* OnAndReturnEffect(engine::Transform& point);
    // A projectile at the point's position and rotation, handed its target and damage first.
    engine::GameObject* OnEffect(engine::Transform& point, engine::Transform& target, float power);
    // Shows an instance at the point's position that hides itself after `time` seconds.
    engine::GameObject* OnEffect(engine::Transform& point, float time);
    // Shows an instance at the point's position that then follows the point (and its rotation
    // with `rotateOn`).
    engine::GameObject* OnEffectAndFollow(engine::Transform& point, bool rotateOn);

    // Grows the pool by one instance, shown at once at the point (turned like it with `rotateOn`).
    engine::GameObject* AddEffect(engine::Transform& point, bool rotateOn);
    engine::GameObject* AddEffect(engine::Vector3 point);

private:
    // The first hidden instance, or nullptr when every one is shown.
    [[nodiscard]] engine::GameObject* FirstFree() const;
    engine::GameObject*               Make(engine::Vector3 position);
};

} // namespace vorrowdun
