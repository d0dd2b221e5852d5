// A skill tower (speed-down, power-down, healing), found in the children of its structure: the
// player casts its skill with the structure button. For 30 s it sends a pulse every 2 s to what
// of its kind stands inside its range; it can be cast again 60 s after the cast, when its sign
// shows again. Its range is a sphere trigger on a child; the tower hears it (ChildTriggers).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"

#include <string>

namespace vorrowdun {

class SkillTowerBase : public engine::Component {
public:
    static constexpr const char* kSignPath    = "MovingObj";
    static constexpr int         kReadyEffect = 33; // Portal_Arrive, when the cool-down is over

    int                             skillEffectID = 7; // (template data) shown while the skill works
    bool                            possible      = true;
    std::string                     targetTag;         // what it tracks, set by the kind
    float                           power      = 0.0f; // the fraction a pulse applies
    float                           range      = 0.0f;
    float                           coolTime   = 60.0f; // from a cast to the next possible one
    float                           workTime   = 30.0f;
    float                           reloadTime = 2.0f;  // between pulses
    float                           assignTime = 5.0f;  // how long a weakening lasts
    bool                            attacking  = false; // the skill works
    engine::Ref<engine::GameObject> coolTimeSignObj;    // the ready sign
    engine::Ref<engine::GameObject> effect;             // the working effect's instance

    // Starts the skill when the tower is ready; nothing otherwise.
    void CastSkill();
    // One pulse; this one does nothing.
    virtual void Attack();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Lists (or takes off the list) what of `targetTag` came into (or left) the range.
    virtual void Track(engine::GameObject& thing, bool inside) = 0;
    // Empties the kind's list, whenever the tower is shown.
    virtual void ClearList() = 0;
    // Where the range is measured from and the pulse is heard: the tower's foot.
    [[nodiscard]] engine::Vector3 Centre();

private:
    engine::Routine Working();
    engine::Routine WorkTimer();
    engine::Routine CoolDown();
};

} // namespace vorrowdun
