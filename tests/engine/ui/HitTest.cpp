// Where rectangles are: anchors, pivots, scale and turn decide what a touch hits, on the
// screen, on world canvases through the main camera, and through a letterboxed window.
#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Screen.h"

namespace vorrowdun::engine::testing {
namespace {

TEST_F(UiTest, HitTestingFollowsAnchorsPivotScaleAndTurn) {
    struct Row {
        const char* what;
        Vector2     anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Vector3     scale;
        float       turnZ;
        Vector2     point;
        bool        hit;
    };
    const Vector2 c{0.5f, 0.5f};
    const Vector3 one    = Vector3::One();
    // Points are in a logical screen of 1920 by 1080 with y upwards, so its centre is (960, 540).
    // A centred square of 100 covers 910 to 1010 across, and its edge belongs to it: 1010 hits,
    // 1011 does not. Turned by 90 degrees, the 200 by 50 strip covers 935 to 985 across and 440 to
    // 640 up, so (960, 630) hits, while (1040, 540) would hit only if it were not turned.
    const Row     rows[] = {
            {"centred, inside", c, c, c, {100, 100}, {}, one, 0, {960, 540}, true},
            {"centred, on the edge", c, c, c, {100, 100}, {}, one, 0, {1010, 590}, true},
            {"centred, just outside", c, c, c, {100, 100}, {}, one, 0, {1011, 540}, false},
            {"lower-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {20, 30}, one, 0, {21, 31}, true},
            {"lower-left, left of it", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {20, 30}, one, 0, {19, 31}, false},
            {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {}, one, 0, {1900, 1000}, true},
            {"upper-right, left of it", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {}, one, 0, {1800, 1000}, false},
            {"bar stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {}, one, 0, {1915, 99}, true},
            {"bar, above it", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {}, one, 0, {960, 101}, false},
            {"pivot at its upper left", c, c, {0, 1}, {100, 100}, {}, one, 0, {1000, 500}, true},
            {"pivot at its upper left, left of it", c, c, {0, 1}, {100, 100}, {}, one, 0, {950, 500}, false},
            {"scaled wide", c, c, c, {100, 100}, {}, {2, 0.5f, 1}, 0, {1050, 540}, true},
            {"scaled flat", c, c, c, {100, 100}, {}, {2, 0.5f, 1}, 0, {960, 570}, false},
            {"turned upright", c, c, c, {200, 50}, {}, one, 90, {960, 630}, true},
            {"turned, beside it", c, c, c, {200, 50}, {}, one, 90, {1040, 540}, false},
            {"scaled to nothing", c, c, c, {100, 100}, {}, {0, 0, 1}, 0, {960, 540}, false},
    };
    UiSystem& ui = GetService<UiSystem>();
    for (const Row& row : rows) {
        GameObject&    o    = Widget("Target");
        RectTransform& rect = RectTransform::Of(o);
        rect.SetAnchors(row.anchorMin, row.anchorMax);
        rect.SetPivot(row.pivot);
        rect.SetSizeDelta(row.sizeDelta);
        rect.SetAnchoredPosition(row.anchoredPosition);
        o.GetTransform().SetLocalScale(row.scale);
        o.GetTransform().SetLocalEulerAngles({0, 0, row.turnZ});
        // A row that expects no hit accepts null as well as another widget; only the row's own
        // widget counts.
        EXPECT_EQ(ui.HitTest(row.point) == &o, row.hit) << row.what;
        // Takes the widget out of the way, so those of earlier rows have no part in later ones.
        o.SetActive(false);
    }
}

TEST_F(UiTest, ResizingAWindowKeepsItsChildrenOnTheirAnchors) {
    GameObject& window    = Widget("Window", nullptr, {960, 540}, {400, 300});
    GameObject& close     = Widget("Close", &window);
    GameObject& back      = Widget("Back", &window);
    auto&       closeRect = RectTransform::Of(close);
    // Anchor and pivot both at the upper right: the button's own corner stays 10 units in from the
    // window's corner, whatever the window's size.
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetPivot({1, 1});
    closeRect.SetSizeDelta({40, 40});
    closeRect.SetAnchoredPosition({-10, -10});
    auto& backRect = RectTransform::Of(back);
    // With the anchors at opposite corners the size delta is added to the window's size, so -20
    // leaves a margin of 10 on every side.
    backRect.SetAnchors({0, 0}, {1, 1});
    backRect.SetSizeDelta({-20, -20});
    backRect.SetAnchoredPosition({});
    // Position() is where the pivot lies, here the button's upper right corner: half the window's
    // 400 by 300 out from its centre, less the 10.
    EXPECT_EQ(close.GetTransform().Position(), (Vector3{960 + 200 - 10, 540 + 150 - 10, 0}));

    // Growing by 200 about its centre moves the window's right edge by 100. The button has to
    // follow without being placed again, while its anchored position stays as it was set.
    RectTransform::Of(window).SetSizeDelta({600, 300});
    EXPECT_EQ(close.GetTransform().Position(), (Vector3{960 + 300 - 10, 540 + 150 - 10, 0}));
    EXPECT_EQ(closeRect.AnchoredPosition(), (Vector2{-10, -10}));
    EXPECT_EQ(backRect.Size(), (Vector2{580, 280}));
    EXPECT_EQ(back.GetTransform().Position(), (Vector3{960, 540, 0}));
}

// A structure's HP bar stands in the world; the main camera looks at it along +z.
TEST_F(UiTest, WorldCanvasesAreHitThroughTheMainCamera) {
    GameObject& cameraObject = CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    cameraObject.GetTransform().SetPosition({0, 0, -10});

    GameObject& bar = CreateObject("Canvas_HpBar");
    bar.AddComponent<Canvas>(Canvas::Mode::World);
    RectTransform::Of(bar).SetSizeDelta({100, 20});
    bar.GetTransform().SetPosition({2, 1, 0});
    // At this scale the 100 by 20 bar measures 1 by 0.2 in the world, and covers x 1.5 to 2.5 and
    // y 0.9 to 1.1 around its position.
    bar.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject& gauge = CreateObject("HpGauge", &bar.GetTransform());
    gauge.AddComponent<Image>();
    // Anchored to all four sides with no size of its own, the gauge covers exactly the bar.
    RectTransform::Of(gauge).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(gauge).SetSizeDelta({});

    UiSystem&                    ui     = GetService<UiSystem>();
    const std::optional<Vector2> centre = ui.ScreenPointOf(gauge);
    // Stops the test here when there is no point, since the lines below read through the optional.
    ASSERT_TRUE(centre.has_value());
    EXPECT_GT(centre->x, 960.0f) << "right of the screen's centre";
    EXPECT_GT(centre->y, 540.0f) << "above it";
    EXPECT_EQ(ui.HitTest(*centre), &gauge);
    EXPECT_EQ(ui.HitTest({960, 540}), nullptr) << "the camera's axis passes beside the bar";
    // Projects a world point inside the bar through the camera's view, so the hit does not rest on
    // ScreenPointOf() alone.
    const std::optional<Vector2> corner =
        WorldToScreen(cameraObject.GetComponent<Camera>()->View(), {2.4f, 1.05f, 0});
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(ui.HitTest(*corner), &gauge) << "a point near its right end";

    // Only the camera changes; the bar stays active and the touch point is the one that hit
    // before.
    cameraObject.SetActive(false);
    EXPECT_EQ(ui.HitTest(*centre), nullptr) << "no main camera, nothing seen";
    EXPECT_FALSE(ui.ScreenPointOf(gauge).has_value());
}

TEST(Letterbox, WindowsOfOtherSizesShowTheWholeLogicalScreen) {
    struct Row {
        int     width, height;
        Vector2 windowPixel;
        Vector2 logical;
    };
    // The picture is scaled to fit and centred. A window of 2560 by 1080 leaves (2560 - 1920) / 2
    // = 320 pixels on each side, so pixel 100 becomes 100 - 320 = -220. At 1280 by 720 each pixel
    // is 1.5 logical units, and 640 becomes 960.
    const Row rows[] = {
        {1920, 1080, {0, 0}, {0, 1080}},       // top-left pixel: y is up in the logical screen
        {1280, 720, {640, 360}, {960, 540}},   // the centre
        {1280, 720, {1280, 720}, {1920, 0}},   // bottom-right
        {2560, 1080, {320, 0}, {0, 1080}},     // bars left and right, 320 px each
        {2560, 1080, {100, 540}, {-220, 540}}, // on the left bar: off the screen
        {1920, 1200, {960, 60}, {960, 1080}},  // bars above and below, 60 px each
    };
    for (const Row& row : rows) {
        const Letterbox box = Letterbox::Fit(row.width, row.height);
        const Vector2   p   = box.ToLogical(row.windowPixel);
        EXPECT_FLOAT_EQ(p.x, row.logical.x) << row.width << "x" << row.height;
        EXPECT_FLOAT_EQ(p.y, row.logical.y) << row.width << "x" << row.height;
        // The way back must give the same pixel even for the point on the bar, so neither
        // direction may clamp to the screen.
        const Vector2 back = box.ToWindow(p);
        EXPECT_FLOAT_EQ(back.x, row.windowPixel.x);
        EXPECT_FLOAT_EQ(back.y, row.windowPixel.y);
    }
    EXPECT_FALSE(OnScreen(Letterbox::Fit(2560, 1080).ToLogical({100, 540})));
}

} // namespace
} // namespace vorrowdun::engine::testing
