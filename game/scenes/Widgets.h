// The pieces interface scene data is made of: a widget placed in its parent, images, texts,
// animator triggers and buttons, for the 1920 x 1080 screen (y up).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace vorrowdun {

// Where a widget sits in its parent.
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position; // anchored position
    engine::Vector2 size;     // size delta
};

inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};
inline constexpr engine::Vector2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vector2 kRight{1.0f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};

engine::GameObject& Widget(const std::string& name, engine::Transform& parent, const Place& p);
// A widget centred in its parent at `position`, `size` big.
engine::GameObject& Widget(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                           engine::Vector2 size);
// A widget stretched over its parent, with `inset` taken off each side.
engine::GameObject& Filling(const std::string& name, engine::Transform& parent, float inset = 0.0f);
engine::Image&      AddImage(engine::GameObject& obj, const char* sprite);
engine::Text&       AddText(engine::GameObject& obj, float size);
// A slot's parts: its count in the bottom right corner and its durability bar along the
// bottom, both hidden until the slot draws them.
engine::Text&  AddSlotCount(engine::Transform& slot);
engine::Image& AddDurabilityBar(engine::Transform& slot);
// An item slot named "Slot": its `frame`, then the icon, the count and the durability bar its
// script finds by index.
engine::GameObject& ItemSlot(engine::Transform& parent, engine::Vector2 at, float size, const char* frame);
// An animator whose triggers start the clips of the same name in the manifest's "UI/" folder.
engine::Animator& AddTriggers(engine::GameObject& obj, std::initializer_list<const char*> triggers);
// A button whose click runs `click` while `owner` lives; `operation` tells its listeners apart.
engine::Button& AddButton(engine::GameObject& obj, const char* sprite, engine::Component& owner,
                          std::string operation, std::function<void()> click);

} // namespace vorrowdun
