/*
 * Decodes, encodes and measures PNG files, reporting a bad file as an empty result or false.
 * Decoding and encoding each drive their own libpng image record and free it before returning.
 * Measuring bypasses libpng and looks at the first bytes alone, so a size it returns does not
 * prove that the file decodes.
 */
#include "sdl/PngFile.hpp"

#include <png.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine::sdl {

std::optional<PixelImage> readPng(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Set between the two read calls: the first fills in the file's own format, and the second
    // converts to the one found here.
    image.format = PNG_FORMAT_RGBA;
    // At 32767 a side the RGBA buffer takes 4294705156 bytes, which still fits in 32 bits.
    if (image.width == 0 || image.height == 0 || image.width > 0x7FFF || image.height > 0x7FFF) {
        png_image_free(&image);
        return std::nullopt;
    }
    PixelImage out(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means packed rows; no background is needed because the output keeps its
    // alpha.
    const bool read = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    if (!read) return std::nullopt;
    return out;
}

bool writePng(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height,
              std::ptrdiff_t rowBytes, PngPixels order) {
    // Checked before the casts to unsigned, where a width of -1 would become 4294967295.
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
    // With an error code, a failed rename is reported in ec instead of thrown, so the partial file
    // can still be removed below.
    if (written) std::filesystem::rename(partial, file, ec);
    if (!written || ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

// A PNG starts with its 8-byte signature and then the IHDR chunk: length, "IHDR", width and
// height as big-endian 32-bit numbers.
std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& file) {
    // 8 signature bytes, then 4 each for length, type, width and height; a shorter file fails the
    // read.
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (std::memcmp(head.data(), kSignature, 8) != 0 || std::memcmp(head.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Each byte is widened before its shift; 00 00 04 70 reads as 1136.
    const auto number = [&head](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t width = number(16), height = number(20);
    // PNG allows up to 2^31 - 1 a side; anything larger is no PNG.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine::sdl
