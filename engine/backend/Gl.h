// The OpenGL 3.3 core functions the desktop backend draws with, loaded through SDL once a
// context exists, and small helpers for shaders and buffers.
#pragma once

#include "engine/ui/Screen.h"

#include <GL/glcorearb.h>
#include <string>

namespace vorrowdun::engine::gl {

// Every function the backend calls, as X(name, PFN type).
#define VD_GL_FUNCTIONS(X)                                                                                   \
    X(Viewport, PFNGLVIEWPORTPROC)                                                                           \
    X(Scissor, PFNGLSCISSORPROC)                                                                             \
    X(Enable, PFNGLENABLEPROC)                                                                               \
    X(Disable, PFNGLDISABLEPROC)                                                                             \
    X(ClearColor, PFNGLCLEARCOLORPROC)                                                                       \
    X(ClearDepth, PFNGLCLEARDEPTHPROC)                                                                       \
    X(ClearStencil, PFNGLCLEARSTENCILPROC)                                                                   \
    X(Clear, PFNGLCLEARPROC)                                                                                 \
    X(StencilFunc, PFNGLSTENCILFUNCPROC)                                                                     \
    X(StencilOp, PFNGLSTENCILOPPROC)                                                                         \
    X(StencilMask, PFNGLSTENCILMASKPROC)                                                                     \
    X(ColorMask, PFNGLCOLORMASKPROC)                                                                         \
    X(DepthMask, PFNGLDEPTHMASKPROC)                                                                         \
    X(DepthFunc, PFNGLDEPTHFUNCPROC)                                                                         \
    X(BlendFunc, PFNGLBLENDFUNCPROC)                                                                         \
    X(GenVertexArrays, PFNGLGENVERTEXARRAYSPROC)                                                             \
    X(BindVertexArray, PFNGLBINDVERTEXARRAYPROC)                                                             \
    X(DeleteVertexArrays, PFNGLDELETEVERTEXARRAYSPROC)                                                       \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                                                                       \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                                                                       \
    X(BufferData, PFNGLBUFFERDATAPROC)                                                                       \
    X(BufferSubData, PFNGLBUFFERSUBDATAPROC)                                                                 \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                                                                 \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)                                                     \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)                                             \
    X(CreateShader, PFNGLCREATESHADERPROC)                                                                   \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                                                                   \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                                                                 \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                                                                     \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                                                           \
    X(DeleteShader, PFNGLDELETESHADERPROC)                                                                   \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                                                                 \
    X(AttachShader, PFNGLATTACHSHADERPROC)                                                                   \
    X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)                                                       \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                                                                     \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                                                                   \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                                                         \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                                                                 \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                                                                       \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)                                                       \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                                                           \
    X(Uniform4f, PFNGLUNIFORM4FPROC)                                                                         \
    X(Uniform3f, PFNGLUNIFORM3FPROC)                                                                         \
    X(Uniform2f, PFNGLUNIFORM2FPROC)                                                                         \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                                                                         \
    X(DrawArrays, PFNGLDRAWARRAYSPROC)                                                                       \
    X(DrawElements, PFNGLDRAWELEMENTSPROC)                                                                   \
    X(DrawElementsInstanced, PFNGLDRAWELEMENTSINSTANCEDPROC)                                                 \
    X(VertexAttribDivisor, PFNGLVERTEXATTRIBDIVISORPROC)                                                     \
    X(CullFace, PFNGLCULLFACEPROC)                                                                           \
    X(FrontFace, PFNGLFRONTFACEPROC)                                                                         \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                                                             \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                                                             \
    X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)                                                   \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)                                               \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)                                                       \
    X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                                                           \
    X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                                                           \
    X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)                                                     \
    X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)                                             \
    X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)                                                     \
    X(GenerateMipmap, PFNGLGENERATEMIPMAPPROC)                                                               \
    X(Finish, PFNGLFINISHPROC)                                                                               \
    X(GetTexImage, PFNGLGETTEXIMAGEPROC)                                                                     \
    X(GenTextures, PFNGLGENTEXTURESPROC)                                                                     \
    X(BindTexture, PFNGLBINDTEXTUREPROC)                                                                     \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                                                                 \
    X(TexImage2D, PFNGLTEXIMAGE2DPROC)                                                                       \
    X(TexParameteri, PFNGLTEXPARAMETERIPROC)                                                                 \
    X(DeleteTextures, PFNGLDELETETEXTURESPROC)                                                               \
    X(PixelStorei, PFNGLPIXELSTOREIPROC)                                                                     \
    X(ReadBuffer, PFNGLREADBUFFERPROC)                                                                       \
    X(ReadPixels, PFNGLREADPIXELSPROC)

// extern makes each entry a declaration only, so any number of sources can include this header
// while Gl.cpp holds the one definition of each pointer. Both sides expand the same list, so a
// pointer cannot be declared here and forgotten there.
#define VD_GL_DECLARE(name, type) extern type name;
// To use another OpenGL function, add one X line to the list: this declares it, and Gl.cpp then
// defines and loads it. Write the name without its prefix, because the loader puts "gl" in front;
// an entry glViewport would be looked up as "glglViewport" and not be found. The PFN type has to
// belong to that very function, since the loader casts to it and the compiler cannot notice a
// mismatch. Every entry is required: one that the context lacks makes LoadFunctions report
// failure, and the list's order decides which missing name is reported.
VD_GL_FUNCTIONS(VD_GL_DECLARE)
#undef VD_GL_DECLARE

// Loads every function of the list from the current context; the first one missing is named
// in the error (empty when all were found).
[[nodiscard]] std::string LoadFunctions();

// A linked program from vertex and fragment source, attribute i bound to attributes[i]
// (nullptr ends the list). Throws std::runtime_error with the compiler's log.
[[nodiscard]] GLuint BuildProgram(const char* vertexSource, const char* fragmentSource,
                                  const char* const* attributes);

// Draws into the letterboxed logical screen `box` of a framebuffer `pixelHeight` pixels high
// only: the viewport and the scissor test on it.
void UseScreenArea(const Letterbox& box, int pixelHeight);

} // namespace vorrowdun::engine::gl
