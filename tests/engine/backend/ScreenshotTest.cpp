// A screenshot is the window's picture as a PNG file. The picture of a small demo scene taken
// here is the one the README shows: set VD_SCREENSHOT to a file name to keep a copy there.
#include "DesktopFixture.h"
#include "engine/backend/Png.h"
#include "support/TempFolder.h"

#include <cstdlib>

namespace vorrowdun::engine::testing {
namespace {

// Builds a small scene in code, draws it while a stone flies across, then saves the last picture
// as a PNG and compares it with what is read back. The scene has two layers: shapes in the world,
// seen by the main camera, and widgets on a canvas, placed in logical screen units. The window is
// opened before the scene is built, and the test finds the stone by its name, so that name must
// stay the same in both places.
class Screenshot : public DesktopTest {
protected:
    // A clearing with trees, rocks, a camp and the player, a thrown stone with its trail, and
    // a few gauges, texts and a button over it.
    void BuildDemo() {
        // The camera stands 9 up and 13 back and looks at the origin, about 35 degrees downwards.
        MainCamera({0.0f, 9.0f, -13.0f}).transform().LookAt({0.0f, 0.0f, 0.0f});

        Shape("Ground", "plane", {0.0f, 0.0f, 0.0f}, {0.42f, 0.62f, 0.3f})
            .GetTransform()
            .SetLocalScale({40.0f, 1.0f, 40.0f});
        const Vector3 trees[] = {
            {-6.0f, 0.0f, 3.0f}, {-3.5f, 0.0f, 6.0f}, {5.0f, 0.0f, 4.0f}, {7.0f, 0.0f, -1.0f}};
        // Both shapes of a tree are placed from one ground point, the trunk's centre 1 above it
        // and the leaves' 2.6, so changing an entry moves the whole tree.
        for (Vector3 t : trees) {
            Shape("Trunk", "cylinder", t + Vector3{0.0f, 1.0f, 0.0f}, {0.45f, 0.3f, 0.15f})
                .GetTransform()
                .SetLocalScale({0.5f, 1.0f, 0.5f});
            Shape("Leaves", "sphere", t + Vector3{0.0f, 2.6f, 0.0f}, {0.15f, 0.5f, 0.2f})
                .GetTransform()
                .SetLocalScale({2.2f, 2.2f, 2.2f});
        }
        GameObject& rock = Shape("Rock", "box", {-2.0f, 0.4f, -1.5f}, {0.55f, 0.55f, 0.6f});
        rock.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        rock.GetTransform().SetLocalScale({1.2f, 0.8f, 1.0f});
        Shape("Fire", "cylinder", {2.5f, 0.15f, -1.0f}, {1.0f, 0.45f, 0.1f})
            .GetTransform()
            .SetLocalScale({0.8f, 0.15f, 0.8f});
        Shape("Player", "capsule", {0.0f, 1.0f, 0.0f}, {0.2f, 0.4f, 0.9f});
        GameObject& stone = Shape("Stone", "sphere", {0.0f, 1.2f, 0.0f}, {0.9f, 0.9f, 0.9f});
        stone.GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
        auto& trail = stone.AddComponent<TrailRenderer>();
        trail.SetMaterial(Material::Create("Trail", {1.0f, 1.0f, 0.8f, 0.8f}));
        trail.SetTime(1.0f);

        GameObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        // Makes an empty rectangle under the canvas and returns it; the caller adds the component
        // that draws.
        const auto widget = [&](const char* name, Vector2 centre, Vector2 size) -> GameObject& {
            GameObject& o = CreateObject(name, &canvas.GetTransform());
            RectTransform::Of(o).SetSizeDelta(size);
            o.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
            return o;
        };
        // Two images of the same place and size: the dark back is made first so that the fill lies
        // over it. With an amount of 0.8 the fill covers 288 of the 360 units.
        const auto gauge = [&](const char* name, float y, Color color, float amount) {
            widget(name, {230.0f, y}, {360.0f, 36.0f})
                .AddComponent<Image>()
                .SetColor({0.1f, 0.1f, 0.1f, 0.6f});
            auto& fill = widget(name, {230.0f, y}, {360.0f, 36.0f}).AddComponent<Image>();
            fill.SetColor(color);
            fill.SetFill(Image::FillMethod::Horizontal);
            fill.SetFillAmount(amount);
        };
        gauge("HP", 1030.0f, {0.85f, 0.15f, 0.15f}, 0.8f);
        gauge("Water", 985.0f, {0.2f, 0.5f, 0.95f}, 0.55f);
        gauge("Hunger", 940.0f, {0.95f, 0.65f, 0.1f}, 0.35f);
        auto& dial = widget("Dial", {1820.0f, 980.0f}, {120.0f, 120.0f}).AddComponent<Image>();
        dial.SetColor({1.0f, 0.9f, 0.4f, 0.9f});
        dial.SetFill(Image::FillMethod::Radial);
        dial.SetFillAmount(0.4f);
        auto& day = widget("Day", {1640.0f, 980.0f}, {200.0f, 60.0f}).AddComponent<Text>("Day 3");
        day.SetSize(44.0f);
        // One line mixes Latin, Hangul, Katakana, Chinese, Thai and Cyrillic letters to show them
        // in the picture; no check below samples it.
        auto& names = widget("Names", {960.0f, 60.0f}, {1800.0f, 60.0f})
                          .AddComponent<Text>(
                              "Vorrowdun · 보로우던 · ヴォロウダン · 沃罗敦 · 沃羅敦 · วอร์โรว์ดัน · Ворроудан");
        names.SetSize(40.0f);
        GameObject& craft = widget("Craft", {1740.0f, 200.0f}, {260.0f, 110.0f});
        craft.AddComponent<Image>("Worktable").SetColor(kYellow);
        // The label is a sibling of the button, not its child, so moving one means moving the
        // other.
        widget("Label", {1740.0f, 215.0f}, {260.0f, 60.0f})
            .AddComponent<Text>("Craft")
            .SetColor({0.2f, 0.1f, 0.0f});
        GameObject& faded = widget("Notice", {960.0f, 760.0f}, {700.0f, 80.0f});
        faded.AddComponent<CanvasGroup>().SetAlpha(0.75f);
        faded.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.7f});
        // This text hangs from the canvas and not from the notice, which keeps it outside the
        // faded group.
        widget("Line", {960.0f, 760.0f}, {700.0f, 80.0f})
            .AddComponent<Text>("The night is coming")
            .SetSize(36.0f);
    }
};

