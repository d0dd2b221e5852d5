// The interface as the painter draws it, looked at through a tiny rasteriser: each point of the
// screen shows the colour of the last triangle over it. Sprites come from their shapes in the
// manifest, placed, mirrored, turned, tinted and cut by their fill; buttons look pressed while
// held and grey when not interactable; emoji, icons and texts are passed on in their place.
#include "engine/ui/UiPainter.h"

#include "UiFixture.h"
#include "engine/render/Manifest.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"

#include <cmath>
#include <memory>
#include <optional>

namespace vorrowdun::engine::testing {
namespace {

// White is also the default tint of Picture: tints multiply, so it leaves a sprite's own colours
// as they are.
constexpr Color kRed{1.0f, 0.0f, 0.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f};

// Sprites for the cases below; every image of the tests is 200 x 100 around (960, 540).
const char* const kSprites = R"({"sprites": {
    "Flat":     [{"rect": true, "color": "#ff0000"}],
    "Rounded":  [{"rect": true, "radius": 40, "color": "#ff0000"}],
    "Disc":     {"square": true, "layers": [{"ellipse": true, "color": "#ff0000"}]},
    "Oval":     [{"ellipse": true, "color": "#ff0000"}],
    "Framed":   [{"rect": true, "color": "#0000ff", "outline": "#ffffff", "width": 10}],
    "Fading":   [{"rect": true, "color": "#ffffff", "bottom": "#000000"}],
    "Pointer":  [{"polygon": [[0, 0], [1, 0.5], [0, 1]], "color": "#ff0000"}],
    "Mirrored": [{"sprite": "Pointer", "box": [1, 0, 0, 1], "tint": "#ffffff"}],
    "Bar":      {"square": true, "layers": [{"rect": [0.4, 0.0, 0.6, 1.0], "color": "#ff0000", "turn": 90}]},
    "Tinted":   [{"sprite": "Flat", "box": [0.25, 0.25, 0.75, 0.75], "tint": "#ffffff80"}],
    "Gauge":    [{"rect": true, "color": "#0000ff"}, {"rect": [0.0, 0.0, 0.1, 1.0], "color": "#ffffff", "whole": true}],
    "Shadowed": [{"rect": [0.1, 0.1, 0.9, 0.9], "color": "#ff0000", "shadow": 10}],
    "Line":     [{"stroke": [[0.1, 0.5], [0.9, 0.5]], "color": "#ff0000", "width": 20}],
    "Symbol":   [{"rect": true, "color": "#0000ff"}, {"emoji": "❤️", "box": [0.0, 0.0, 0.5, 1.0]}, {"rect": [0.9, 0.0, 1.0, 1.0], "color": "#ffffff"}]
}})";

