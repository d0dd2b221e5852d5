// How an interface sprite is drawn: layers of vector shapes (rounded rectangles, ellipses,
// polygons, strokes), colour emoji and other sprites, placed in the image's rectangle and
// listed in the resource manifest beside the sprite's own entries ("sprites").
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vorrowdun::engine {

// A length in the image's own units (logical screen units on a screen canvas), or a fraction of
// the shorter side of the layer's frame ("10%" in the manifest).
struct SpriteLength {
    float value    = 0.0f;
    bool  relative = false;

    [[nodiscard]] float In(float frameSide) const { return relative ? value * frameSide : value; }
    bool                operator==(const SpriteLength&) const = default;
};

struct SpriteLayer {
    enum class Kind {
        Rect,    // a rectangle filling `box`, its corners rounded by `radius`
        Ellipse, // the ellipse inscribed in `box`
        Polygon, // `points`, a simple polygon in either winding
        Stroke,  // `points`, an open line `width` wide with round ends and joins
        Emoji,   // `text` from the colour emoji font, as large as fits in `box`, never stretched
        Sprite,  // the sprite named `text`, drawn in `box` and tinted by `tint`
    };

    Kind kind = Kind::Rect;
    // Where the layer lies in its frame, as fractions (0,0 lower left, 1,1 upper right). A box
    // given right to left or top to bottom mirrors what is drawn in it.
    Vector2              boxMin{0.0f, 0.0f};
    Vector2              boxMax{1.0f, 1.0f};
    std::vector<Vector2> points; // Polygon and Stroke: fractions of the box
    std::string          text;   // Emoji: the character; Sprite: the sprite's name

    std::optional<Color> color;   // the fill (the line of a Stroke); none: not filled
    std::optional<Color> bottom;  // with `color`: a top-to-bottom gradient ending in this colour
    std::optional<Color> outline; // a border `width` wide inside the edge
    SpriteLength         width{2.0f, false};
    SpriteLength         radius;                // Rect: the corners
    SpriteLength         shadow;                // a soft shadow this far below and to the right
    float                turn = 0.0f;           // degrees clockwise about the box's centre
    Color                tint = Color::White(); // Sprite
    // Drawn whole however little of the image its fill amount shows (a gauge's symbol).
    bool whole = false;
};

struct SpriteShape {
    std::string name;
    // The layers' frame is the centred square of the image's rectangle (a symbol keeps its
    // proportions); otherwise the whole rectangle (a panel stretches with it).
    bool                     square = false;
    std::vector<SpriteLayer> layers; // drawn in order, later ones over earlier ones
};

// Reads one "sprites" entry; throws ManifestError naming `source` and the place.
[[nodiscard]] SpriteShape ReadSpriteShape(const std::string& name, const nlohmann::json& value,
                                          const std::string& source);

// A colour written "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with channels 0..1; throws
// ManifestError naming `source` and `where`.
[[nodiscard]] Color ReadColorValue(const nlohmann::json& value, const std::string& source,
                                   const std::string& where);

} // namespace vorrowdun::engine
