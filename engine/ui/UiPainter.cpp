/*
 * Turns the interface's draw items into vertices and an ordered list of paint commands. Paint
 * walks the items in the order given: a text becomes one command, while an image is built by
 * Builder as triangles and emoji in its own space, cut by FillCut to its fill amount and then
 * carried through the object's transform. LookOf finds out whether a button at or above the object
 * is held or not interactable, which changes colours, shadows and place. Commands point at
 * canvases and transforms, so the result must not outlive them.
 */
#include "engine/ui/UiPainter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vorrowdun::engine {

namespace {

constexpr float kPi          = std::numbers::pi_v<float>;
// The limit also ends the recursion when a sprite names itself, directly or through others.
constexpr int   kMaxNesting  = 8;     // sprites drawn inside sprites, at most this deep
constexpr float kShadowAlpha = 0.32f; // a shadow's darkness under an opaque shape
constexpr float kShadowSoft  = 0.8f;  // its soft edge, as a share of its distance

struct Vert {
    Vector2 p;
    Color   c;
};
struct Tri {
    Vert v[3];
    bool whole = false; // not cut by the fill amount
};
using Poly = std::vector<Vert>;

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Positive when b lies counter-clockwise of a; the winding tests below rest on this sign.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

// Positive for a counter-clockwise outline, negative for a clockwise one. The corners (0,0),
// (2,0), (2,1), (0,1) sum to 0 + 2 + 2 + 0, halved to an area of 2.
float SignedArea(const std::vector<Vector2>& pts) {
    float a = 0.0f;
    for (std::size_t i = 0; i < pts.size(); ++i) a += Cross(pts[i], pts[(i + 1) % pts.size()]);
    return a * 0.5f;
}

// The same outline without repeated points, counter-clockwise.
std::vector<Vector2> Tidy(std::vector<Vector2> pts) {
    // Points within about 1e-5 of the last one kept are dropped, because an edge of no length
    // gives Offset no direction. The end is compared with the start as well, since the outline
    // closes on itself. Fewer than three points may remain.
    std::vector<Vector2> out;
    for (Vector2 p : pts)
        if (out.empty() || (p - out.back()).SqrMagnitude() > 1e-10f) out.push_back(p);
    while (out.size() > 1 && (out.front() - out.back()).SqrMagnitude() <= 1e-10f) out.pop_back();
    // Offset and EarCut take this order for granted; with a clockwise outline Offset would move
    // the wrong way.
    if (SignedArea(out) < 0.0f) std::reverse(out.begin(), out.end());
    return out;
}

// The outline moved `by` outward (inward when negative), each corner along its mitre.
std::vector<Vector2> Offset(const std::vector<Vector2>& pts, float by) {
    // One point comes out for each point in, at the same index. Fringe and the outline band pair
    // both outlines by index, so no corner may be added or dropped here.
    const std::size_t    n = pts.size();
    std::vector<Vector2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
        const Vector2 e0 = (b - a).Normalized(), e1 = (c - b).Normalized();
        const Vector2 n0{e0.y, -e0.x}, n1{e1.y, -e1.x}; // outward, for a counter-clockwise outline
        Vector2       m = n0 + n1;
        // The outline doubles back on itself and the two normals cancel, so one of them serves.
        if (m.SqrMagnitude() < 1e-8f) m = n0;
        m             = m.Normalized();
        // Dividing by this cosine keeps both edges `by` away from where they were: at a square
        // corner k is 0.707 and the corner moves 1.41 times `by`.
        const float k = std::max(Dot(m, n0), 0.3f); // a mitre no longer than about three times
        out[i]        = b + m * (by / k);
    }
    return out;
}

