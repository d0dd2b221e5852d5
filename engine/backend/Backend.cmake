# The desktop backend's libraries, found through pkg-config: SDL2 for the window, input and
# audio, OpenGL for drawing, FreeType and HarfBuzz for text, libpng and zlib for screenshots.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VD_DESKTOP_LIBS REQUIRED IMPORTED_TARGET sdl2 gl freetype2 harfbuzz libpng zlib)
target_link_libraries(vd_backend PUBLIC PkgConfig::VD_DESKTOP_LIBS)
