// What an interface object shows: images (a coloured sprite, optionally filled) and texts.
// Each draws while it is enabled and its object is active under an enabled canvas, in the
// canvas's draw order (see UiSystem::DrawList).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace vorrowdun::engine {

// A drawn interface element with a colour; it gives its object a rectangle.
class Graphic : public Component {
public:
    // Its colour, alpha included (multiplied by the alphas of the canvas groups above it).
    [[nodiscard]] Color          GetColor() const { return color_; }
    void                         SetColor(Color color) { color_ = color; }
    [[nodiscard]] RectTransform& Rect() { return RectTransform::Of(gameObject()); }

protected:
    Graphic();

private:
    Color color_ = Color::White();
};

class Image : public Graphic {
public:
    // How much of the sprite a fill amount below 1 shows.
    enum class FillMethod {
        None       = 0, // always the whole sprite
        Horizontal = 1, // from the left edge
        Vertical   = 2, // from the bottom edge
        Radial     = 3, // a sector clockwise from the top
    };

    explicit Image(std::string sprite = {}) : sprite_(std::move(sprite)) {}

    // A sprite name of the manifest's images; "" shows the colour alone.
    [[nodiscard]] const std::string& Sprite() const { return sprite_; }
    void                             SetSprite(std::string name) { sprite_ = std::move(name); }
    [[nodiscard]] FillMethod         Fill() const { return fill_; }
    void                             SetFill(FillMethod method) { fill_ = method; }
    // Held in 0..1: values beyond are clamped, and a value that is not a number counts as 0
    // (a gauge of maximum 0 shows empty).
    [[nodiscard]] float FillAmount() const { return fillAmount_; }
    void                SetFillAmount(float amount);
    // Whether touches can hit it. An image that is no touch target lets them through to what
    // lies beneath (the icon that follows a dragging finger).
    [[nodiscard]] bool TouchTarget() const { return touchTarget_; }
    void               SetTouchTarget(bool on) { touchTarget_ = on; }

private:
    std::string sprite_;
    FillMethod  fill_        = FillMethod::None;
    float       fillAmount_  = 1.0f;
    bool        touchTarget_ = true;
};

// A line of text; touches pass through it to whatever lies beneath.
class Text : public Graphic {
public:
    explicit Text(std::string text = {}) : text_(std::move(text)) {}

    [[nodiscard]] const std::string& String() const { return text_; }
    void                             SetString(std::string text) { text_ = std::move(text); }
    // A font name of the manifest.
    [[nodiscard]] const std::string& Font() const { return font_; }
    void                             SetFont(std::string name) { font_ = std::move(name); }
    // Height in logical screen units.
    [[nodiscard]] float Size() const { return size_; }
    void                SetSize(float size) { size_ = size; }

private:
    std::string text_;
    std::string font_ = "Default";
    float       size_ = 30.0f;
};

} // namespace vorrowdun::engine
