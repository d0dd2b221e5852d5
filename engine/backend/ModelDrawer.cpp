#include "engine/backend/ModelDrawer.h"

#include <cstddef>

namespace vorrowdun::engine {

namespace {

const char* const kVertex = R"(#version 330 core
uniform mat4 uViewProjection;
in vec3  aPosition;
in vec3  aNormal;
in vec2  aUv;
in vec4  aColor;
in float aGlow;
in vec4  aPlacement0;
in vec4  aPlacement1;
in vec4  aPlacement2;
in vec4  aPlacement3;
in vec4  aTint;
out vec3  vNormal;
out vec4  vColor;
out float vGlow;
void main() {
    mat4 placement = mat4(aPlacement0, aPlacement1, aPlacement2, aPlacement3);
    // Normals turn with the object and shrink against its scale.
    vNormal     = transpose(inverse(mat3(placement))) * aNormal;
    vColor      = aColor * aTint;
    vGlow       = aGlow;
    gl_Position = uViewProjection * placement * vec4(aPosition, 1.0);
}
)";

// A sun from above and a softer light from the sky: every channel is lit alike, so a colour
// keeps its hue in light and shade.
const char* const kFragment = R"(#version 330 core
uniform vec3 uLight;
in vec3  vNormal;
in vec4  vColor;
in float vGlow;
out vec4 outColor;
void main() {
    vec3  n     = normalize(vNormal);
    float sun   = max(dot(n, uLight), 0.0);
    float sky   = 0.5 + 0.5 * n.y;
    float light = 0.42 + 0.13 * sky + 0.45 * sun;
    outColor    = vec4(mix(vColor.rgb * light, vColor.rgb, vGlow), vColor.a);
}
)";

// Towards the light: above, a little to the left and on the game camera's side (its +z), so that
// what faces the camera is lit and the shade falls to the right.
constexpr Vector3 kLight{-0.35f, 0.8f, 0.5f};

} // namespace

ModelDrawer::ModelDrawer() {
    // Attribute i is bound to name i; the gaps keep the mesh library's and the copies' places.
    const char* const attributes[] = {"aPosition",   "aNormal",     "aUv",         "aColor",
                                      "aGlow",       "aPlacement0", "aPlacement1", "aPlacement2",
                                      "aPlacement3", "aTint",       nullptr};
    program_                       = gl::BuildProgram(kVertex, kFragment, attributes);
    viewProjectionAt_              = gl::GetUniformLocation(program_, "uViewProjection");
    const Vector3 light            = kLight.Normalized();
    gl::UseProgram(program_);
    gl::Uniform3f(gl::GetUniformLocation(program_, "uLight"), light.x, light.y, light.z);
    gl::UseProgram(0);
    gl::GenBuffers(1, &instanceBuffer_);
}

ModelDrawer::~ModelDrawer() {
    gl::DeleteBuffers(1, &instanceBuffer_);
    gl::DeleteProgram(program_);
}

void ModelDrawer::Begin(const Matrix4& viewProjection) {
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(viewProjectionAt_, 1, GL_FALSE, viewProjection.Data());
}

void ModelDrawer::Draw(const GpuMesh& mesh, const MeshInstance* instances, std::size_t count) {
    if (count == 0 || mesh.count == 0) return;
    gl::BindVertexArray(mesh.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each call: a copy still being drawn from keeps its own.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), instances,
                   GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (GLuint c = 0; c < 4; ++c) {
        gl::VertexAttribPointer(
            kPlacement + c, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(offsetof(MeshInstance, placement) + c * 4 * sizeof(float)));
        gl::VertexAttribDivisor(kPlacement + c, 1);
        gl::EnableVertexAttribArray(kPlacement + c);
    }
    gl::VertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshInstance, tint)));
    gl::VertexAttribDivisor(kTint, 1);
    gl::EnableVertexAttribArray(kTint);
    gl::DrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(count));
    gl::BindVertexArray(0);
    ++calls_;
    copies_ += count;
}

} // namespace vorrowdun::engine
