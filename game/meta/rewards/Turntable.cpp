/*
 * Takes a slice's id from its object's name and its widgets from the first child and grandchild,
 * if present.
 */
#include "game/meta/rewards/Turntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <charconv>

namespace vorrowdun {

void Turntable::Initialize() {
    const std::string& name = gameObject().Name();
    int                n    = 0;
    const auto         r    = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must parse: "3" gives 3, but "3a", an empty name or an overflowing number
    // gives -1.
    id = !name.empty() && r.ec == std::errc() && r.ptr == name.data() + name.size() ? n : -1;
    if (transform().ChildCount() == 0) return;
    engine::Transform& icon = *transform().GetChild(0);
    image                   = icon.gameObject().GetComponent<engine::Image>();
    if (icon.ChildCount() > 0) turntableName = icon.GetChild(0)->gameObject().GetComponent<engine::Text>();
}

} // namespace vorrowdun
