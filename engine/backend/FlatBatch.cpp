/*
 * Gathers coloured triangles in a list on the CPU and sends the whole list to OpenGL in one draw
 * call. One shader serves plain colour, coverage masks and pictures: a negative u picks plain
 * colour, and a uniform set for each draw picks between the two ways of reading the texture. The
 * constructor builds the program and records the vertex layout; Draw uploads, draws and empties
 * the list.
 */
#include "engine/backend/FlatBatch.h"

#include <cstddef>

namespace vorrowdun::engine {

namespace {

const char* const kVertex = R"(#version 330 core
uniform mat4 uTransform;
in vec3 aPosition;
in vec4 aColor;
in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor      = aColor;
    vUv         = aUv;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// The test runs on the interpolated u, so the three corners of a triangle must agree: mixing -1
// and 0.5 would change the mode part-way across it.
const char* const kFragment = R"(#version 330 core
uniform sampler2D uAtlas;
uniform int uPicture;
in vec4 vColor;
in vec2 vUv;
out vec4 outColor;
void main() {
    if (vUv.x < 0.0) {
        outColor = vColor;
    } else if (uPicture != 0) {
        outColor = vColor * texture(uAtlas, vUv);
    } else {
        outColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
    }
}
)";

} // namespace

FlatBatch::FlatBatch() {
    // Listed in the order of locations 0, 1 and 2, which the pointers below describe.
    const char* const attributes[] = {"aPosition", "aColor", "aUv", nullptr};
    program_                       = gl::BuildProgram(kVertex, kFragment, attributes);
    transformAt_                   = gl::GetUniformLocation(program_, "uTransform");
    atlasAt_                       = gl::GetUniformLocation(program_, "uAtlas");
    pictureAt_                     = gl::GetUniformLocation(program_, "uPicture");
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::BindVertexArray(vao_);
    // Each attribute pointer refers to the buffer bound when it is set, so the buffer is bound
    // first.
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(FlatVertex));
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    gl::VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(FlatVertex, color)));
    gl::VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
    for (GLuint i = 0; i < 3; ++i) gl::EnableVertexAttribArray(i);
    gl::BindVertexArray(0);
}

// The context must still be current, since these are GL calls.
FlatBatch::~FlatBatch() {
    gl::DeleteBuffers(1, &vbo_);
    gl::DeleteVertexArrays(1, &vao_);
    gl::DeleteProgram(program_);
}

void FlatBatch::Triangle(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c) {
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
}

void FlatBatch::Quad(const FlatVertex& a, const FlatVertex& b, const FlatVertex& c, const FlatVertex& d) {
    // Split along the diagonal from a to c; corners given out of order would fold the quad over
    // itself.
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void FlatBatch::Draw(const Matrix4& transform, GLuint atlas, Texture kind) {
    if (vertices_.empty()) return;
    gl::UseProgram(program_);
    gl::UniformMatrix4fv(transformAt_, 1, GL_FALSE, transform.Data());
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, atlas);
    // The sampler takes the number of the texture unit, not the texture's name.
    gl::Uniform1i(atlasAt_, 0);
    gl::Uniform1i(pictureAt_, kind == Texture::Picture ? 1 : 0);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage on each draw lets the batch change length and spares the driver waiting for an
    // earlier draw that still reads the old data.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(FlatVertex)),
                   vertices_.data(), GL_STREAM_DRAW);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    gl::BindVertexArray(0);
    vertices_.clear();
}

} // namespace vorrowdun::engine
