/*
 * Translates SDL events into engine input, one at a time until the queue is empty. Mouse and
 * finger positions are first mapped to logical coordinates; the held left button sits in the same
 * touch map as the fingers, under a key of its own. Window events maintain the focus and minimised
 * flags, from which a single pause state is derived and posted only when it changes. Losing focus
 * also cancels the touches and releases the held buttons.
 */
#include "engine/backend/EventPump.h"

#include "engine/core/Engine.h"
#include "engine/platform/AppServices.h"

#include <SDL.h>
#include <array>

namespace vorrowdun::engine {

namespace {

// The finger key of the left mouse button among the SDL fingers (which are never negative).
constexpr std::int64_t kMouseFinger = -1;

struct KeyRow {
    SDL_Scancode scancode;
    KeyCode      key;
};

// By position on the keyboard, so W/A/S/D sit in the same place on every layout.
// clang-format off
constexpr std::array<KeyRow, kKeyCount> kKeys{{
    {SDL_SCANCODE_ESCAPE,    KeyCode::Escape},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
    {SDL_SCANCODE_SPACE,     KeyCode::Space},
    {SDL_SCANCODE_R,         KeyCode::R},
    {SDL_SCANCODE_W,         KeyCode::W},
    {SDL_SCANCODE_A,         KeyCode::A},
    {SDL_SCANCODE_S,         KeyCode::S},
    {SDL_SCANCODE_D,         KeyCode::D},
    {SDL_SCANCODE_UP,        KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN,      KeyCode::DownArrow},
    {SDL_SCANCODE_LEFT,      KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT,     KeyCode::RightArrow},
}};
// clang-format on

std::optional<int> ButtonIndex(std::uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<KeyCode> EventPump::KeyOf(int sdlScancode) {
    for (const KeyRow& row : kKeys)
        if (row.scancode == sdlScancode) return row.key;
    return std::nullopt;
}

void EventPump::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

Vector2 EventPump::FromWindow(float x, float y) const {
    return window_.PointerBox().ToLogical({x, y});
}

// Counts up from 0 past the ids in use, so an id is free again once its finger lifts. With ids 0
// and 2 held, the next finger gets 1.
int EventPump::TakeTouchId(std::int64_t finger) {
    const auto used = [this](int id) {
        for (const auto& [key, taken] : touches_)
            if (taken == id) return true;
        return false;
    };
    int id = 0;
    while (used(id)) ++id;
    touches_[finger] = id;
    return id;
}

void EventPump::Handle(const SDL_Event& e) {
    InputFeed& feed = GetService<InputFeed>();
    switch (e.type) {
    case SDL_QUIT:
        Engine::Current().RequestQuit();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.windowID == window_.Id()) WindowEvent(e.window.event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key sends repeated key-down events; they are dropped so that the feed sees one
        // press.
        if (e.key.repeat) break;
        if (const auto key = KeyOf(e.key.keysym.scancode)) feed.SetKey(*key, e.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // the finger events carry it
        const Vector2 p = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        feed.SetMouse(p);
        // leftHeld_ is true only while kMouseFinger is in the map, so at() finds its entry here.
        if (leftHeld_) feed.TouchMove(touches_.at(kMouseFinger), p);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const auto button = ButtonIndex(e.button.button);
        if (!button) break;
        const bool    down = e.type == SDL_MOUSEBUTTONDOWN;
        const Vector2 p    = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Drops a release whose press ReleaseAll has already ended; its touch is gone from the
        // map, and at() below would throw.
        if (buttonHeld_[*button] == down) break;
        buttonHeld_[*button] = down;
        feed.SetMouse(p);
        feed.SetMouseButton(*button, down);
        if (*button != 0) break;
        leftHeld_ = down;
        if (down) {
            feed.TouchDown(TakeTouchId(kMouseFinger), p);
        } else {
            feed.TouchUp(touches_.at(kMouseFinger), p);
            touches_.erase(kMouseFinger);
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // units first: 0.5 in a window 800 units wide becomes 400.
        const Vector2 p  = FromWindow(e.tfinger.x * static_cast<float>(window_.WidthUnits()),
                                      e.tfinger.y * static_cast<float>(window_.HeightUnits()));
        // A finger cancelled by a loss of focus is no longer in the map, so its later moves and
        // its lift are ignored.
        const auto    it = touches_.find(e.tfinger.fingerId);
        if (e.type == SDL_FINGERDOWN) {
            if (it == touches_.end()) feed.TouchDown(TakeTouchId(e.tfinger.fingerId), p);
        } else if (it != touches_.end()) {
            if (e.type == SDL_FINGERMOTION) {
                feed.TouchMove(it->second, p);
            } else {
                feed.TouchUp(it->second, p);
                touches_.erase(it);
            }
        }
        break;
    }
    default:
        break;
    }
}

void EventPump::WindowEvent(std::uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        // The keys come back up by themselves; a pointer held while the window went away would
        // otherwise stay down for good.
        ReleaseAll();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        break;
    case SDL_WINDOWEVENT_CLOSE:
        Engine::Current().RequestQuit();
        break;
    default:
        // Other window events change neither flag, so the pause state need not be worked out
        // again.
        return;
    }
    SetPaused();
}

void EventPump::SetPaused() {
    // Either cause pauses, and both must end before the game resumes: a window restored but not
    // yet focused stays paused. Losing focus and then being minimised posts one pause, not two.
    const bool paused = minimised_ || !focused_;
    if (paused == paused_) return;
    paused_ = paused;
    PostApplicationPause(paused);
}

void EventPump::ReleaseAll() {
    InputFeed& feed = GetService<InputFeed>();
    for (const auto& [finger, id] : touches_) feed.TouchCancel(id);
    touches_.clear();
    leftHeld_ = false;
    // The left button is held in two places: its touch was cancelled above, and its button state
    // is released here.
    for (int b = 0; b < kMouseButtons; ++b) {
        if (buttonHeld_[b]) feed.SetMouseButton(b, false);
        buttonHeld_[b] = false;
    }
}

} // namespace vorrowdun::engine
