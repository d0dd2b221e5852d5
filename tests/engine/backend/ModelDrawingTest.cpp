// Models in the window: a composed model shows its primitives' colours and its parts follow the
// model's material; the drawer draws only what the camera may see, every copy of one mesh in one
// call; and the icon atlas holds a picture of every model an icon is drawn from, which images of
// that sprite show.
#include "DesktopFixture.h"
#include "engine/render/Icons.h"
#include "engine/render/ModelView.h"
#include "engine/render/Resources.h"

namespace vorrowdun::engine::testing {
namespace {

// A red block with a blue lid, and a hinge on the right that holds a green flap.
const char* const kModels = R"({
  "colors": { "red": [0.9, 0.1, 0.1], "blue": [0.1, 0.2, 0.9] },
  "models": {
    "Model/Crate": { "shapes": [ { "box": [0, 0.5, 0], "size": [2, 1, 2], "color": "red" },
                           { "box": [0, 1.1, 0], "size": [2, 0.2, 2], "color": "blue" } ],
               "parts": { "Flap": { "pivot": [1, 0.5, 0],
                                    "shapes": [ { "box": [1.5, 0.5, 0], "size": [1, 1, 0.2], "color": [0.1, 0.8, 0.2] } ] } } },
    "Model/Pebble": { "shapes": [ { "sphere": [0, 0, 0], "size": [0.5, 0.5, 0.5], "color": "blue" } ] }
  },
  "images": { "Icons": ["Crate", "Pebble", "NoModel"] },
  "icons": { "Icons": "Model/" },
  "sprites": { "NoModel": [ { "rect": true, "color": "#ffffff" } ] }
})";

class ModelDrawing : public DesktopTest {
protected:
    void SetUp() override {
        auto m = std::make_shared<Manifest>();
        m->Merge(kModels, "models.json");
        GetService<Resources>().Use(m);
        Open();
        MainCamera({0.0f, 0.5f, -10.0f});
    }
};

TEST_F(ModelDrawing, AModelShowsItsColoursAndItsPartsFollowItsMaterial) {
    GameObject&   crate = CreateObject("Crate");
    Renderer&     body  = ShowModel(crate, "Model/Crate");
    const Picture p     = Frame();
    struct Row {
        const char* what;
        Vector3     where;
        Color       color;
    };
    const Row rows[] = {
        {"the red block", {0.0f, 0.4f, -1.0f}, {0.9f, 0.1f, 0.1f}},
        {"its blue lid", {0.0f, 1.1f, -1.0f}, {0.1f, 0.2f, 0.9f}},
        {"the green flap on its hinge", {1.5f, 0.5f, -0.1f}, {0.1f, 0.8f, 0.2f}},
    };
    for (const Row& r : rows) EXPECT_TRUE(SameHue(At(p, OnScreen(r.where)), r.color)) << r.what;

    // A tint of the model's material (a hit flash, poison) reaches the parts.
    body.GetMaterial()->SetColor({0.0f, 1.0f, 1.0f});
    const Color flap = At(Frame(), OnScreen({1.5f, 0.5f, -0.1f}));
    EXPECT_LT(flap.r, 0.05f) << "tinted: " << Describe(flap);
    // The flap turns with its hinge.
    crate.GetTransform().Find("Flap")->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_TRUE(Near(At(Frame(), OnScreen({1.5f, 0.5f, -0.1f})), kSky)) << "swung out of the way";
}

