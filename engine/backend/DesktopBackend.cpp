#include "engine/backend/DesktopBackend.h"

#include "engine/audio/Speaker.h"
#include "engine/backend/Gl.h"
#include "engine/backend/ToneMixer.h"
#include "engine/core/Engine.h"

namespace vorrowdun::engine {

DesktopBackend::DesktopBackend(const WindowSettings& settings) : window_(settings), events_(window_) {
    AudioSystem& audio = GetService<AudioSystem>();
    if (!dynamic_cast<ToneMixer*>(&audio.Mixer())) audio.SetBackend(std::make_unique<ToneMixer>());
}

DesktopBackend::~DesktopBackend() = default;

void DesktopBackend::Draw() {
    const int pixelHeight = window_.PixelHeight();
    // The bars around the logical screen stay black.
    gl::Viewport(0, 0, window_.PixelWidth(), pixelHeight);
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const Letterbox box = window_.PixelBox();
    world_.Draw(box, pixelHeight);
    ui_.Draw(box, pixelHeight);
}

} // namespace vorrowdun::engine
