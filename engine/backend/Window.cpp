/*
 * Opens an SDL window with an OpenGL context, reports its sizes, shows frames and reads them back.
 * The constructor goes from display check to video system, window, context and OpenGL functions,
 * undoing the earlier steps by hand when one fails, and the destructor undoes them in reverse. The
 * window's size in units and its size in pixels are asked of SDL at every call, so they follow a
 * resize without stored state.
 */
#include "engine/backend/Window.h"

#include "engine/backend/Gl.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

namespace vorrowdun::engine {

namespace {

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// Video drivers that draw into memory only: a window there is no window.
bool Headless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

} // namespace

Picture::Pixel Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("picture: pixel " + std::to_string(x) + "," + std::to_string(y) +
                                " is outside " + std::to_string(width) + " x " + std::to_string(height));
    // Widened before multiplying, so a large picture cannot overflow int. In a picture 10 wide,
    // pixel (3, 2) starts at byte 92.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::optional<std::string> Window::DisplayMissing() {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
        return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return std::nullopt;
}

// A constructor that throws gets no destructor call, so each failure below must release what was
// already made.
Window::Window(const WindowSettings& settings) {
    // Asked before SDL starts, when there is nothing to undo yet.
    if (auto missing = DisplayMissing()) throw NoDisplay(*missing);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw NoDisplay(std::string("no display: ") + SDL_GetError());
    // SDL can start successfully on a driver that shows nothing, so success alone does not prove a
    // display.
    if (Headless(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw NoDisplay("no display (only an offscreen video driver)");
    }
    // SDL reads these when it makes the window and the context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // Copied before the cleanup, whose own SDL calls could replace the message.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw BackendError("cannot open a window: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    std::string error;
    if (!context_) {
        error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    } else if (std::string missing = gl::LoadFunctions(); !missing.empty()) {
        error = "the OpenGL driver lacks " + missing;
    }
    if (!error.empty()) {
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw BackendError(error);
    }
    // Present then waits for the screen's refresh. The result is not checked: a driver that
    // refuses leaves the window usable without the wait.
    SDL_GL_SetSwapInterval(1);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::WidthUnits() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::HeightUnits() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

// Larger than the size in window units on a high-density display, where one unit covers several
// pixels.
int Window::PixelWidth() const {
    int w = 0;
    SDL_GL_GetDrawableSize(window_, &w, nullptr);
    return w;
}

int Window::PixelHeight() const {
    int h = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &h);
    return h;
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Window::SetFullScreen(bool on) {
    // This mode covers the desktop at its present resolution instead of switching the display's
    // mode; 0 goes back to a window.
    SDL_SetWindowFullscreen(window_, on ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

// Reads the whole back buffer, then turns it over in place, because Picture counts rows from the
// top.
Picture Window::ReadPixels() const {
    Picture p;
    p.width  = PixelWidth();
    p.height = PixelHeight();
    p.rgba.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer's contents are undefined once it has been swapped, hence the call before
    // Present.
    gl::ReadBuffer(GL_BACK);
    gl::ReadPixels(0, 0, p.width, p.height, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
    // OpenGL counts rows from the bottom.
    const std::size_t         row = static_cast<std::size_t>(p.width) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from both ends inwards: of 5 rows, 0 changes with 4 and 1 with 3, while the
    // middle one stays.
    for (int y = 0; y < p.height / 2; ++y) {
        std::uint8_t* a = p.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = p.rgba.data() + static_cast<std::size_t>(p.height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return p;
}

std::uint32_t Window::Id() const {
    return SDL_GetWindowID(window_);
}

} // namespace vorrowdun::engine
