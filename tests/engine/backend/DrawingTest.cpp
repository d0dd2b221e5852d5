// What the window shows: the daylight scene's objects, background and button in their colours,
// cameras layered in depth order with the night overlay's light holes, and the interface's
// fills and fades.
#include "DesktopFixture.h"
#include "engine/ui/UiSystem.h"

namespace vorrowdun::engine::testing {
namespace {

TEST_F(DesktopTest, EveryObjectAndTheButtonShowInTheirColoursOverTheSky) {
    Open();
    BuildScene();
    const Picture p = Frame();
    ASSERT_EQ(p.width, 1920);
    ASSERT_EQ(p.height, 1080);

    // Lit surfaces are darkened by the light, so only their hue is compared; the sky and the
    // button must match their colour itself.
    struct Row {
        const char* what;
        Vector2     where;
        Color       color;
        bool        lit;
    };
    // clang-format off
    const Row rows[] = {
        {"box",     OnScreen({-3.0f, 0.0f, 0.0f}), kRed,    true},
        {"sphere",  OnScreen({0.0f, 0.0f, 0.0f}),  kGreen,  true},
        {"capsule", OnScreen({3.0f, 0.0f, 0.0f}),  kPurple, true},
        {"sky",     {200.0f, 900.0f},              kSky,    false},
        {"button",  kButtonCentre,                 kYellow, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        const Color seen = At(p, r.where);
        EXPECT_TRUE(r.lit ? SameHue(seen, r.color) : Near(seen, r.color))
            << r.what << " shows " << Describe(seen);
    }
}

TEST_F(DesktopTest, CamerasDrawInDepthOrderAndTheOverlayShowsTheWorldThroughItsHoles) {
    Open();
    BuildScene();
    // The night: a camera of its own over the main one, drawing only its layer: a dark plane
    // across the view with a hole cut where the green ball is.
    constexpr int kNight = 8;
    // Bit 8 is cleared here and is the only one set for the overlay below, so the night's objects
    // are drawn by the overlay alone and the daylight scene by the main camera alone.
    camera->SetCullingMask(~(1u << kNight));
    GameObject& overlay = CreateObject("Fog Camera");
    // The same place as the main camera, so points that OnScreen() works out through that one also
    // fit what the overlay draws.
    overlay.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& fog = overlay.AddComponent<Camera>();
    fog.SetDepth(1.0f);
    // Clearing the colour too would wipe out the main camera's picture, and neither the ball nor
    // the darkened world would be left to see.
    fog.SetClear(Camera::ClearMode::DepthOnly);
    fog.SetCullingMask(1u << kNight);
    // At z = -5 the plane lies between the cameras at -10 and the objects at 0. With an alpha of
    // 0.95 a twentieth of the world shines through: the sky's brightest channel, 0.9, drops to
    // about 0.045, below the 0.1 checked later.
    GameObject& plane = Shape("Fog", "plane", {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f, 0.95f});
    plane.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f}); // facing the cameras
    plane.GetTransform().SetLocalScale({40.0f, 1.0f, 40.0f});
    plane.SetLayer(kNight);
    GameObject& hole = Shape("Hole", "sphere", {0.0f, 0.0f, 0.0f}, Color::White());
    hole.GetComponent<Renderer>()->SetCutout(true);
    // Half as large again as the ball and around the same centre, so the hole clears the ball's
    // outline while the box at x = -3 stays in the dark.
    hole.GetTransform().SetLocalScale({1.5f, 1.5f, 1.5f});
    hole.SetLayer(kNight);

    const Picture p = Frame();
    // SameHue() also asks for a brightest channel above 0.3, so a ball still under the plane, at
    // about 0.04, would fail even with the right hue.
    EXPECT_TRUE(SameHue(At(p, OnScreen({0.0f, 0.0f, 0.0f})), kGreen)) << "the lit ball through its hole";
    for (Vector2 dark : {OnScreen({-3.0f, 0.0f, 0.0f}), Vector2{200.0f, 900.0f}}) {
        const Color seen = At(p, dark);
        EXPECT_LT(std::max({seen.r, seen.g, seen.b}), 0.1f) << "under the overlay: " << Describe(seen);
    }
    EXPECT_TRUE(Near(At(p, kButtonCentre), kYellow)) << "the interface stays over the night";

