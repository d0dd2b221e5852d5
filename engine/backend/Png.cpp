/*
 * Converts pictures to PNG files and back with libpng's simplified interface. Writing encodes the
 * whole file in memory before touching the disk and reports trouble as text, while reading throws.
 */
#include "engine/backend/Png.h"

#include "engine/storage/FileSystem.h"

#include <png.h>
#include <stdexcept>
#include <vector>

namespace vorrowdun::engine {

// The rgba data must hold width * height * 4 bytes, because the encoder takes the number of pixels
// to read from the sizes alone.
std::string WritePng(const std::filesystem::path& file, const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return "the picture is empty";
    // Screenshots are opaque: the alpha the window holds is left out.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.rgba.size() / 4 * 3);
    // Two pixels, 8 bytes, become 6. The bound skips an incomplete pixel at the end.
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
        rgb.insert(rgb.end(), {picture.rgba[i], picture.rgba[i + 1], picture.rgba[i + 2]});

    png_image image{};
    image.version         = PNG_IMAGE_VERSION;
    image.width           = static_cast<png_uint_32>(picture.width);
    image.height          = static_cast<png_uint_32>(picture.height);
    image.format          = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no buffer given, this call only works out the size needed. The second call encodes into
    // a buffer of that size and sets size to the bytes written, to which the text is then cut.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
        return std::string("cannot encode the picture: ") + image.message;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
        return std::string("cannot encode the picture: ") + image.message;
    bytes.resize(size);

    FileSystem       files;
    const FileResult written = files.Replace(file, bytes);
    return written ? std::string() : written.error;
}

Picture ReadPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        throw std::runtime_error("cannot read " + file.string() + ": " + image.message);
    // Set between the two read calls: libpng then converts the file's pixels to four bytes each,
    // and PNG_IMAGE_SIZE, which depends on the format, gives the matching buffer size.
    image.format = PNG_FORMAT_RGBA;
    Picture p;
    p.width  = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot read " + file.string() + ": " + why);
    }
    return p;
}

} // namespace vorrowdun::engine
