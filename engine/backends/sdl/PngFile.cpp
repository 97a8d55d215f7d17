#include "sdl/PngFile.hpp"

#include <png.h>

#include <system_error>

namespace engine::sdl {

bool writePng(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height,
              std::ptrdiff_t rowBytes, PngPixels order) {
    if (!pixels || width <= 0 || height <= 0) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = order == PngPixels::rgba ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
    std::filesystem::path partial = file;
    partial += ".partial";
    const bool written =
        png_image_write_to_file(&image, partial.c_str(), 0, pixels, static_cast<png_int_32>(rowBytes), nullptr) != 0;
    png_image_free(&image);
    std::error_code ec;
    if (written) std::filesystem::rename(partial, file, ec);
    if (!written || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace engine::sdl
