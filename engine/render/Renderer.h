// Drawing state of scene objects: renderers with their materials, mesh filters naming the
// mesh, trails, and cameras with their background, depth order, the layers they draw and the
// view volume that animation culling asks. The engine keeps it as state, with the list of the
// renderers enabled now; the desktop backend draws it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/ViewVolume.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorrowdun::engine {

// Draws its object's mesh with its material while enabled and active.
class Renderer : public Component {
public:
    // Its material; nullptr when it has none. A renderer that follows another draws with that
    // one's material, whatever it is at the time.
    [[nodiscard]] std::shared_ptr<Material> GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // A model's moving parts follow the material of the model's own renderer: a hit flash or
    // a tint that changes it shows on every part. Its own material is used again once `model`
    // is gone.
    void FollowMaterialOf(Renderer& model) { follows_ = Ref<Renderer>(&model); }

    // A cutout is never seen itself: it cuts its shape out of everything drawn by the same
    // camera after the cutouts (the light holes in the night overlay).
    [[nodiscard]] bool Cutout() const { return cutout_; }
    void               SetCutout(bool cutout) { cutout_ = cutout; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList;
    std::shared_ptr<Material> material_;
    Ref<Renderer>             follows_;
    bool                      cutout_    = false;
    int                       listIndex_ = -1; // its place in the render list while enabled
};

// The renderers enabled now in the current engine, kept as they are enabled and disabled (a
// destroyed one drops out by itself), so that drawing never walks the scene.
class RenderList {
public:
    // Every renderer enabled now, in no fixed order.
    [[nodiscard]] std::vector<Renderer*> Enabled();

private:
    friend class Renderer;
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

    std::vector<Ref<Renderer>> renderers_;
};

// The mesh its object's renderer draws, by name ("box", "sphere", "capsule", ...).
class MeshFilter : public Component {
public:
    explicit MeshFilter(std::string mesh = {}) : mesh_(std::move(mesh)) {}
    [[nodiscard]] const std::string& Mesh() const { return mesh_; }
    void                             SetMesh(std::string mesh) { mesh_ = std::move(mesh); }

private:
    std::string mesh_;
};

// A trail left behind the moving object, fading over `Time()` seconds.
class TrailRenderer : public Renderer {
public:
    [[nodiscard]] float Time() const { return time_; }
    void                SetTime(float seconds) { time_ = seconds; }
    // Forgets the trail drawn so far (a pooled projectile before its next flight).
    void                        Clear() { ++clears_; }
    [[nodiscard]] std::uint64_t Clears() const { return clears_; }

private:
    float         time_   = 0.5f;
    std::uint64_t clears_ = 0;
};

class Camera : public Component {
public:
    // What the camera does before it draws.
    enum class ClearMode {
        Background = 0, // fills the screen with its background colour
        DepthOnly  = 1, // draws over the cameras before it (an overlay)
    };

    [[nodiscard]] Color     Background() const { return background_; }
    void                    SetBackground(Color color) { background_ = color; }
    [[nodiscard]] ClearMode Clear() const { return clear_; }
    void                    SetClear(ClearMode mode) { clear_ = mode; }
    // Cameras draw in ascending depth; equal depths keep find order.
    [[nodiscard]] float Depth() const { return depth_; }
    void                SetDepth(float depth) { depth_ = depth; }
    // Bit n set: the camera draws objects on layer n.
    [[nodiscard]] std::uint32_t CullingMask() const { return cullingMask_; }
    void                        SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    [[nodiscard]] bool          DrawsLayer(int layer) const;
    // Whether the renderer is drawn by this camera: active, enabled and on a drawn layer.
    [[nodiscard]] bool Draws(const Renderer& renderer) const;

    [[nodiscard]] float FieldOfView() const { return fieldOfView_; }
    void                SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // The camera's frustum where it stands now (at the view volume's clip planes).
    [[nodiscard]] ViewVolume View() const;
    [[nodiscard]] bool       Sees(Vector3 worldPoint) const { return View().Contains(worldPoint); }

    // The first active, enabled camera on an object tagged "MainCamera"; nullptr when none.
    [[nodiscard]] static Camera* Main();
    // Every active, enabled camera in drawing order.
    [[nodiscard]] static std::vector<Camera*> InDrawOrder();

private:
    Color         background_  = Color::Black();
    ClearMode     clear_       = ClearMode::Background;
    float         depth_       = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    float         fieldOfView_ = 60.0f;
};

} // namespace vorrowdun::engine
