#pragma once
// Pictures for people: an RGB image and a PNG writer over libpng.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace glyphset_font {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb &) const = default;
};

class RgbImage {
public:
    RgbImage(int width, int height, Rgb fill = {255, 255, 255});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    void set(int x, int y, Rgb colour) { pixels_[std::size_t(y) * width_ + x] = colour; }
    void fill(int x, int y, int w, int h, Rgb colour);

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

// Writes `image` as an 8-bit RGB PNG, whole or not at all (a temporary file
// beside `path`, then a rename). Throws OutputError (atomic_file.h).
void write_png(const std::filesystem::path &path, const RgbImage &image);

// Reads an 8-bit RGB or grey PNG back; for tests and checks. Throws
// std::runtime_error.
RgbImage read_png(const std::filesystem::path &path);

} // namespace glyphset_font
