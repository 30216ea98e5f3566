#include "glyphset_font/png_file.h"

#include <png.h>
#include <stdexcept>
#include <string>

#include "glyphset_font/atomic_file.h"

namespace glyphset_font {
namespace {

// libpng's simplified interface reports errors by status and message, with
// no callbacks or long jumps.
png_image image_header(int width, int height)
{
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = png_uint_32(width);
    header.height = png_uint_32(height);
    header.format = PNG_FORMAT_RGB;
    return header;
}

std::vector<png_byte> packed_rows(const RgbImage &image)
{
    std::vector<png_byte> rows;
    rows.reserve(std::size_t(image.width()) * image.height() * 3);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgb c = image.at(x, y);
            rows.insert(rows.end(), {c.red, c.green, c.blue});
        }
    return rows;
}

} // namespace

RgbImage::RgbImage(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * height, fill)
{
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("an image needs a positive size");
}

void RgbImage::fill(int x, int y, int w, int h, Rgb colour)
{
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            set(col, row, colour);
}

void write_png(const std::filesystem::path &path, const RgbImage &image)
{
    const std::vector<png_byte> rows = packed_rows(image);
    png_image header = image_header(image.width(), image.height());
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(header, size, 0, rows.data(), 0, nullptr))
        throw OutputError(path, std::string("libpng cannot encode it: ") + header.message);
    std::vector<std::uint8_t> encoded(size);
    if (png_image_write_to_memory(&header, encoded.data(), &size, 0, rows.data(), 0, nullptr) == 0)
        throw OutputError(path, std::string("libpng cannot encode it: ") + header.message);
    encoded.resize(size);
    write_file_atomically(path, encoded);
}

RgbImage read_png(const std::filesystem::path &path)
{
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&header, path.c_str()) == 0)
        throw std::runtime_error(path.string() + ": " + header.message);
    header.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rows(PNG_IMAGE_SIZE(header));
    if (png_image_finish_read(&header, nullptr, rows.data(), 0, nullptr) == 0) {
        png_image_free(&header);
        throw std::runtime_error(path.string() + ": " + header.message);
    }
    RgbImage image(int(header.width), int(header.height));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const png_byte *p = &rows[(std::size_t(y) * image.width() + x) * 3];
            image.set(x, y, {p[0], p[1], p[2]});
        }
    return image;
}

} // namespace glyphset_font
