// A strip that scrolls sideways: dragging on it (or on anything inside it that does not drag
// by itself) moves its content along x with the finger. The content's local x is the strip's
// scroll position; code may set it directly.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Pointer.h"

#include <optional>

namespace vorrowdun::engine {

class ScrollStrip : public Component, public DragHandler {
public:
    // The object that moves, usually a child holding the cards.
    [[nodiscard]] Transform* Content() const { return content_.Get(); }
    void                     SetContent(Transform* content) { content_ = content; }
    [[nodiscard]] float      ContentX() const;
    void                     SetContentX(float x);
    // Keeps a drag's content x within min..max; without limits it moves freely.
    void SetLimits(float minX, float maxX);

protected:
    void OnDragBegan(const PointerEvent& e) override;
    void OnDragged(const PointerEvent& e) override;

private:
    struct Limits {
        float min;
        float max;
    };

    Ref<Transform>        content_;
    std::optional<Limits> limits_;
    float                 startX_ = 0.0f; // the content x when the drag began
};

} // namespace vorrowdun::engine
