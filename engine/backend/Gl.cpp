/*
 * Defines the function pointers that the header declares, fills them through SDL, and calls OpenGL
 * through them to compile and link shader programs and to confine drawing to the letterboxed
 * screen. All the pointers start null, so LoadFunctions has to run with a context current and
 * return an empty string before BuildProgram or UseScreenArea is called. BuildProgram passes each
 * source through Compile and reports a failure of either stage by throwing with the driver's log.
 */
#include "engine/backend/Gl.h"

#include <SDL.h>
#include <stdexcept>
#include <vector>

namespace vorrowdun::engine::gl {

// The pointers live in namespace gl without the "gl" prefix, so gl::Viewport(...) in the backend
// is a call through a variable. Such a call before loading goes through a null pointer.
#define VD_GL_DEFINE(name, type) type name = nullptr;
VD_GL_FUNCTIONS(VD_GL_DEFINE)
#undef VD_GL_DEFINE

std::string LoadFunctions() {
// #fn joins the literal before it: Viewport is looked up as "glViewport" and cast to its PFN type.
// The return leaves LoadFunctions itself, so at the first missing name the entries before it are
// loaded and the ones after it are still untouched.
#define VD_GL_LOAD(fn, type)                                                                                 \
    fn = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #fn));                                            \
    if (!fn) return "gl" #fn;
    VD_GL_FUNCTIONS(VD_GL_LOAD)
#undef VD_GL_LOAD
    return {};
}

namespace {

// The caller owns the shader returned. On failure the shader is deleted here before the throw, so
// no handle is lost with the exception.
GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = CreateShader(kind);
    // The null length array tells OpenGL that the source ends at its '\0'.
    ShaderSource(shader, 1, &source, nullptr);
    CompileShader(shader);
    GLint ok = 0;
    GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra zero byte keeps log.data() a valid C string even when the driver reports a
        // length of 0 and writes no log.
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        GetShaderInfoLog(shader, length, nullptr, log.data());
        DeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

} // namespace

// The caller owns the program returned and deletes it. The attribute list itself must not be null,
// since its first entry is read even when there are no names.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, const char* const* attributes) {
    const GLuint vs      = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs      = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    const GLuint program = CreateProgram();
    AttachShader(program, vs);
    AttachShader(program, fs);
    // Bound locations take effect only at the next link, so this has to come before LinkProgram. A
    // list {"a", "b", nullptr} puts a at 0 and b at 1, the numbers the vertex array setup must
    // then use.
    for (GLuint i = 0; attributes[i]; ++i) BindAttribLocation(program, i, attributes[i]);
    LinkProgram(program);
    // A shader still attached is only marked for deletion and goes when the program does, so the
    // handles can be given up here whether or not the link succeeded.
    DeleteShader(vs);
    DeleteShader(fs);
    GLint ok = 0;
    GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
        GetProgramInfoLog(program, length, nullptr, log.data());
        DeleteProgram(program);
        throw std::runtime_error(std::string("shaders do not link: ") + log.data());
    }
    return program;
}

// The size is rounded to the nearest pixel, while the offsets are cut to whole pixels. In a
// framebuffer 1000 high, an area 900 high that starts 30 from the top gets y = 1000 - 30 - 900 =
// 70 from the bottom.
void UseScreenArea(const Letterbox& box, int pixelHeight) {
    const auto x = static_cast<GLint>(box.offset.x);
    const auto w = static_cast<GLsizei>(kScreenWidth * box.scale + 0.5f);
    const auto h = static_cast<GLsizei>(kScreenHeight * box.scale + 0.5f);
    // OpenGL counts rows from the bottom, the letterbox from the top.
    const auto y = static_cast<GLint>(static_cast<float>(pixelHeight) - box.offset.y) - h;
    // The viewport alone does not hold back Clear, which fills the whole framebuffer unless the
    // scissor test limits it. The test stays enabled afterwards, so code that draws into another
    // target has to turn it off or set its own rectangle, as IconAtlas::Build does.
    Viewport(x, y, w, h);
    Scissor(x, y, w, h);
    Enable(GL_SCISSOR_TEST);
}

} // namespace vorrowdun::engine::gl
