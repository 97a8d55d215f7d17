#include "sdl/JpegDecode.hpp"

#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace engine::sdl {

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decode, which gives up on the file.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void onError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }
void quiet(j_common_ptr) {}

bool looksLikeJpeg(std::FILE* f) {
    unsigned char magic[3] = {};
    const bool jpeg = std::fread(magic, 1, 3, f) == 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF;
    std::rewind(f);
    return jpeg;
}

}  // namespace

std::optional<PixelImage> decodeJpegAtLeast(const std::filesystem::path& file, int atLeastWidth, int atLeastHeight) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    if (!looksLikeJpeg(f)) {
        std::fclose(f);
        return std::nullopt;
    }
    // Everything the jump may come back to lives from before it: nothing is skipped over.
    auto out = std::make_unique<PixelImage>();
    auto info = std::make_unique<jpeg_decompress_struct>();
    JpegError error{};
    info->err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    error.manager.output_message = quiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(info.get());
        std::fclose(f);
        return std::nullopt;
    }
    jpeg_create_decompress(info.get());
    jpeg_stdio_src(info.get(), f);
    jpeg_read_header(info.get(), TRUE);
    unsigned denominator = 1;
    while (denominator < 8 && info->image_width / (denominator * 2) >= static_cast<unsigned>(atLeastWidth) &&
           info->image_height / (denominator * 2) >= static_cast<unsigned>(atLeastHeight))
        denominator *= 2;
    info->scale_num = 1;
    info->scale_denom = denominator;
    info->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(info.get());
    *out = PixelImage(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
    out->pixelsPerUnit = 1.0f / static_cast<float>(denominator);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = out->rgba.data() + static_cast<std::size_t>(info->output_scanline) * info->output_width * 4;
        jpeg_read_scanlines(info.get(), &row, 1);
    }
    jpeg_finish_decompress(info.get());
    jpeg_destroy_decompress(info.get());
    std::fclose(f);
    return std::move(*out);
}

}  // namespace engine::sdl
