#pragma once
// Picture files a hostile server or a print workflow may send, made for tests without holding
// their pixels: a PNG of any size in one colour (written row by row from a single row, so an
// 8000 x 8000 file takes a few kilobytes of memory and about 60 KB on disk), and CMYK JPEGs in
// the plain form and in the inverted form that files with the Adobe marker hold.

#include <cstdint>
#include <filesystem>
#include <string>

namespace test {

// A width x height PNG of one opaque grey; false when it cannot be written.
bool writeHugePng(const std::filesystem::path& file, int width, int height);
// Its bytes.
std::string hugePngBytes(int width, int height);

// A width x height CMYK JPEG of one ink mix (each 0 = no ink, 255 = full). `adobe`: written
// with the Adobe marker and the inks inverted, as Adobe's programs store them; else plain.
bool writeCmykJpeg(const std::filesystem::path& file, int width, int height, std::uint8_t c, std::uint8_t m,
                   std::uint8_t y, std::uint8_t k, bool adobe);

}  // namespace test
