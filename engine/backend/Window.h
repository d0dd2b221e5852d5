// The desktop window: an SDL window with an OpenGL 3.3 core context, showing the logical
// 1920 x 1080 screen letterboxed into whatever size the player gives it.
#pragma once

#include "engine/ui/Screen.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Window;

namespace vorrowdun::engine {

// The window or its context cannot be made; NoDisplay when there is nothing to show one on.
class BackendError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class NoDisplay : public BackendError {
public:
    using BackendError::BackendError;
};

// Pixels read back from the window: rows top to bottom, 8-bit RGBA.
struct Picture {
    int                       width  = 0;
    int                       height = 0;
    std::vector<std::uint8_t> rgba;

    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
    };
    // x from the left, y from the top; std::out_of_range outside.
    [[nodiscard]] Pixel At(int x, int y) const;
};

struct WindowSettings {
    std::string title  = "Vorrowdun";
    int         width  = 1920;
    int         height = 1080;
};

class Window {
public:
    // Opens the window and makes its context current. Throws NoDisplay when no display can be
    // reached (the offscreen and dummy video drivers do not count), BackendError otherwise.
    explicit Window(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&)            = delete;
    Window& operator=(const Window&) = delete;

    // Why no window could be opened here, or none when a display is there to try.
    [[nodiscard]] static std::optional<std::string> DisplayMissing();

    // Size in window units (where the pointer is reported) and in drawn pixels.
    [[nodiscard]] int WidthUnits() const;
    [[nodiscard]] int HeightUnits() const;
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;
    // The logical screen's place in window units (pointer events) and in pixels (drawing).
    [[nodiscard]] Letterbox PointerBox() const { return Letterbox::Fit(WidthUnits(), HeightUnits()); }
    [[nodiscard]] Letterbox PixelBox() const { return Letterbox::Fit(PixelWidth(), PixelHeight()); }

    void Resize(int width, int height);
    void SetFullScreen(bool on);

    // Shows what was drawn since the last call.
    void Present();
    // What the back buffer holds now (call before Present for the frame just drawn).
    [[nodiscard]] Picture ReadPixels() const;

    [[nodiscard]] SDL_Window*   Handle() const { return window_; }
    [[nodiscard]] std::uint32_t Id() const;

private:
    SDL_Window* window_  = nullptr;
    void*       context_ = nullptr;
};

} // namespace vorrowdun::engine