// Tests set up images, call Paint for the painter's commands and vertices, and read single points
// back with At. No window or graphics device takes part in the check.
class Painter : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The sprites go through the same Merge that reads a manifest, under a source name, and
        // the result is handed to the engine's resources before any image asks for a sprite by
        // name.
        auto manifest = std::make_shared<Manifest>();
        manifest->Merge(kSprites, "sprites.json");
        GetService<Resources>().Use(manifest);
    }

    // Each picture gets the same place and size, so a later one lies over an earlier one. A test
    // that makes several has to hide those it is done with.
    Image& Picture(const char* sprite, Color tint = kWhite) {
        GameObject& o     = Widget(sprite, nullptr, {960.0f, 540.0f}, {200.0f, 100.0f});
        Image&      image = *o.GetComponent<Image>();
        image.SetSprite(sprite);
        image.SetColor(tint);
        return image;
    }

    // The draw list is fetched anew on each call, so changes to an image, a button or a fill show
    // up only in a paint taken after them.
    UiPaint Paint() const { return UiPainter().Paint(GetService<UiSystem>().DrawList()); }

    // The colour of the last triangle over a point of the screen, none where nothing is drawn.
    static std::optional<Color> At(const UiPaint& paint, Vector2 p) {
        // Each later hit overwrites this value, which gives the topmost triangle. Nothing is
        // blended, so a half transparent shape reports its own colour and alpha, not a mix with
        // what lies below.
        std::optional<Color> seen;
        for (const PaintCommand& c : paint.commands) {
            // Emoji, icons and texts are not made of coloured triangles, so they are invisible to
            // this function and leave the colour below them in place.
            if (c.kind != PaintCommand::Kind::Shapes) continue;
            // Vertices come in threes without an index list. The bound makes sure that the third
            // vertex still belongs to this command.
            for (std::size_t v = c.first; v + 2 < c.first + c.count; v += 3) {
                const PaintVertex* t = &paint.vertices[v];
                const Vector2      a{t[0].position.x, t[0].position.y}, b{t[1].position.x, t[1].position.y},
                    d{t[2].position.x, t[2].position.y};
                // This is twice the signed area. Its sign depends on the winding, but the weights
                // are divided by it, so triangles of either winding work, mirrored ones included.
                const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
                // A triangle squeezed to a line covers no point, and dividing by its area would
                // give infinite or undefined weights.
                if (std::fabs(area) < 1e-6f) continue;
                // The weights say how close the point is to each corner and add up to 1. For
                // corners (0, 0), (2, 0), (0, 2) and the point (0.5, 0.5) the area value is 4, w1
                // and w2 are 1 / 4 and w0 is 0.5. A negative weight means the point is outside; an
                // edge counts as inside.
                const float w1 = ((p.x - a.x) * (d.y - a.y) - (p.y - a.y) * (d.x - a.x)) / area;
                const float w2 = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / area;
                const float w0 = 1.0f - w1 - w2;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
                // The member pointer picks one colour channel, which is mixed from the three
                // corners by their weights. This is what makes gradients readable between
                // vertices.
                const auto mix = [&](float Color::*ch) {
                    return w0 * t[0].color.*ch + w1 * t[1].color.*ch + w2 * t[2].color.*ch;
                };
                seen = Color{mix(&Color::r), mix(&Color::g), mix(&Color::b), mix(&Color::a)};
            }
        }
        return seen;
    }
};

// A point where nothing was drawn is never near any colour. Alpha is compared like the other
// channels, so a wrong fade fails too.
bool Near(std::optional<Color> seen, Color want, float tolerance = 0.02f) {
    return seen && std::fabs(seen->r - want.r) <= tolerance && std::fabs(seen->g - want.g) <= tolerance &&
           std::fabs(seen->b - want.b) <= tolerance && std::fabs(seen->a - want.a) <= tolerance;
}

std::string Show(std::optional<Color> c) {
    if (!c) return "nothing";
    return "(" + std::to_string(c->r) + ", " + std::to_string(c->g) + ", " + std::to_string(c->b) + ", " +
           std::to_string(c->a) + ")";
}