TEST_F(ModelDrawing, OnlyWhatTheViewMaySeeIsDrawnAndCopiesOfAMeshGoInOneCall) {
    struct Row {
        const char* what;
        Vector3     at;
        bool        seen;
    };
    // clang-format off
    const Row rows[] = {
        {"ahead",              {0.0f, 0.0f, 5.0f},    true},
        {"at the edge",        {8.5f, 0.0f, 5.0f},    true},
        {"behind the camera",  {0.0f, 0.0f, -15.0f},  false},
        {"far to the side",    {60.0f, 0.0f, 5.0f},   false},
        {"high above",         {0.0f, 40.0f, 5.0f},   false},
        {"beyond the far end", {0.0f, 0.0f, 1200.0f}, false},
    };
    // clang-format on
    for (const Row& r : rows) {
        GameObject& pebble = CreateObject(r.what);
        pebble.GetTransform().SetPosition(r.at);
        ShowModel(pebble, "Model/Pebble");
        (void)Frame();
        const WorldDrawStats& s = desktop->World().Stats();
        EXPECT_EQ(s.considered, 1u) << r.what;
        EXPECT_EQ(s.culled, r.seen ? 0u : 1u) << r.what;
        EXPECT_EQ(s.copies, r.seen ? 1u : 0u) << r.what;
        Destroy(pebble);
        (void)Frame();
    }

    // Forty pebbles and two crates: one call for the pebbles, one for the crates' bodies and one
    // for their flaps; a hidden pebble and one whose renderer is off are not even considered.
    for (int i = 0; i < 40; ++i) {
        GameObject& pebble = CreateObject("Pebble");
        pebble.GetTransform().SetPosition(
            {static_cast<float>(i % 8) - 4.0f, static_cast<float>(i / 8) - 2.0f, 6.0f});
        ShowModel(pebble, "Model/Pebble");
    }
    for (float x : {-3.0f, 3.0f}) {
        GameObject& crate = CreateObject("Crate");
        crate.GetTransform().SetPosition({x, -3.0f, 8.0f});
        ShowModel(crate, "Model/Crate");
    }
    GameObject& hidden = CreateObject("Hidden");
    ShowModel(hidden, "Model/Pebble");
    hidden.SetActive(false);
    GameObject& off = CreateObject("Off");
    ShowModel(off, "Model/Pebble").SetEnabled(false);
    (void)Frame();
    const WorldDrawStats& s = desktop->World().Stats();
    EXPECT_EQ(s.considered, 44u);
    EXPECT_EQ(s.culled, 0u);
    EXPECT_EQ(s.copies, 44u);
    EXPECT_EQ(s.calls, 3u);
}

TEST_F(ModelDrawing, EveryIconIsAPictureOfItsModelAndImagesOfItsSpriteShowIt) {
    // The atlas was made when the window opened, from the manifest the engine used then: a new
    // manifest makes it again before the next frame is drawn.
    (void)Frame();
    const IconAtlas& icons = desktop->Icons();
    ASSERT_EQ(icons.Count(), 2u) << "Crate and Pebble; NoModel has none";
    EXPECT_EQ(icons.Find("NoModel"), nullptr);
    for (const char* sprite : {"Crate", "Pebble"}) {
        const Picture picture = icons.Read(sprite);
        ASSERT_EQ(picture.width, IconAtlas::kCell) << sprite;
        int drawn = 0, left = picture.width, right = 0, top = picture.height, bottom = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.At(x, y).a > 0) {
                    ++drawn;
                    left   = std::min(left, x);
                    right  = std::max(right, x);
                    top    = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // Framed to fill the cell, centred, with a margin.
        EXPECT_GT(drawn, picture.width * picture.height / 4) << sprite;
        EXPECT_GT(left, 0) << sprite;
        EXPECT_LT(right, picture.width - 1) << sprite;
        EXPECT_GT(top, 0) << sprite;
        EXPECT_LT(bottom, picture.height - 1) << sprite;
        EXPECT_NEAR((left + right) / 2.0, picture.width / 2.0, 6.0) << sprite;
        EXPECT_GT(std::max(right - left, bottom - top), picture.width * 3 / 4) << sprite;
    }

    // An image of the sprite shows the picture, tinted by the image's colour; another is drawn
    // from its own shapes as before.
    GameObject& canvas = CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    const auto image = [&](const char* sprite, Vector2 at, Color color) {
        GameObject& o = CreateObject(sprite, &canvas.GetTransform());
        RectTransform::Of(o).SetSizeDelta({200.0f, 200.0f});
        o.GetTransform().SetPosition({at.x, at.y, 0.0f});
        o.AddComponent<Image>(sprite).SetColor(color);
    };
    image("Pebble", {300.0f, 300.0f}, Color::White());
    image("Pebble", {700.0f, 300.0f}, {1.0f, 0.0f, 0.0f});
    image("NoModel", {1100.0f, 300.0f}, kYellow);
    const Picture p = Frame();
    EXPECT_TRUE(SameHue(At(p, {300.0f, 300.0f}), {0.1f, 0.2f, 0.9f})) << "the blue pebble";
    EXPECT_TRUE(Near(At(p, {210.0f, 210.0f}), kSky)) << "the sky round it";
    EXPECT_LT(At(p, {700.0f, 300.0f}).b, 0.05f) << "tinted red, blue is gone";
    EXPECT_TRUE(Near(At(p, {1100.0f, 250.0f}), kYellow)) << "no icon: its shapes, tinted";
}

} // namespace
} // namespace vorrowdun::engine::testing