TEST_F(Screenshot, APngOfTheWindowHoldsWhatWasDrawn) {
    Open();
    BuildDemo();
    GameObject& stone = *Find("Stone");
    Picture     drawn;
    // The stone needs to move over many frames for its trail to have a path. Here t runs from 0 to
    // 1, taking the stone from (-1, 1.2, -1) over (2, 2.7, 0) at the halfway point to (5, 1.2, 1).
    // Only the last picture is kept.
    for (int i = 0; i < 24; ++i) {
        const float t = static_cast<float>(i) / 23.0f;
        stone.GetTransform().SetPosition(
            {-1.0f + 6.0f * t, 1.2f + 3.0f * t * (1.0f - t) * 2.0f, -1.0f + 2.0f * t});
        drawn = Frame();
    }
    vorrowdun::testing::TempFolder temp;
    const auto                     file = temp.Path() / "shot.png";
    // The result is an error text, empty on success; without the file there is nothing to read
    // back.
    ASSERT_EQ(WritePng(file, drawn), "");
    const Picture read = ReadPng(file);
    // Equal sizes come first, because the same pixel positions are then used in both pictures.
    ASSERT_EQ(read.width, drawn.width);
    ASSERT_EQ(read.height, drawn.height);
    for (Vector2 p :
         {Vector2{5.0f, 5.0f}, kButtonCentre, Vector2{230.0f, 1030.0f}, Vector2{960.0f, 540.0f}}) {
        // Pictures are indexed in pixels, which can outnumber window units on a dense display, so
        // the logical point goes through the pixel box.
        const Vector2 w = desktop->GetWindow().PixelBox().ToWindow(p);
        const auto    a = read.At(static_cast<int>(w.x), static_cast<int>(w.y));
        const auto    b = drawn.At(static_cast<int>(w.x), static_cast<int>(w.y));
        // Alpha is left out of the comparison and checked on its own: the file must be opaque
        // whatever the drawn picture holds.
        EXPECT_EQ(std::tie(a.r, a.g, a.b), std::tie(b.r, b.g, b.b)) << "at " << p.x << "," << p.y;
        EXPECT_EQ(a.a, 255) << "screenshots are opaque";
    }
    // With the variable unset nothing more is written; with a path that can't be written the test
    // fails.
    if (const char* keep = std::getenv("VD_SCREENSHOT")) {
        EXPECT_EQ(WritePng(keep, drawn), "");
    }
}

} // namespace
} // namespace vorrowdun::engine::testing