// The image spans x 860..1060 and y 490..590.
TEST_F(Painter, EachShapeCoversWhatItsLayersSay) {
    // The points follow from the sprite's fractions. A "square" sprite is fitted into the middle
    // 100 x 100, x 910 to 1010, so Disc leaves 880 empty and covers 1005. Bar stands at x 950 to
    // 970 there, and the quarter turn lays it across y 530 to 550.
    struct Row {
        const char*          sprite;
        Vector2              point;
        std::optional<Color> seen; // none: nothing drawn there
    };
    // Two points sit just past a curve. The rounded corner has its centre at (900, 530), and (866,
    // 496) is about 48 away, beyond the radius of 40. The line's left end is centred on (880, 540)
    // with radius 10: (872, 540) is 8 away and red, (872, 548) about 11 and empty.
    const std::optional<Color> none;
    // clang-format off
    const Row rows[] = {
        {"Flat",     {862.0f, 492.0f},  kRed},                 // to the corner
        {"Rounded",  {866.0f, 496.0f},  none},                 // the corner rounded off
        {"Rounded",  {960.0f, 492.0f},  kRed},
        {"Disc",     {880.0f, 540.0f},  none},                 // kept round in a wide image
        {"Disc",     {1005.0f, 540.0f}, kRed},
        {"Oval",     {880.0f, 540.0f},  kRed},                 // stretched with it
        {"Framed",   {864.0f, 540.0f},  kWhite},               // the outline inside the edge
        {"Framed",   {960.0f, 540.0f},  kBlue},
        {"Fading",   {960.0f, 589.0f},  Color(0.99f, 0.99f, 0.99f)}, // top to bottom
        {"Fading",   {960.0f, 491.0f},  Color(0.01f, 0.01f, 0.01f)},
        {"Pointer",  {1050.0f, 540.0f}, kRed},                 // its tip on the right
        {"Pointer",  {870.0f, 580.0f},  kRed},
        {"Mirrored", {870.0f, 540.0f},  kRed},                 // a box backwards: the tip on the left
        {"Mirrored", {870.0f, 580.0f},  none},
        {"Mirrored", {1050.0f, 580.0f}, kRed},
        {"Bar",      {1000.0f, 540.0f}, kRed},                 // an upright bar turned a quarter
        {"Bar",      {960.0f, 580.0f},  none},
        {"Tinted",   {960.0f, 540.0f},  Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f)},
        {"Tinted",   {870.0f, 540.0f},  none},
        {"Shadowed", {1044.0f, 496.0f}, Color(0.0f, 0.0f, 0.0f, 0.32f)}, // below and to the right
        {"Shadowed", {864.0f, 584.0f},  none},
        {"Line",     {960.0f, 549.0f},  kRed},
        {"Line",     {960.0f, 552.0f},  none},
        {"Line",     {872.0f, 540.0f},  kRed},                 // a round end
        {"Line",     {872.0f, 548.0f},  none},
    };
    // clang-format on
    for (const Row& r : rows) {
        Image&                     image = Picture(r.sprite);
        const std::optional<Color> seen  = At(Paint(), r.point);
        // Where nothing is expected the point must be truly empty; a wrong colour there is a
        // failure as well.
        EXPECT_TRUE(r.seen ? Near(seen, *r.seen) : !seen.has_value())
            << r.sprite << " at (" << r.point.x << ", " << r.point.y << "): " << Show(seen);
        // All rows share one place on the screen, so the finished image is hidden or it would show
        // through where the next sprite is empty.
        image.gameObject().SetActive(false);
    }
}

TEST_F(Painter, AnImagesColourTintsItsSprite) {
    // Tint and sprite colour multiply channel by channel: red (1, 0, 0, 1) times this tint gives
    // (0.5, 0, 0, 0.5).
    Picture("Flat", {0.5f, 1.0f, 1.0f, 0.5f});
    EXPECT_TRUE(Near(At(Paint(), {960.0f, 540.0f}), Color(0.5f, 0.0f, 0.0f, 0.5f)));
}

TEST_F(Painter, TheFillAmountShowsItsPartButNotWhatIsDrawnWhole) {
    // Gauge is a blue rectangle cut by the fill, with a white strip over x 860 to 880 marked
    // "whole". Horizontal 0.5 keeps blue up to x 960 and vertical 0.25 up to y 515. Radial 0.6
    // sweeps 216 degrees clockwise from the top, so (950, 505), at about 196, is shown and (900,
    // 580), at about 304, is not.
    Image& gauge = Picture("Gauge");
    struct Row {
        Image::FillMethod method;
        float             amount;
        Vector2           point;
        bool              shown;
    };
    using F = Image::FillMethod;
    // clang-format off
    const Row rows[] = {
        {F::Horizontal, 0.5f,  {950.0f, 540.0f},  true},
        {F::Horizontal, 0.5f,  {970.0f, 540.0f},  false},
        {F::Vertical,   0.25f, {960.0f, 510.0f},  true},
        {F::Vertical,   0.25f, {960.0f, 520.0f},  false},
        {F::Radial,     0.25f, {1000.0f, 560.0f}, true},  // clockwise from the top: the upper right
        {F::Radial,     0.25f, {1000.0f, 520.0f}, false},
        {F::Radial,     0.25f, {930.0f, 560.0f},  false},
        {F::Radial,     0.6f,  {950.0f, 505.0f},  true},  // past half way: the lower left too
        {F::Radial,     0.6f,  {900.0f, 580.0f},  false},
        {F::Horizontal, 0.0f,  {960.0f, 540.0f},  false},
    };
    // clang-format on
    for (const Row& r : rows) {
        gauge.SetFill(r.method);
        gauge.SetFillAmount(r.amount);
        const UiPaint paint = Paint();
        EXPECT_EQ(Near(At(paint, r.point), kBlue), r.shown)
            << static_cast<int>(r.method) << " at " << r.amount << ": (" << r.point.x << ", " << r.point.y
            << ") shows " << Show(At(paint, r.point));
        // This is checked for every row, also at amount 0, where the strip is all that remains of
        // the gauge.
        EXPECT_TRUE(Near(At(paint, {865.0f, 540.0f}), kWhite)) << "the part drawn whole";
    }
}

