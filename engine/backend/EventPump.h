// The window's events into the engine: keys, the mouse and touches into the input feed (the
// interface dispatches them as pointer events at its step of the frame), closing into the
// end of the game, and focus and minimising into the platform's pause events (delivered at the
// next frame's platform queue). A held left mouse button is a touch too, so everything a
// finger does works with the mouse.
#pragma once

#include "engine/backend/Window.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <map>
#include <optional>

union SDL_Event;

namespace vorrowdun::engine {

class EventPump {
public:
    explicit EventPump(const Window& window) : window_(window) {}

    // Takes every waiting event; call between frames, with the engine current.
    void Poll();

    // The key a physical key stands for; none for keys the game does not read.
    [[nodiscard]] static std::optional<KeyCode> KeyOf(int sdlScancode);

    // Minimised or out of focus: the game is told it went to the background.
    [[nodiscard]] bool Paused() const { return paused_; }

private:
    void Handle(const SDL_Event& e);
    void WindowEvent(std::uint8_t event);
    void SetPaused();
    // Fingers and the held left button get the lowest free touch id.
    int  TakeTouchId(std::int64_t finger);
    void ReleaseAll();

    [[nodiscard]] Vector2 FromWindow(float x, float y) const;

    const Window&               window_;
    std::map<std::int64_t, int> touches_; // SDL finger (or the mouse) -> touch id
    bool                        focused_   = true;
    bool                        minimised_ = false;
    bool                        paused_    = false;
    bool                        leftHeld_  = false;
    bool                        buttonHeld_[kMouseButtons]{};
};

} // namespace vorrowdun::engine