    // Drawn first, the overlay is covered by the main camera's clear.
    fog.SetDepth(-1.0f);
    // The same point was dark in the first picture, so the changed depth alone brings the sky
    // back.
    EXPECT_TRUE(Near(At(Frame(), {200.0f, 900.0f}), kSky));
}

TEST_F(DesktopTest, ImagesFillAndCanvasGroupsFade) {
    Open();
    BuildScene();
    GameObject& canvas = *Find("Canvas");
    // Each gauge is 200 by 200 around its centre, so one centred at y = 300 spans 200 to 400. The
    // object is returned so that a caller can add more components to it.
    const auto  gauge  = [&](const char* name, Vector2 centre, Image::FillMethod fill,
                           float amount) -> GameObject& {
        GameObject& o = CreateObject(name, &canvas.GetTransform());
        RectTransform::Of(o).SetSizeDelta({200.0f, 200.0f});
        o.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
        auto& image = o.AddComponent<Image>();
        image.SetColor(kRed);
        image.SetFill(fill);
        image.SetFillAmount(amount);
        return o;
    };
    // Half of 200 fills x from 200 to 300, so the samples at 250 and 350 fall on either side of
    // the edge. The upward gauge fills y from 200 to 250, since y grows upwards: 220 is red and
    // 300 is sky.
    gauge("Across", {300.0f, 300.0f}, Image::FillMethod::Horizontal, 0.5f);
    gauge("Up", {600.0f, 300.0f}, Image::FillMethod::Vertical, 0.25f);
    gauge("Round", {900.0f, 300.0f}, Image::FillMethod::Radial, 0.25f);
    GameObject& faded = gauge("Faded", {1200.0f, 300.0f}, Image::FillMethod::None, 1.0f);
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);

    const Picture p = Frame();
    // An alpha of 0.5 mixes red and sky evenly, giving (0.7, 0.4, 0.5).
    const Color   half{(kRed.r + kSky.r) * 0.5f, (kRed.g + kSky.g) * 0.5f, (kRed.b + kSky.b) * 0.5f};
    struct Row {
        const char* what;
        Vector2     where;
        Color       color;
    };
    // clang-format off
    const Row rows[] = {
        {"left half filled",           {250.0f, 300.0f},  kRed},
        {"right half empty",           {350.0f, 300.0f},  kSky},
        {"bottom quarter filled",      {600.0f, 220.0f},  kRed},
        {"above it empty",             {600.0f, 300.0f},  kSky},
        {"first quarter clockwise",    {950.0f, 350.0f},  kRed},
        {"the rest empty",             {850.0f, 350.0f},  kSky},
        {"faded to half over the sky", {1200.0f, 300.0f}, half},
    };
    // clang-format on
    for (const Row& r : rows) {
        const Color seen = At(p, r.where);
        EXPECT_TRUE(Near(seen, r.color, 0.03f)) << r.what << ": " << Describe(seen);
    }
}

