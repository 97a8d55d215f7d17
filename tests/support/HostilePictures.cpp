/*
 * Encodes test pictures with libpng and libjpeg while holding one row of samples, which is handed
 * to the encoder again for each line. writeGreyPng() has the PNG steps once, and its `sink`
 * chooses where the bytes go: a file for writeHugePng(), a string for hugePngBytes().
 * writeCmykJpeg() sets libjpeg up by itself, in the order that library asks for.
 */
#include "support/HostilePictures.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace test {

namespace {

// Writes a width x height PNG of one opaque grey through `sink`, row by row from a single row.
template <class Sink>
bool writeGreyPng(Sink&& sink, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const std::vector<png_byte> row(static_cast<std::size_t>(width), 0x80);
    bool ok = png && info;
    // libpng reports an error by jumping back to this setjmp with a nonzero value, which leads to
    // the else branch. `row` is built before it so that no jump skips its destruction.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        sink(png);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) png_write_row(png, row.data());
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    // Runs on success and failure alike; either pointer may still be null here.
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace

bool writeHugePng(const std::filesystem::path& file, int width, int height) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    const bool ok = writeGreyPng([out](png_structp png) { png_init_io(png, out); }, width, height);
    // fclose stands first so the file is closed even when encoding failed; its own result catches
    // bytes lost in the last flush.
    return std::fclose(out) == 0 && ok;
}

// Made in memory: test processes running side by side must not share a scratch file.
std::string hugePngBytes(int width, int height) {
    std::string bytes;
    const auto append = [](png_structp png, png_bytep data, png_size_t length) {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    };
    const bool ok = writeGreyPng(
        [&](png_structp png) { png_set_write_fn(png, &bytes, append, nullptr); }, width, height);
    return ok ? bytes : std::string();
}

bool writeCmykJpeg(const std::filesystem::path& file, int width, int height, std::uint8_t c, std::uint8_t m,
                   std::uint8_t y, std::uint8_t k, bool adobe) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);  // sets the Adobe marker
    // Must follow jpeg_set_colorspace, which would overwrite it.
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    // Four samples a pixel: ink 255 is stored as 0 with `adobe` and as 255 without.
    for (int x = 0; x < width; ++x)
        for (std::uint8_t ink : {c, m, y, k}) row.push_back(adobe ? static_cast<JSAMPLE>(255 - ink) : ink);
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

}  // namespace test