std::vector<Vector2> RoundedRect(Vector2 lo, Vector2 hi, float radius, float pixel) {
    // Half the shorter side is the most that fits: a 100 x 40 box asked for radius 50 gets 20 and
    // becomes a capsule.
    const float r = std::clamp(radius, 0.0f, 0.5f * std::min(hi.x - lo.x, hi.y - lo.y));
    if (r <= pixel * 0.25f) return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // Segments per corner grow with the root of the radius in pixels, which keeps the gap between
    // chord and arc about the same at every size until the bounds apply. A radius of 16 pixels
    // gives 2.5 * 4 = 10.
    const int            steps = std::clamp(static_cast<int>(std::ceil(2.5f * std::sqrt(r / pixel))), 2, 24);
    std::vector<Vector2> out;
    const Vector2        centres[4] = {
               {hi.x - r, lo.y + r}, {hi.x - r, hi.y - r}, {lo.x + r, hi.y - r}, {lo.x + r, lo.y + r}};
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s <= steps; ++s) {
            // Corner c starts at -90 + 90 * c degrees, in step with the centres, which run
            // counter-clockwise from the lower right. Both ends of an arc are added; where two
            // arcs touch, their ends coincide and Tidy drops the repeat.
            const float a =
                -0.5f * kPi +
                0.5f * kPi * (static_cast<float>(c) + static_cast<float>(s) / static_cast<float>(steps));
            out.push_back(centres[c] + Vector2{std::cos(a), std::sin(a)} * r);
        }
    return out;
}

