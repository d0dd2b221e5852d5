/*
 * Builds interface objects for the scene code, with every rectangle placed by the Widget overload
 * that takes a Place. The other helpers either work out a Place for a common layout or add
 * components to an object that already exists. They return references to what they made, so
 * callers can adjust it further or store it.
 */
#include "game/scenes/Widgets.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace vorrowdun {

engine::GameObject& Widget(const std::string& name, engine::Transform& parent, const Place& p) {
    engine::GameObject&    obj  = engine::CreateObject(name, &parent);
    engine::RectTransform& rect = engine::RectTransform::Of(obj);
    rect.SetAnchors(p.anchorMin, p.anchorMax);
    rect.SetPivot(p.pivot);
    rect.SetSizeDelta(p.size);
    rect.SetAnchoredPosition(p.position);
    return obj;
}

// With both anchors on one point, the size delta is the widget's own size, whatever the size of
// its parent.
engine::GameObject& Widget(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                           engine::Vector2 size) {
    return Widget(name, parent, {kCentre, kCentre, kCentre, position, size});
}

// With the anchors at opposite corners, the size delta is added to the parent's size, so the inset
// counts twice: 14 in a slot of 150 leaves 150 - 28 = 122.
engine::GameObject& Filling(const std::string& name, engine::Transform& parent, float inset) {
    return Widget(name, parent, {{0.0f, 0.0f}, {1.0f, 1.0f}, kCentre, {}, {-2.0f * inset, -2.0f * inset}});
}

engine::Image& AddImage(engine::GameObject& obj, const char* sprite) {
    return obj.AddComponent<engine::Image>(sprite);
}

engine::Text& AddText(engine::GameObject& obj, float size) {
    engine::Text& text = obj.AddComponent<engine::Text>();
    text.SetSize(size);
    return text;
}

engine::Text& AddSlotCount(engine::Transform& slot) {
    engine::Text& count = AddText(
        Widget("Amount", slot, {kBottomRight, kBottomRight, kBottomRight, {-8.0f, 4.0f}, {60.0f, 32.0f}}),
        26.0f);
    count.SetEnabled(false);
    return count;
}

// The anchors span the bottom edge, so the width follows the slot: 105 - 16 = 89, with 8 free at
// each end.
engine::Image& AddDurabilityBar(engine::Transform& slot) {
    engine::GameObject& bar =
        Widget("DurBar", slot, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 6.0f}, {-16.0f, 8.0f}});
    engine::Image& fill = AddImage(bar, "DurabilityBar");
    fill.SetFill(engine::Image::FillMethod::Horizontal);
    fill.SetTouchTarget(false);
    fill.SetEnabled(false);
    return fill;
}

// The order of creation is fixed by the index lookup: icon 0, count 1, durability bar 2. Add new
// parts after these.
engine::GameObject& ItemSlot(engine::Transform& parent, engine::Vector2 at, float size, const char* frame) {
    engine::GameObject& slot = Widget("Slot", parent, {kCentre, kCentre, kCentre, at, {size, size}});
    AddImage(slot, frame);
    AddImage(Filling("Icon", slot.transform(), 14.0f), "").SetTouchTarget(false);
    AddSlotCount(slot.transform());
    AddDurabilityBar(slot.transform());
    return slot;
}

// Each name serves as clip and trigger alike: "On" adds the clip "UI/On" under the name "On",
// started by the trigger "On".
engine::Animator& AddTriggers(engine::GameObject& obj, std::initializer_list<const char*> triggers) {
    engine::Animator& animator = obj.AddComponent<engine::Animator>();
    for (const char* trigger : triggers) {
        animator.AddClip(std::string("UI/") + trigger, trigger);
        animator.AddTrigger(trigger, trigger);
    }
    return animator;
}

engine::Button& AddButton(engine::GameObject& obj, const char* sprite, engine::Component& owner,
                          std::string operation, std::function<void()> click) {
    AddImage(obj, sprite);
    engine::Button& button = obj.AddComponent<engine::Button>();
    button.Clicked().Add(
        engine::Callback(engine::Ref<engine::Object>(&owner), std::move(operation), std::move(click)));
    return button;
}

} // namespace vorrowdun