TEST_F(DesktopTest, TextsAreDrawnInTheirColourInEveryScript) {
    Open();
    BuildScene();
    GameObject& canvas = *Find("Canvas");
    const char* samples[] = {"Vorrowdun", "보로우던", "沃罗敦", "วอร์โรว์ดัน", "Ворроудан"};
    for (int i = 0; i < 5; ++i) {
        GameObject& o = CreateObject("Text", &canvas.GetTransform());
        RectTransform::Of(o).SetSizeDelta({400.0f, 80.0f});
        // The rows are 100 apart and 80 high, centred at y = 1000 down to 600, so no two boxes
        // overlap.
        o.GetTransform().SetPosition({400.0f, 1000.0f - 100.0f * static_cast<float>(i), 0.0f});
        auto& text = o.AddComponent<Text>(samples[i]);
        text.SetSize(48.0f);
        text.SetColor(kYellow);
    }
    const Picture p = Frame();
    for (int i = 0; i < 5; ++i) {
        int         inked = 0;
        const float y     = 1000.0f - 100.0f * static_cast<float>(i);
        // This takes 400 columns by 31 rows, 12,400 points, and stays within 30 of the row's
        // centre, so a neighbour's ink cannot count for this script.
        for (float x = 200.0f; x < 600.0f; x += 1.0f)
            for (float dy = -30.0f; dy <= 30.0f; dy += 2.0f)
                inked += Near(At(p, {x, y + dy}), kYellow, 0.05f) ? 1 : 0;
        EXPECT_GT(inked, 200) << samples[i];
    }
}

TEST_F(DesktopTest, TextsWrapToTheirRectangleAndDrawColourTagsInTheirColour) {
    Open();
    BuildScene();
    GameObject& canvas = *Find("Canvas");
    const auto  text   = [&](const char* string, Vector2 at, Vector2 size) {
        GameObject& o = CreateObject("Text", &canvas.GetTransform());
        RectTransform::Of(o).SetSizeDelta(size);
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        auto& t = o.AddComponent<Text>(string);
        t.SetSize(48.0f);
        t.SetColor(kYellow);
    };
    constexpr Color kTagged{0.0f, 1.0f, 0.0f};
    // One line, its first word in a tag's colour; and one that cannot fit its narrow box.
    text("<color=#00FF00>MMMM</color> MMMM", {400.0f, 900.0f}, {700.0f, 80.0f});
    text("MMMM MMMM", {1200.0f, 600.0f}, {200.0f, 300.0f});
    const Picture p = Frame();

    // The upper bounds are left out, so the ranges 50 to 400 and 400 to 750 share no column.
    // Blended glyph edges that stray more than 0.05 from the colour are not counted.
    const auto count = [&](float x0, float x1, float y0, float y1, Color c) {
        int n = 0;
        for (float x = x0; x < x1; x += 1.0f)
            for (float y = y0; y < y1; y += 1.0f) n += Near(At(p, {x, y}), c, 0.05f) ? 1 : 0;
        return n;
    };
    // The box spans x from 50 to 750 and the two words are alike, so the space between them is
    // expected at its centre, x = 400, with one colour on each side.
    EXPECT_GT(count(50.0f, 400.0f, 870.0f, 930.0f, kTagged), 300) << "the tagged word";
    EXPECT_EQ(count(50.0f, 400.0f, 870.0f, 930.0f, kYellow), 0);
    EXPECT_GT(count(400.0f, 750.0f, 870.0f, 930.0f, kYellow), 300) << "the rest in the text's own colour";
    EXPECT_EQ(count(400.0f, 750.0f, 870.0f, 930.0f, kTagged), 0);
    EXPECT_EQ(count(750.0f, 900.0f, 850.0f, 950.0f, kYellow), 0) << "no tag drawn as text after it";

    // The narrow box: two lines, one above the other, each within the box's width.
    EXPECT_GT(count(1100.0f, 1300.0f, 605.0f, 680.0f, kYellow), 300) << "the first line";
    // The two bands leave a gap of 10 around the box's centre at y = 600, where one line falls
    // above and the other below.
    EXPECT_GT(count(1100.0f, 1300.0f, 520.0f, 595.0f, kYellow), 300) << "the second line";
    // The box spans 1100 to 1300 and the strips start 5 beyond each side. Counts cannot be
    // negative, so a sum of zero means that both strips are empty.
    EXPECT_EQ(count(900.0f, 1095.0f, 500.0f, 700.0f, kYellow) +
                  count(1305.0f, 1500.0f, 500.0f, 700.0f, kYellow),
              0);
}

} // namespace
} // namespace vorrowdun::engine::testing
