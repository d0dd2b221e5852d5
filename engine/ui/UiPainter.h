// What the interface draws in a frame, worked out without any GPU: each image's sprite turned
// into coloured triangles from its vector shapes (see SpriteShape.h), cut by its fill amount,
// tinted by its colour and drawn pressed or greyed as its button stands; texts, colour emoji and
// icons drawn from models passed on, in draw order, for the desktop backend to draw.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <functional>
#include <string>
#include <vector>

namespace vorrowdun::engine {

class Canvas;
class Image;
class Transform;
struct SpriteLayer;
struct SpriteShape;

struct PaintVertex {
    Vector3 position; // in the canvas's space: the logical screen, or the world
    Color   color;
};

struct PaintCommand {
    enum class Kind {
        Shapes, // the triangles of vertices [first, first + count)
        Text,   // `text` shaped in `font` at `size`, wrapped to and centred in `rect`
        Emoji,  // `text` from the colour emoji font, filling the quad at vertex `first`
        Icon,   // the sprite `text` drawn from its model, filling the quad at vertex `first`
    };
    Kind          kind   = Kind::Shapes;
    const Canvas* canvas = nullptr;
    std::size_t   first = 0, count = 0; // a quad: lower left, upper left, upper right, lower right
    std::string   text;
    // Text: where and how, in the text object's own space.
    std::string      font;
    float            size  = 0.0f;
    Color            color = Color::White(); // Text: its colour; Emoji and Icon: their tint
    Rect             rect;
    const Transform* place = nullptr;
};

struct UiPaint {
    std::vector<PaintVertex>  vertices;
    std::vector<PaintCommand> commands;
};

class UiPainter {
public:
    // How many of an object's own units one pixel of the window spans where the object is
    // drawn: the soft edge of every shape is one pixel wide. Without it, one logical unit.
    using PixelSize = std::function<float(const Canvas& canvas, const Transform& place)>;

    explicit UiPainter(PixelSize pixel = {}) : pixel_(std::move(pixel)) {}

    // The draw list's elements, in its order.
    [[nodiscard]] UiPaint Paint(const std::vector<UiSystem::DrawItem>& items) const;

    // How a pressed button and one that is not interactable look.
    static constexpr float kPressedDarken = 0.82f; // its colours times this
    static constexpr float kPressedSink   = 0.04f; // moved down by this much of its height
    static constexpr float kDisabledGrey  = 0.7f;  // how far its colours go to grey
    static constexpr float kDisabledFade  = 0.6f;  // its alpha times this

private:
    void PaintImage(UiPaint& out, const Canvas& canvas, Image& image, float alpha) const;

    PixelSize pixel_;
};

} // namespace vorrowdun::engine