std::vector<Vector2> Ellipse(Vector2 centre, Vector2 radii, float pixel) {
    const float          r     = std::max(radii.x, radii.y);
    // A larger radius of 100 pixels gives 6 * 10 = 60 points.
    const int            steps = std::clamp(static_cast<int>(std::ceil(6.0f * std::sqrt(r / pixel))), 12, 96);
    std::vector<Vector2> out;
    for (int s = 0; s < steps; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(steps);
        out.push_back(centre + Vector2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    return out;
}

// Triangles of a simple polygon (counter-clockwise) by cutting off its ears.
std::vector<std::array<std::size_t, 3>> EarCut(const std::vector<Vector2>& pts) {
    // Works on indices: `left` holds the corners not yet cut off. Each pass removes one corner
    // whose triangle holds no other corner, which leaves a smaller polygon of the same winding. A
    // simple polygon of n points comes to n - 2 triangles, the last of them from the fan after the
    // loop.
    std::vector<std::array<std::size_t, 3>> out;
    std::vector<std::size_t>                left(pts.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    // Points on the border count as inside, so a corner touching the candidate triangle also stops
    // the cut.
    const auto inside = [&](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
    };
    std::size_t guard = 0;
    while (left.size() > 3 && guard++ < 4 * pts.size() * pts.size()) {
        bool cut = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                              ic = left[(i + 1) % left.size()];
            const Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(b - a, c - b) <= 0.0f) continue; // a reflex corner is no ear
            bool empty = true;
            for (std::size_t j : left)
                if (j != ia && j != ib && j != ic && inside(pts[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        if (!cut) break; // not simple: what is left is drawn as it stands
    }
    for (std::size_t i = 1; i + 1 < left.size(); ++i) out.push_back({left[0], left[i], left[i + 1]});
    return out;
}

// Keeps the part of a convex polygon where dot(n, p) <= d, its colours carried along.
Poly Keep(const Poly& in, Vector2 n, float d) {
    // Walks the edges, keeping corners on the near side and adding a point where an edge crosses
    // the line. With da = -3 and db = 1 the crossing lies at t = -3 / -4 = 0.75 of the way from a
    // to b.
    Poly out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vert& a  = in[i];
        const Vert& b  = in[(i + 1) % in.size()];
        const float da = Dot(n, a.p) - d, db = Dot(n, b.p) - d;
        if (da <= 0.0f) out.push_back(a);
        if ((da < 0.0f) != (db < 0.0f) && da != db) {
            const float t = da / (da - db);
            // A corner exactly on the line is kept by its own turn; the strict bounds stop it from
            // being added a second time.
            if (t > 0.0f && t < 1.0f) out.push_back({Lerp(a.p, b.p, t), Lerp(a.c, b.c, t)});
        }
    }
    return out;
}

// How the image's button stands.
struct Look {
    bool    pressed  = false;
    bool    disabled = false;
    Vector3 sink; // pressed: how far down the button and all on it move, in the canvas's space
};

Color Styled(Color c, Look look) {
    if (look.pressed)
        c = {c.r * UiPainter::kPressedDarken, c.g * UiPainter::kPressedDarken,
             c.b * UiPainter::kPressedDarken, c.a};
    if (look.disabled) {
        // Brightness weighted by how strongly the eye takes red, green and blue. The colour moves
        // towards it by kDisabledGrey, where 0 would change nothing and 1 would leave no hue.
        const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        const float k    = UiPainter::kDisabledGrey;
        c                = {c.r + (grey - c.r) * k, c.g + (grey - c.g) * k, c.b + (grey - c.b) * k,
                            c.a * UiPainter::kDisabledFade};
    }
    return c;
}

// One image's drawing in its own space: triangles, and the emoji that lie between them.
class Builder {
public:
    struct Emoji {
        std::size_t after; // drawn after this many triangles
        std::string text;
        Vector2     lo, hi;
        Color       tint;
    };

    Builder(float pixel, Look look) : pixel_(pixel), look_(look) {}

    std::vector<Tri>   tris;
    std::vector<Emoji> emoji;

    void Plain(const Rect& r, Color c) {
        Fan(
            {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}}, [&](Vector2) { return c; }, false);
    }

    void Sprite(const SpriteShape& shape, const Rect& r, Color tint, int depth) {
        Rect frame = r;
        if (shape.square) {
            // The largest centred square keeps the sprite's proportions: a 200 x 100 rectangle
            // uses x 50 to 150, counted from its left edge.
            const float   side = std::min(r.Size().x, r.Size().y);
            const Vector2 half{side * 0.5f, side * 0.5f};
            frame = {r.Center() - half, r.Center() + half};
        }
        for (const SpriteLayer& layer : shape.layers) Layer(layer, frame, tint, depth);
    }

private:
    // Draws a layer upright in its box first, then mirrors and turns everything it added. Radius,
    // width and shadow are resolved against `side`, the frame's shorter side, not against the
    // layer's own box.
    void Layer(const SpriteLayer& layer, const Rect& frame, Color tint, int depth) {
        const Vector2 size = frame.Size();
        const float   side = std::min(size.x, size.y);
        // The box as given (it may run backwards), and upright.
        const Vector2 a{frame.min.x + layer.boxMin.x * size.x, frame.min.y + layer.boxMin.y * size.y};
        const Vector2 b{frame.min.x + layer.boxMax.x * size.x, frame.min.y + layer.boxMax.y * size.y};
        const Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        // Marks where this layer's output begins, so that the mirror and turn at the end leave
        // earlier layers where they are.
        const std::size_t firstTri = tris.size(), firstEmoji = emoji.size();
        // Layer points are fractions of the upright box: (0.5, 1) is the middle of its top edge.
        const auto        at = [&](Vector2 f) {
            return Vector2{lo.x + f.x * (hi.x - lo.x), lo.y + f.y * (hi.y - lo.y)};
        };
        // Layers of a nested sprite inherit the flag from the layer that holds it. The old value
        // is put back after the switch, for the layers that follow.
        const bool was = whole_;
        whole_         = was || layer.whole;

        using Kind = SpriteLayer::Kind;
        switch (layer.kind) {
        case Kind::Rect:
            Shape(layer, RoundedRect(lo, hi, layer.radius.In(side), pixel_), lo, hi, side, tint, false);
            break;
        case Kind::Ellipse:
            Shape(layer, Ellipse((lo + hi) * 0.5f, (hi - lo) * 0.5f, pixel_), lo, hi, side, tint, false);
            break;
        case Kind::Polygon: {
            std::vector<Vector2> pts;
            for (Vector2 p : layer.points) pts.push_back(at(p));
            // The points may form a concave outline, so the fill is asked to go through EarCut.
            Shape(layer, pts, lo, hi, side, tint, true);
            break;
        }
        case Kind::Stroke: {
            std::vector<Vector2> pts;
            for (Vector2 p : layer.points) pts.push_back(at(p));
            Stroke(pts, layer.width.In(side), Styled(Mul(*layer.color, tint), look_));
            break;
        }
        case Kind::Emoji: {
            const float   s = std::min(hi.x - lo.x, hi.y - lo.y);
            const Vector2 c = (lo + hi) * 0.5f, half{s * 0.5f, s * 0.5f};
            // The triangle count at this moment records the emoji's place in the drawing order;
            // PaintImage puts it out once that many triangles have been handled.
            emoji.push_back({tris.size(), layer.text, c - half, c + half, Styled(tint, look_)});
            break;
        }
        case Kind::Sprite:
            // A name without a shape draws nothing, and neither does a sprite nested past the
            // limit.
            if (const SpriteShape* inner = Resources::Sprite(layer.text); inner && depth < kMaxNesting)
                Sprite(*inner, {lo, hi}, Mul(tint, layer.tint), depth + 1);
            break;
        }
        whole_ = was;

        // A box given backwards mirrors what was drawn in it; then the turn.
        const Vector2 centre = (lo + hi) * 0.5f;
        const bool    flipX = a.x > b.x, flipY = a.y > b.y;
        // Positive angles turn counter-clockwise in y-up space, hence the minus: a turn of 90
        // brings the point above the centre to its right.
        const float   turn = -layer.turn * kPi / 180.0f; // clockwise
        const float   cs = std::cos(turn), sn = std::sin(turn);
        if (!flipX && !flipY && layer.turn == 0.0f) return;
        const auto move = [&](Vector2 p) {
            // The mirror has to come before the turn; swapped, a layer flipped along one axis
            // would appear turned the other way.
            Vector2 d = p - centre;
            if (flipX) d.x = -d.x;
            if (flipY) d.y = -d.y;
            return centre + Vector2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        };
        // Triangles of a nested sprite have already been through their own layers' moves, so the
        // moves add up from the innermost box outwards.
        for (std::size_t t = firstTri; t < tris.size(); ++t)
            for (Vert& v : tris[t].v) v.p = move(v.p);
        for (std::size_t e = firstEmoji; e < emoji.size(); ++e) {
            // Only the centre is moved: an emoji stays upright, unmirrored and of the same size.
            const Vector2 c    = move((emoji[e].lo + emoji[e].hi) * 0.5f),
                          half = (emoji[e].hi - emoji[e].lo) * 0.5f;
            emoji[e].lo        = c - half;
            emoji[e].hi        = c + half;
        }
    }

    // A filled, outlined outline with its shadow and its soft pixel of edge.
    void Shape(const SpriteLayer& layer, std::vector<Vector2> outline, Vector2 lo, Vector2 hi, float side,
               Color tint, bool anyShape) {
        // The steps below need distinct points in counter-clockwise order, and at least three of
        // them to enclose anything.
        outline = Tidy(std::move(outline));
        if (outline.size() < 3) return;
        // With a `bottom` colour the fill runs by height, from `bottom` at the lower edge of the
        // box to `color` at the upper one, an even mix midway. Heights are taken before the layer
        // is turned, so the gradient turns with it. The clamp serves polygon points outside the
        // box.
        const auto fillAt = [&](Vector2 p) {
            Color c = *layer.color;
            if (layer.bottom && hi.y > lo.y)
                c = Lerp(*layer.bottom, *layer.color, std::clamp((p.y - lo.y) / (hi.y - lo.y), 0.0f, 1.0f));
            return Styled(Mul(c, tint), look_);
        };
        // A held button's shadow falls at 0.35 of its distance, so the button seems to lie closer
        // to what is beneath. The shadow goes in ahead of the fill, which then covers it.
        if (const float s = layer.shadow.In(side) * (look_.pressed ? 0.35f : 1.0f); s > 0.0f) {
            // The stronger of fill and outline decides, so a shape with an outline alone still
            // casts a shadow.
            const float opacity =
                std::max(layer.color ? layer.color->a : 0.0f, layer.outline ? layer.outline->a : 0.0f);
            // Black cannot get darker, so `pressed` is left out; the fade of a disabled button
            // still acts on the alpha.
            const Color dark =
                Styled({0.0f, 0.0f, 0.0f, kShadowAlpha * opacity * tint.a}, {false, look_.disabled, {}});
            std::vector<Vector2> under;
            for (Vector2 p : outline) under.push_back(p + Vector2{s, -s});
            const auto c = [&](Vector2) { return dark; };
            // The soft edge straddles the shadow's outline: at s = 10 the solid part stops 4
            // inside it, and the fringe fades over 8 to end 4 outside.
            Fan(Offset(under, -0.5f * kShadowSoft * s), c, false);
            Fringe(Offset(under, -0.5f * kShadowSoft * s), kShadowSoft * s, c);
        }
        if (layer.color) Fan(outline, fillAt, anyShape);
        if (layer.outline) {
            // Capped at half the shorter side of the box, so that the inner edge of a rectangle
            // does not pass its middle.
            const float w     = std::min(layer.width.In(side), 0.5f * std::min(hi.x - lo.x, hi.y - lo.y));
            const Color ink   = Styled(Mul(*layer.outline, tint), look_);
            const auto  inner = Offset(outline, -w);
            for (std::size_t i = 0; i < outline.size(); ++i) {
                const std::size_t j = (i + 1) % outline.size();
                // The band lies inside the outline, so a wider line does not make the shape
                // larger.
                Quad({outline[i], ink}, {outline[j], ink}, {inner[j], ink}, {inner[i], ink});
            }
            // The fringe continues the colour at the rim, here the ink; fill colour around it
            // would show as a halo.
            Fringe(outline, pixel_, [&](Vector2) { return ink; });
        } else {
            Fringe(outline, pixel_, fillAt);
        }
    }

    // A line with round ends and joins.
    void Stroke(const std::vector<Vector2>& pts, float width, Color ink) {
        const float half = 0.5f * width;
        const auto  c    = [&](Vector2) { return ink; };
        // Each segment is a band of its own. The dots drawn on the points afterwards round the
        // ends and close the wedges left open between bands at a bend.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector2 d = pts[i + 1] - pts[i];
            // Coinciding points have no direction for a band, but they still get their dots, so a
            // stroke of one spot shows as a dot.
            if (d.SqrMagnitude() < 1e-10f) continue;
            const Vector2              n    = Vector2{-d.y, d.x}.Normalized() * half;
            const std::vector<Vector2> band = Tidy({pts[i] - n, pts[i + 1] - n, pts[i + 1] + n, pts[i] + n});
            Fan(band, c, false);
            Fringe(band, pixel_, c);
        }
        for (Vector2 p : pts) {
            const std::vector<Vector2> dot = Ellipse(p, {half, half}, pixel_);
            Fan(dot, c, false);
            Fringe(dot, pixel_, c);
        }
    }

    // A fan from the first point suits convex outlines; `anyShape` sends the others through
    // EarCut. Each triangle takes the `whole_` in force now, which later decides whether the fill
    // amount may cut it.
    template <class ColorAt>
    void Fan(const std::vector<Vector2>& outline, const ColorAt& colorAt, bool anyShape) {
        if (outline.size() < 3) return;
        if (anyShape) {
            for (const auto& t : EarCut(outline))
                tris.push_back({{{outline[t[0]], colorAt(outline[t[0]])},
                                 {outline[t[1]], colorAt(outline[t[1]])},
                                 {outline[t[2]], colorAt(outline[t[2]])}},
                                whole_});
            return;
        }
        for (std::size_t i = 1; i + 1 < outline.size(); ++i)
            tris.push_back({{{outline[0], colorAt(outline[0])},
                             {outline[i], colorAt(outline[i])},
                             {outline[i + 1], colorAt(outline[i + 1])}},
                            whole_});
    }

    // A band `width` wide outside the outline, fading from its colour to nothing.
    template <class ColorAt>
    void Fringe(const std::vector<Vector2>& outline, float width, const ColorAt& colorAt) {
        if (outline.size() < 3 || width <= 0.0f) return;
        const std::vector<Vector2> out = Offset(outline, width);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const std::size_t j  = (i + 1) % outline.size();
            const Color       ci = colorAt(outline[i]), cj = colorAt(outline[j]);
            // The outer corners keep their neighbour's hue and lose just the alpha, so the edge
            // fades without a dark or light rim.
            Quad({outline[i], ci}, {out[i], ci.WithAlpha(0.0f)}, {out[j], cj.WithAlpha(0.0f)},
                 {outline[j], cj});
        }
    }

    // Split along a to c, so the corners must be given in order around the quad.
    void Quad(const Vert& a, const Vert& b, const Vert& c, const Vert& d) {
        tris.push_back({{a, b, c}, whole_});
        tris.push_back({{a, c, d}, whole_});
    }

    // What one pixel measures in the image's own space; it sets the number of segments in curves
    // and the width of soft edges.
    float pixel_;
    Look  look_;
    bool  whole_ = false;
};

// What of an image its fill amount shows: a triangle not drawn whole is cut to it.
class FillCut {
public:
    // Describes the visible part as convex pieces, each a set of half-planes. Without a fill
    // method, or from an amount of 1, `all_` stays set and Apply passes triangles on uncut. A
    // radial amount of 0 yields no piece, so only triangles marked whole are drawn.
    FillCut(const Image& image, const Rect& r) {
        if (image.Fill() == Image::FillMethod::None || image.FillAmount() >= 1.0f) return;
        all_             = false;
        const float fill = image.FillAmount();
        switch (image.Fill()) {
        case Image::FillMethod::None:
            break;
        case Image::FillMethod::Horizontal:
            // For x from 10 to 210 and an amount of 0.25 the limit is 10 + 200 * 0.25 = 60. The
            // left side has no limit, so a soft edge or shadow reaching past it stays.
            pieces_.push_back({{{1.0f, 0.0f}, r.min.x + r.Size().x * fill}});
            break;
        case Image::FillMethod::Vertical:
            pieces_.push_back({{{0.0f, 1.0f}, r.min.y + r.Size().y * fill}});
            break;
        case Image::FillMethod::Radial: {
            // Clockwise from the top, in wedges of at most a quarter turn.
            const Vector2 c   = r.Center();
            const float   end = 2.0f * kPi * fill;
            // Two half-planes can bound a wedge of at most half a turn, so larger sectors need
            // several. An amount of 0.3 ends at 108 degrees and gives wedges of 0 to 90 and 90 to
            // 108.
            for (float from = 0.0f; from < end; from += 0.5f * kPi) {
                const float   to = std::min(from + 0.5f * kPi, end);
                // Sine gives x and cosine y because angles run clockwise from the top. The normals
                // point out of the wedge: for 0 to 90 degrees they are (-1, 0) and (0, -1), which
                // keeps what lies to the right of and above the centre.
                const Vector2 da{std::sin(from), std::cos(from)}, db{std::sin(to), std::cos(to)};
                const Vector2 na{-da.y, da.x}, nb{db.y, -db.x};
                pieces_.push_back({{na, Dot(na, c)}, {nb, Dot(nb, c)}});
            }
            break;
        }
        }
    }

    // Calls `emit` with each triangle of what `t` shows.
    template <class Emit> void Apply(const Tri& t, const Emit& emit) const {
        if (all_ || t.whole) {
            emit(t.v[0], t.v[1], t.v[2]);
            return;
        }
        for (const auto& sides : pieces_) {
            // Cutting a convex polygon by a half-plane leaves it convex, so each side can cut the
            // result of the one before and a simple fan splits what remains.
            Poly poly{t.v[0], t.v[1], t.v[2]};
            for (const Side& s : sides) poly = Keep(poly, s.n, s.d);
            for (std::size_t i = 1; i + 1 < poly.size(); ++i) emit(poly[0], poly[i], poly[i + 1]);
        }
    }

private:
    struct Side { // the half-plane dot(n, p) <= d
        Vector2 n;
        float   d;
    };
    bool                           all_ = true;
    std::vector<std::vector<Side>> pieces_; // convex areas, each the sides it lies within
};

// Whether the object or one it lies on is a button held down, or one that is not interactable.
Look LookOf(GameObject& object) {
    Look            look;
    const UiSystem& ui = GetService<UiSystem>();
    // The nearest held button sets the sink, but the walk goes on, since a button that is not
    // interactable may sit higher up. It ends at the nearest canvas, after that canvas's own
    // object has been looked at.
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        GameObject& o = t->gameObject();
        if (!look.pressed && ui.IsHeld(o)) {
            look.pressed     = true;
            const float down = UiPainter::kPressedSink * RectTransform::Of(o).LocalRect().Size().y;
            // The difference of two transformed points carries the button's rotation and scale
            // without its position, so everything on the button can be shifted by the same vector.
            look.sink        = t->TransformPoint({0.0f, -down, 0.0f}) - t->TransformPoint({});
        }
        if (const Button* b = o.GetComponent<Button>(); b && !b->Interactable()) look.disabled = true;
        if (o.GetComponent<Canvas>()) break;
    }
    return look;
}

