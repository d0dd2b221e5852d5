// Rendering state on scene objects: the main camera, drawing order and layers, the night
// overlay's own camera with holes, and materials shared by reference.
#include "engine/core/Core.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

namespace vorrowdun::engine {
namespace {

// A layer is a bit number in a camera's culling mask, so this one stands for the bit 1u << 30. It
// has to stay below 32, or the shifts in the overlay test are undefined.
constexpr int kOverlayLayer = 30;

TEST(RenderState, MainCameraIsTheActiveEnabledOneTaggedSo) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject& other = CreateObject("Minimap");
    other.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr) << "untagged";

    GameObject& a = CreateObject("Camera A");
    a.SetTag("MainCamera");
    Camera&     camA = a.AddComponent<Camera>();
    GameObject& b    = CreateObject("Camera B");
    b.SetTag("MainCamera");
    Camera& camB = b.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &camA);
    // Camera A loses its place through its component and camera B, further down, through its
    // object. Both switches have to count, since an object can be active while its camera is
    // disabled.
    camA.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &camB);
    b.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(RenderState, NightOverlayIsDrawnByItsOwnCameraOverTheWorld) {
    Engine      engine;
    GameObject& mainObj = CreateObject("Main Camera");
    mainObj.SetTag("MainCamera");
    Camera& main = mainObj.AddComponent<Camera>();
    main.SetBackground({0.4f, 0.6f, 0.9f, 1.0f});
    // Every bit but the overlay's is set here, and the fog camera gets exactly the bit left out,
    // so no layer is drawn by both.
    main.SetCullingMask(~(1u << kOverlayLayer));

    GameObject& fogObj = CreateObject("FogCamera", &mainObj.transform());
    Camera&     fog    = fogObj.AddComponent<Camera>();
    // The main camera keeps its default depth. The higher value puts the fog camera after it in
    // InDrawOrder, which the overlay needs to lie on top.
    fog.SetDepth(1.0f);
    fog.SetClear(Camera::ClearMode::DepthOnly);
    fog.SetCullingMask(1u << kOverlayLayer);

    GameObject& plane = CreateObject("FogPlane");
    plane.SetLayer(kOverlayLayer);
    Renderer& dark = plane.AddComponent<Renderer>();
    dark.SetMaterial(Material::Create("Fog", Color::Black().WithAlpha(0.5f)));
    GameObject& hole = CreateObject("FogMask");
    hole.SetLayer(kOverlayLayer);
    Renderer& cut = hole.AddComponent<Renderer>();
    cut.SetCutout(true);
    GameObject& tree = CreateObject("Tree");
    // The tree is given no layer, and the default one is in the main camera's mask but not in the
    // fog camera's.
    Renderer&   wood = tree.AddComponent<Renderer>();

    EXPECT_EQ(Camera::InDrawOrder(), (std::vector<Camera*>{&main, &fog}));
    EXPECT_TRUE(main.Draws(wood));
    EXPECT_FALSE(main.Draws(dark));
    EXPECT_TRUE(fog.Draws(dark));
    EXPECT_TRUE(fog.Draws(cut));
    EXPECT_FALSE(fog.Draws(wood));

    // The hole's layer still matches the mask, so the refusal below can come only from its object
    // being inactive.
    hole.SetActive(false);
    EXPECT_FALSE(fog.Draws(cut)) << "a hidden hole cuts nothing";
    fog.SetEnabled(false); // the day
    EXPECT_EQ(Camera::InDrawOrder(), std::vector<Camera*>{&main});
}

TEST(RenderState, RenderersSharingAMaterialSeeItsChanges) {
    Engine     engine;
    const auto normal = Material::Create("NaturalOri");
    const auto bright = Material::Create("NaturalBright", {1.0f, 1.0f, 0.8f, 1.0f});
    Renderer&  tree   = CreateObject("Tree").AddComponent<Renderer>();
    Renderer&  rock   = CreateObject("Rock").AddComponent<Renderer>();
    tree.SetMaterial(normal);
    rock.SetMaterial(normal);
    // SetMaterial changes which material this renderer points to, not the material itself, so the
    // rock keeps the one both had.
    tree.SetMaterial(bright); // the hit flash swaps the tree's material only
    EXPECT_EQ(rock.GetMaterial(), normal);
    // The change is made through the test's own handle and reaches the rock without another
    // SetMaterial. The tree has moved to the other material and keeps its colour.
    normal->SetColor(Color::Black());
    EXPECT_EQ(rock.GetMaterial()->GetColor(), Color::Black());
    EXPECT_EQ(tree.GetMaterial()->GetColor(), (Color{1.0f, 1.0f, 0.8f, 1.0f}));
    // A renderer that was given no material answers null, so a caller has to check before reading
    // the colour.
    EXPECT_EQ(CreateObject("Bare").AddComponent<Renderer>().GetMaterial(), nullptr);
}

} // namespace
} // namespace vorrowdun::engine
