// The desktop backend of the current engine, whatever its scenes hold: the window and its
// events, the drawing of the world and the interface, and the tone mixer as the engine's audio.
// The program polls the events before each frame, then draws and presents what the frame left.
#pragma once

#include "engine/backend/EventPump.h"
#include "engine/backend/UiDrawer.h"
#include "engine/backend/Window.h"
#include "engine/backend/WorldDrawer.h"

#include <memory>

namespace vorrowdun::engine {

class DesktopBackend {
public:
    // Opens the window (NoDisplay, BackendError as Window does) and gives the current engine
    // the tone mixer, before anything plays.
    explicit DesktopBackend(const WindowSettings& settings = {});
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&)            = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // The window's events into the engine; before the frame's Tick.
    void PollEvents() { events_.Poll(); }
    // Draws the world and the interface as the engine holds them now.
    void Draw();
    // What Draw drew, as the window will show it; before Present.
    [[nodiscard]] Picture Capture() const { return window_.ReadPixels(); }
    void                  Present() { window_.Present(); }

    [[nodiscard]] Window&          GetWindow() { return window_; }
    [[nodiscard]] const EventPump& Events() const { return events_; }

private:
    Window      window_;
    EventPump   events_;
    WorldDrawer world_;
    UiDrawer    ui_;
};

} // namespace vorrowdun::engine