// Extends the last command while shapes of the same canvas follow each other, even from different
// images. Anything put between them starts a new command, which preserves the order. The reference
// is good until another command is added.
PaintCommand& ShapesFor(UiPaint& out, const Canvas& canvas) {
    if (out.commands.empty() || out.commands.back().kind != PaintCommand::Kind::Shapes ||
        out.commands.back().canvas != &canvas) {
        PaintCommand c;
        c.canvas = &canvas;
        // A command covers `count` vertices in a row from `first`, so nothing else may add
        // vertices while it is being extended.
        c.first  = out.vertices.size();
        out.commands.push_back(c);
    }
    return out.commands.back();
}

void Quad(UiPaint& out, const Canvas& canvas, PaintCommand::Kind kind, std::string text, Color tint,
          const Transform& place, Vector2 lo, Vector2 hi, Vector3 sink) {
    PaintCommand c;
    c.kind   = kind;
    c.canvas = &canvas;
    c.first  = out.vertices.size();
    c.count  = 4;
    c.text   = std::move(text);
    c.color  = tint;
    // Corners run clockwise from the lower left, four to a command, unlike the three per triangle
    // in shape commands.
    for (Vector2 p : {lo, Vector2{lo.x, hi.y}, hi, Vector2{hi.x, lo.y}})
        out.vertices.push_back({place.TransformPoint({p.x, p.y, 0.0f}) + sink, tint});
    out.commands.push_back(std::move(c));
}

} // namespace