TEST_F(Painter, AHeldButtonSinksDarkerAndOneNotInteractableIsGrey) {
    Image&      image  = Picture("Flat");
    Button&     button = image.gameObject().AddComponent<Button>();
    // The icon spans x 950 to 970 and y 530 to 550, which leaves the button's own colour free to
    // sample at the lower edge and to the left.
    GameObject& icon   = Widget("Icon", &image.gameObject(), {960.0f, 540.0f}, {20.0f, 20.0f});
    icon.GetComponent<Image>()->SetColor(kBlue);
    EXPECT_TRUE(Near(At(Paint(), {960.0f, 491.0f}), kRed));

    UiDriver finger;
    finger.Press(Vector2{960.0f, 540.0f});
    engine.Tick(1.0 / 64.0);
    // The checks after this only mean something for a held button, so the test stops here if the
    // press did not take.
    ASSERT_TRUE(GetService<UiSystem>().IsHeld(image.gameObject()));
    const UiPaint held = Paint();
    // The sink is a share of the button's height, which is 100 here. The lower edge moves from 490
    // to 490 - sink, and the sample lies 2 above it. The icon's edge at 530 moves by the same
    // distance, not by a share of its own height of 20.
    const float   sink = UiPainter::kPressedSink * 100.0f;
    const float   dark = UiPainter::kPressedDarken;
    EXPECT_TRUE(Near(At(held, {960.0f, 491.0f - sink + 1.0f}), Color(dark, 0.0f, 0.0f)));
    EXPECT_FALSE(At(held, {960.0f, 589.5f}).has_value()) << "its top moved down";
    EXPECT_TRUE(Near(At(held, {960.0f, 531.0f - sink + 1.0f}), Color(0.0f, 0.0f, dark)))
        << "what lies on it sinks with it";
    finger.Release();
    engine.Tick(1.0 / 64.0);
    EXPECT_TRUE(Near(At(Paint(), {960.0f, 491.0f}), kRed)) << "back up once let go";

    button.SetInteractable(false);
    const float grey = 0.3f;
    // The factor blends from the full colour to grey: at 0 the result would be pure red, at 1 it
    // would be (0.3, 0.3, 0.3). The fade then shows as the alpha.
    const float k    = UiPainter::kDisabledGrey;
    EXPECT_TRUE(Near(At(Paint(), {900.0f, 540.0f}),
                     Color(1.0f + (grey - 1.0f) * k, grey * k, grey * k, UiPainter::kDisabledFade)));
}

TEST_F(Painter, EmojiIconsAndTextsArePassedOnInDrawOrder) {
    Picture("Symbol");
    GameObject& item = Widget("Item", nullptr, {300.0f, 300.0f}, {80.0f, 80.0f});
    item.GetComponent<Image>()->SetSprite("Wood"); // no shape: drawn from its model
    // The label is made without Widget, which would add an image and with it one more Shapes
    // command.
    GameObject& label = CreateObject("Label", &canvas->GetTransform());
    RectTransform::Of(label).SetSizeDelta({300.0f, 60.0f});
    label.AddComponent<Text>("Day 3");
    GameObject& blank = Widget("Blank", nullptr, {100.0f, 100.0f}, {50.0f, 50.0f});
    blank.GetComponent<Image>()->SetColor(kBlue);

    const UiPaint paint = Paint();
    using K             = PaintCommand::Kind;
    std::vector<K> kinds;
    for (const PaintCommand& c : paint.commands) kinds.push_back(c.kind);
    // Symbol alone gives the first three, because the emoji between its two rectangles splits them
    // into separate runs. Merging those runs would draw the white strip on the wrong side of the
    // emoji.
    EXPECT_EQ(kinds, (std::vector<K>{K::Shapes, K::Emoji, K::Shapes, K::Icon, K::Text, K::Shapes}));
    const PaintCommand& emoji = paint.commands[1];
    EXPECT_EQ(emoji.text, "❤️");
    // Kept square: 100 x 100 in the left half's 100 x 100.
    EXPECT_EQ(paint.vertices[emoji.first].position, (Vector3{860.0f, 490.0f, 0.0f}));
    // The emoji's first and third vertices are opposite corners of its quad, so together they fix
    // both its place and its size.
    EXPECT_EQ(paint.vertices[emoji.first + 2].position, (Vector3{960.0f, 590.0f, 0.0f}));
    EXPECT_EQ(paint.commands[3].text, "Wood");
    EXPECT_EQ(paint.commands[4].text, "Day 3");
    EXPECT_TRUE(Near(At(paint, {100.0f, 100.0f}), kBlue)) << "an image with no sprite is its colour";
}

