// A window on the tests' own X server over a small daylight scene: a sky-blue main camera
// looking down +z at a red box, a green sphere and a purple capsule, and a screen canvas with a
// yellow button. Frames poll the window's events, tick, draw and read the picture back.
#pragma once

#include "engine/backend/DesktopBackend.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "support/VirtualDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace vorrowdun::engine::testing {

inline constexpr Color   kSky{0.5f, 0.7f, 0.9f};
inline constexpr Color   kRed{0.9f, 0.1f, 0.1f};
inline constexpr Color   kGreen{0.1f, 0.8f, 0.2f};
inline constexpr Color   kPurple{0.6f, 0.2f, 0.8f};
inline constexpr Color   kYellow{1.0f, 0.85f, 0.0f};
inline constexpr Vector2 kButtonCentre{1600.0f, 200.0f};
inline constexpr Vector2 kButtonSize{240.0f, 100.0f};

// The pixel's colour as 0..1 channels.
inline Color ColorOf(Picture::Pixel p) {
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f};
}

// Whether two colours are within `tolerance` on every channel.
inline bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Whether a lit surface shows `color`: the light darkens every channel alike, so the channels
// divided by the brightest one match.
inline bool SameHue(Color seen, Color color, float tolerance = 0.06f) {
    const auto norm = [](Color c) {
        const float m = std::max({c.r, c.g, c.b, 1e-3f});
        return Color{c.r / m, c.g / m, c.b / m};
    };
    const float brightest = std::max({seen.r, seen.g, seen.b});
    return brightest > 0.3f && Near(norm(seen), norm(color), tolerance);
}

inline std::string Describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class DesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { (void)vorrowdun::testing::VirtualDisplay::Shared(); }

    void TearDown() override { desktop.reset(); }

    // Opens the window at that size (a fresh one per call).
    void Open(int width = 1920, int height = 1080) {
        desktop.reset();
        WindowSettings settings;
        settings.width  = width;
        settings.height = height;
        desktop         = std::make_unique<DesktopBackend>(settings);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // what the server said about the new window
    }

    // The camera, three coloured objects in front of it, and the canvas with the button.
    void BuildScene() {
        MainCamera({0.0f, 0.0f, -10.0f});

        Shape("Box", "box", {-3.0f, 0.0f, 0.0f}, kRed);
        Shape("Ball", "sphere", {0.0f, 0.0f, 0.0f}, kGreen);
        Shape("Pill", "capsule", {3.0f, 0.0f, 0.0f}, kPurple);

        GameObject& canvas = CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& button = CreateObject("Button", &canvas.GetTransform());
        RectTransform::Of(button).SetSizeDelta(kButtonSize);
        button.GetTransform().SetPosition({kButtonCentre.x, kButtonCentre.y, 0.0f});
        button.AddComponent<Image>().SetColor(kYellow);
        button.AddComponent<Button>().Clicked().Add(
            Callback(Ref<Object>(&button), "count", [this] { ++clicks; }));
    }

    // The sky-blue main camera at `position`, looking down +z.
    Camera& MainCamera(Vector3 position) {
        GameObject& cam = CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.GetTransform().SetPosition(position);
        camera = &cam.AddComponent<Camera>();
        camera->SetBackground(kSky);
        return *camera;
    }

    GameObject& Shape(std::string name, std::string mesh, Vector3 at, Color color) {
        GameObject& o = CreateObject(std::move(name));
        o.GetTransform().SetPosition(at);
        o.AddComponent<MeshFilter>(std::move(mesh));
        o.AddComponent<Renderer>().SetMaterial(Material::Create(o.Name(), color));
        return o;
    }

    // One frame as the program runs it; returns the picture it drew.
    Picture Frame() {
        desktop->PollEvents();
        engine.Tick(1.0 / 64.0);
        desktop->Draw();
        Picture p = desktop->Capture();
        desktop->Present();
        return p;
    }

    // The colour drawn where a logical screen point is, in the window's own pixels.
    [[nodiscard]] Color At(const Picture& p, Vector2 logical) const {
        const Vector2 w = desktop->GetWindow().PixelBox().ToWindow(logical);
        return ColorOf(p.At(static_cast<int>(w.x), static_cast<int>(w.y)));
    }

    // Where a world point shows on the logical screen through the main camera.
    [[nodiscard]] Vector2 OnScreen(Vector3 world) const { return *WorldToScreen(camera->View(), world); }

    // An SDL mouse event at a logical screen point, as the window reports it.
    void PushMouse(std::uint32_t type, Vector2 logical, std::uint8_t button = SDL_BUTTON_LEFT) const {
        const Vector2 w = desktop->GetWindow().PointerBox().ToWindow(logical);
        SDL_Event     e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = desktop->GetWindow().Id();
            e.motion.x        = static_cast<int>(w.x);
            e.motion.y        = static_cast<int>(w.y);
        } else {
            e.button.windowID = desktop->GetWindow().Id();
            e.button.button   = button;
            e.button.state    = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks   = 1;
            e.button.x        = static_cast<int>(w.x);
            e.button.y        = static_cast<int>(w.y);
        }
        SDL_PushEvent(&e);
    }

    void PushKey(SDL_Scancode key, bool down) const {
        SDL_Event e{};
        e.type                = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID        = desktop->GetWindow().Id();
        e.key.state           = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        e.key.keysym.sym      = SDL_GetKeyFromScancode(key);
        SDL_PushEvent(&e);
    }

    void PushWindowEvent(std::uint8_t event) const {
        SDL_Event e{};
        e.type            = SDL_WINDOWEVENT;
        e.window.windowID = desktop->GetWindow().Id();
        e.window.event    = event;
        SDL_PushEvent(&e);
    }

    Engine                          engine;
    std::unique_ptr<DesktopBackend> desktop;
    Camera*                         camera = nullptr;
    int                             clicks = 0;
};

} // namespace vorrowdun::engine::testing
