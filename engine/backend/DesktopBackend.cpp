/*
 * Brings one frame of desktop output together: Draw applies a newly requested screen mode,
 * refreshes models and icons, clears the window, then paints the world with the interface over it.
 * Both drawers get the same letterbox, read after any mode change.
 */
#include "engine/backend/DesktopBackend.h"

#include "engine/backend/Gl.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/Resources.h"

namespace vorrowdun::engine {

DesktopBackend::DesktopBackend(const WindowSettings& settings)
    : window_(settings), events_(window_), world_(meshes_, models_), ui_(icons_) {
    PrepareModels();
}

void DesktopBackend::PrepareModels() {
    // Without a current engine there is no manifest to read; Draw calls this again each frame.
    if (!Engine::HasCurrent()) return;
    const Manifest& manifest = GetService<Resources>().Current();
    meshes_.Prepare(manifest);
    icons_.Build(manifest, meshes_, models_);
}

// Members go in reverse order of declaration, so the drawers and meshes are destroyed while the
// window still exists.
DesktopBackend::~DesktopBackend() = default;

void DesktopBackend::ApplyScreenRequest() {
    const std::optional<ScreenMode> asked = GetService<Platform>().App().RequestedScreen();
    if (!asked || asked == applied_) return;
    applied_ = asked;
    window_.SetFullScreen(asked->fullScreen);
    if (!asked->fullScreen && asked->width > 0 && asked->height > 0)
        window_.Resize(asked->width, asked->height);
}

void DesktopBackend::Draw() {
    ApplyScreenRequest();
    PrepareModels();
    const int pixelHeight = window_.PixelHeight();
    // The bars around the logical screen stay black.
    gl::Viewport(0, 0, window_.PixelWidth(), pixelHeight);
    // glClear obeys the scissor box, so one still enabled would leave parts of the bars uncleared.
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const Letterbox box = window_.PixelBox();
    world_.Draw(box, pixelHeight);
    ui_.Draw(box, pixelHeight);
}

} // namespace vorrowdun::engine
