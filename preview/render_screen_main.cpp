// render_screen DUMP PICTURE.png - draws the screen that the SCREEN helper
// read back from the adapter, and prints the picture's path.
#include "glyphset_font/png_file.h"
#include "preview/render_screen.h"
#include "preview/screen_dump.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: render_screen DUMP PICTURE.png\n";
        return 2;
    }
    const std::filesystem::path dump_path = argv[1], picture = argv[2];
    std::optional<glyphset_font::RgbImage> screen;
    try {
        std::ifstream in(dump_path, std::ios::binary);
        if (!in)
            throw DumpError("cannot be read");
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        screen = render_screen(parse_screen_dump(bytes));
    } catch (const std::runtime_error &e) { // DumpError, RenderError
        std::cerr << dump_path.string() << ": " << e.what() << "\n";
        return 1;
    }
    try {
        glyphset_font::write_png(picture, *screen);
    } catch (const std::exception &e) {
        std::cerr << e.what() << "\n"; // names the file
        return 1;
    }
    std::cout << "picture: " << std::filesystem::absolute(picture).string() << "\n";
    return 0;
}