UiPaint UiPainter::Paint(const std::vector<UiSystem::DrawItem>& items) const {
    UiPaint out;
    for (const UiSystem::DrawItem& item : items) {
        if (item.alpha <= 0.0f) continue;
        // A graphic that is neither an image nor a text produces no command.
        if (auto* image = dynamic_cast<Image*>(item.graphic)) {
            PaintImage(out, *item.canvas, *image, item.alpha);
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            if (text->String().empty()) continue;
            PaintCommand c;
            c.kind   = PaintCommand::Kind::Text;
            c.canvas = item.canvas;
            c.text   = text->String();
            c.font   = text->Font();
            c.size   = text->Size();
            c.color  = text->GetColor().WithAlpha(item.alpha);
            c.rect   = text->Rect().LocalRect();
            c.place  = &text->transform();
            // A text on a held button sinks with it.
            if (const Look look = LookOf(text->gameObject()); look.pressed) {
                // The sink is a vector in the canvas's space, the rectangle is in the text's own.
                // The text's position maps to its local origin, so mapping the sunk position back
                // gives the shift itself.
                const Vector3 down =
                    text->transform().InverseTransformPoint(text->transform().Position() + look.sink);
                c.rect.min += Vector2{down.x, down.y};
                c.rect.max += Vector2{down.x, down.y};
            }
            out.commands.push_back(std::move(c));
        }
    }
    return out;
}

