#include "sdl/JpegDecode.hpp"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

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

bool isFourChannel(const jpeg_decompress_struct& info) {
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// One decoded CMYK row into RGBA. A file with the Adobe marker stores the inks inverted
// (255 = no ink), as Adobe's programs write them; others store them plainly.
void cmykToRgba(const JSAMPLE* cmyk, std::uint8_t* rgba, unsigned width, bool inverted) {
    for (unsigned x = 0; x < width; ++x, cmyk += 4, rgba += 4) {
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];  // the share without black
        for (int c = 0; c < 3; ++c) {
            const unsigned clear = inverted ? cmyk[c] : 255u - cmyk[c];  // the share without ink
            rgba[c] = static_cast<std::uint8_t>((clear * k + 127) / 255);
        }
        rgba[3] = 255;
    }
}

// Opens `file` for libjpeg; the caller's jump buffer must already be set.
class JpegFile {
public:
    explicit JpegFile(const std::filesystem::path& file) : m_file(std::fopen(file.c_str(), "rb")) {
        if (m_file && !looksLikeJpeg(m_file)) {
            std::fclose(m_file);
            m_file = nullptr;
        }
    }
    ~JpegFile() {
        if (m_file) std::fclose(m_file);
    }
    JpegFile(const JpegFile&) = delete;
    JpegFile& operator=(const JpegFile&) = delete;
    std::FILE* get() const { return m_file; }

private:
    std::FILE* m_file;
};

}  // namespace

namespace {

// Opens `file` for libjpeg, reads its header and runs `work` on the decompressor. False when
// the file is no JPEG or libjpeg gave up on it (then it jumps back here over `work`, which
// must hold nothing that needs destroying).
template <class Work>
bool withDecompressor(const std::filesystem::path& file, Work&& work) {
    const JpegFile f(file);
    if (!f.get()) return false;
    // Everything the jump may come back to lives from before it: nothing is skipped over.
    auto info = std::make_unique<jpeg_decompress_struct>();
    JpegError error{};
    info->err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    error.manager.output_message = quiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(info.get());
        return false;
    }
    jpeg_create_decompress(info.get());
    jpeg_stdio_src(info.get(), f.get());
    jpeg_read_header(info.get(), TRUE);
    work(*info);
    jpeg_destroy_decompress(info.get());
    return true;
}

}  // namespace

std::optional<JpegHeader> readJpegHeader(const std::filesystem::path& file) {
    JpegHeader header;
    const bool read = withDecompressor(file, [&header](jpeg_decompress_struct& info) {
        header = {static_cast<int>(info.image_width), static_cast<int>(info.image_height), isFourChannel(info)};
    });
    if (!read) return std::nullopt;
    return header;
}

std::optional<PixelImage> decodeJpegAtLeast(const std::filesystem::path& file, int atLeastWidth, int atLeastHeight) {
    PixelImage out;
    std::vector<JSAMPLE> inks;
    const bool decoded = withDecompressor(file, [&](jpeg_decompress_struct& info) {
        unsigned denominator = 1;
        while (denominator < 8 && info.image_width / (denominator * 2) >= static_cast<unsigned>(atLeastWidth) &&
               info.image_height / (denominator * 2) >= static_cast<unsigned>(atLeastHeight))
            denominator *= 2;
        info.scale_num = 1;
        info.scale_denom = denominator;
        const bool fourChannel = isFourChannel(info);
        const bool inverted = info.saw_Adobe_marker != 0;
        info.out_color_space = fourChannel ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        out = PixelImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
        out.pixelsPerUnit = 1.0f / static_cast<float>(denominator);
        if (fourChannel) inks.resize(static_cast<std::size_t>(info.output_width) * 4);
        while (info.output_scanline < info.output_height) {
            std::uint8_t* rgba =
                out.rgba.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
            JSAMPROW row = fourChannel ? inks.data() : rgba;
            if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
            if (fourChannel) cmykToRgba(inks.data(), rgba, info.output_width, inverted);
        }
        jpeg_finish_decompress(&info);
    });
    if (!decoded) return std::nullopt;
    return out;
}

}  // namespace engine::sdl
