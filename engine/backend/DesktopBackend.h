// The desktop backend of the current engine, whatever its scenes hold: the window and its
// events, and the drawing of the world and the interface. When it opens it makes the meshes of
// every model of the manifest and renders the icon atlas; the program polls the events before
// each frame, then draws and presents what the frame left. (Its sounds go to the ToneMixer,
// which the program gives the engine's audio.)
#pragma once

#include "engine/backend/EventPump.h"
#include "engine/backend/IconAtlas.h"
#include "engine/backend/MeshLibrary.h"
#include "engine/backend/ModelDrawer.h"
#include "engine/backend/UiDrawer.h"
#include "engine/backend/Window.h"
#include "engine/backend/WorldDrawer.h"
#include "engine/platform/AppServices.h"

#include <memory>
#include <optional>

namespace vorrowdun::engine {

class DesktopBackend {
public:
    // Opens the window (NoDisplay, BackendError as Window does).
    explicit DesktopBackend(const WindowSettings& settings = {});
    ~DesktopBackend();
    DesktopBackend(const DesktopBackend&)            = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // The window's events into the engine; before the frame's Tick.
    void PollEvents() { events_.Poll(); }
    // Gives the window the screen mode the game asked for last (once per request), then draws
    // the world and the interface as the engine holds them now.
    void Draw();
    // What Draw drew, as the window will show it; before Present.
    [[nodiscard]] Picture Capture() const { return window_.ReadPixels(); }
    void                  Present() { window_.Present(); }

    [[nodiscard]] Window&            GetWindow() { return window_; }
    [[nodiscard]] const EventPump&   Events() const { return events_; }
    [[nodiscard]] const WorldDrawer& World() const { return world_; }
    [[nodiscard]] const IconAtlas&   Icons() const { return icons_; }
    [[nodiscard]] const MeshLibrary& Meshes() const { return meshes_; }

private:
    void ApplyScreenRequest();
    // The meshes and icons of the manifest the current engine uses, made when it changes.
    void PrepareModels();

    std::optional<ScreenMode> applied_;
    Window                    window_;
    EventPump                 events_;
    MeshLibrary               meshes_;
    ModelDrawer               models_;
    IconAtlas                 icons_;
    WorldDrawer               world_;
    UiDrawer                  ui_;
};

} // namespace vorrowdun::engine