void UiPainter::PaintImage(UiPaint& out, const Canvas& canvas, Image& image, float alpha) const {
    const Transform& place = image.transform();
    const Rect       r     = image.Rect().LocalRect();
    const Color      tint  = image.GetColor().WithAlpha(alpha);
    const Look       look  = LookOf(image.gameObject());
    // The floor prevents a division by 0 in the segment counts. Without a pixel function, one unit
    // counts as one pixel.
    const float      pixel = pixel_ ? std::max(pixel_(canvas, place), 1e-6f) : 1.0f;
    const Vector3    sink  = look.sink;

    Builder b(pixel, look);
    if (image.Sprite().empty()) {
        b.Plain(r, Styled(tint, look));
    } else if (const SpriteShape* shape = Resources::Sprite(image.Sprite())) {
        b.Sprite(*shape, r, tint, 0);
    } else {
        // No shape: an icon drawn from its model.
        if (image.Fill() == Image::FillMethod::None || image.FillAmount() > 0.0f)
            Quad(out, canvas, PaintCommand::Kind::Icon, image.Sprite(), Styled(tint, look), place, r.min,
                 r.max, sink);
        return;
    }
    // The triangles in the canvas's space, the emoji between them where they were drawn.
    const FillCut cut(image, r);
    const auto    put = [&](const Vert& v) {
        // The sink is added after the transform, as it is already in the canvas's space; the
        // image's own rotation and scale must not act on it.
        out.vertices.push_back({place.TransformPoint({v.p.x, v.p.y, 0.0f}) + sink, v.c});
    };
    std::size_t e = 0;
    // Runs once more than there are triangles, for emoji that come after the last one. Builder
    // appends emoji with a count that never falls, so a single cursor finds them in order.
    for (std::size_t i = 0; i <= b.tris.size(); ++i) {
        for (; e < b.emoji.size() && b.emoji[e].after == i; ++e)
            Quad(out, canvas, PaintCommand::Kind::Emoji, b.emoji[e].text, b.emoji[e].tint, place,
                 b.emoji[e].lo, b.emoji[e].hi, sink);
        if (i == b.tris.size()) break;
        cut.Apply(b.tris[i], [&](const Vert& v0, const Vert& v1, const Vert& v2) {
            // Looked up for each triangle put out: an emoji may have ended the previous run, and a
            // triangle cut away entirely must not open an empty command.
            PaintCommand& c = ShapesFor(out, canvas);
            put(v0);
            put(v1);
            put(v2);
            c.count += 3;
        });
    }
}

} // namespace vorrowdun::engine