// No engine is needed here: a manifest checks its sprite entries while merging, before anything is
// drawn.
TEST(SpriteShapes, AnEntryThatDrawsNothingOrCannotBeReadIsRefused) {
    struct Row {
        const char* what;
        const char* entry;
        const char* message;
    };
    // clang-format off
    const Row rows[] = {
        {"no layers",            R"({"square": true})",                                    "needs \"layers\""},
        {"an unknown key",       R"([{"rect": true, "colour": "#ffffff"}])",             "unknown key \"colour\""},
        {"two kinds in a layer", R"([{"rect": true, "ellipse": true, "color": "#ffffff"}])", "exactly one of"},
        {"no colour",            R"([{"rect": true}])",                                    "draws nothing"},
        {"a bad colour",         R"([{"rect": true, "color": "#ff00"}])",                 "a colour is"},
        {"a channel beyond 1",   R"([{"rect": true, "color": [2, 0, 0]}])",               "from 0 to 1"},
        {"a box of no area",     R"([{"rect": [0, 0, 0, 1], "color": "#ffffff"}])",       "has no area"},
        {"a bad length",         R"([{"rect": true, "radius": "10 %", "color": "#ffffff"}])", "\"N%\""},
        {"a negative length",    R"([{"rect": true, "radius": -4, "color": "#ffffff"}])", "0 or more"},
        {"a polygon of two",     R"([{"polygon": [[0, 0], [1, 1]], "color": "#ffffff"}])", "at least 3 points"},
        {"a stroke's outline",   R"([{"stroke": [[0, 0], [1, 1]], "color": "#ffffff", "outline": "#000000"}])", "no \"outline\""},
        {"an emoji's colour",    R"([{"emoji": "❤️", "color": "#ffffff"}])",              "takes no colour"},
        {"a radius on an oval",  R"([{"ellipse": true, "radius": 4, "color": "#ffffff"}])", "only a \"rect\""},
        {"a gradient alone",     R"([{"rect": true, "bottom": "#000000", "outline": "#ffffff"}])", "\"bottom\" needs \"color\""},
    };
    // clang-format on
    for (const Row& r : rows) {
        // Each row gets an empty manifest, because all of them define the same name and a name may
        // come from one source only.
        Manifest m;
        try {
            m.Merge(std::string(R"({"sprites": {"Thing": )") + r.entry + "}}", "ui.json");
            // This is reached only when Merge did not throw, so an entry that slips through fails
            // with its description.
            ADD_FAILURE() << r.what << ": accepted";
        } catch (const ManifestError& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << r.what << ": " << e.what();
            // Besides the reason, the message has to name the source file and the sprite, so that
            // a bad entry can be found.
            EXPECT_NE(std::string(e.what()).find("ui.json: sprites \"Thing\""), std::string::npos)
                << e.what();
        }
    }
    Manifest m;
    m.Merge(R"({"sprites": {"Thing": [{"rect": true, "color": "#ffffff"}]}})", "a.json");
    EXPECT_THROW(m.Merge(R"({"sprites": {"Thing": [{"rect": true, "color": "#000000"}]}})", "b.json"),
                 ManifestError)
        << "one source per name";
}

} // namespace
} // namespace vorrowdun::engine::testing
