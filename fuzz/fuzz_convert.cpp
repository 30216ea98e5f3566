// glyphset-font's conversion, from a file of any content to the 4,096-byte
// font, as `convert` runs it: the input is read from disk, recognised by its
// content (gzip around it too), converted, and written atomically. The
// first byte of each input picks the code page, the placement and whether
// the rest is gzipped first, so every reader is reached through the same
// door as on the command line.
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <vector>

#include "glyphset_font/atomic_file.h"
#include "glyphset_font/code_pages.h"
#include "glyphset_font/font_input.h"

namespace fs = std::filesystem;
using namespace glyphset_font;

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

const CodePageTable &table_for(std::size_t choice)
{
    static std::map<int, CodePageTable> tables;
    const std::span<const int> pages = known_code_pages();
    const int number = pages[choice % pages.size()];
    auto found = tables.find(number);
    if (found == tables.end())
        found = tables.emplace(number, code_page_table(number)).first;
    return found->second;
}

std::vector<std::uint8_t> gzipped(std::span<const std::uint8_t> bytes)
{
    z_stream stream{};
    require(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&stream, bytes.size()));
    stream.next_in = const_cast<Bytef *>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    require(deflate(&stream, Z_FINISH) == Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

const fs::path &work_folder()
{
    static const fs::path folder = [] {
        fs::path made = fs::temp_directory_path() / ("fuzz_convert." + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t choice = data[0];
    std::span<const std::uint8_t> body(data + 1, size - 1);
    std::vector<std::uint8_t> packed;
    if ((choice & 0x80) != 0) {
        packed = gzipped(body);
        body = packed;
    }
    const Place places[] = {Place::Default, Place::Top, Place::Centre};
    const Place place = places[((choice >> 5) & 3) % 3];

    const fs::path input = work_folder() / "input";
    const fs::path output = work_folder() / "output.fnt";
    std::ofstream(input, std::ios::binary)
        .write(reinterpret_cast<const char *>(body.data()), std::streamsize(body.size()));
    fs::remove(output);

    bool converted = false;
    try {
        const ConvertedFont font = convert_font_file(input, table_for(choice & 0x1F), place);
        write_file_atomically(output, font.cells);
        converted = true;
    } catch (const InputError &) {
        // Bad input is refused with a message; it never leaves a file.
    }
    if (converted)
        require(fs::file_size(output) == 4096);
    else
        require(!fs::exists(output));
    // Nothing but the input and, on success, the output: no temporary left.
    require(std::distance(fs::directory_iterator(work_folder()), fs::directory_iterator()) == (converted ? 2 : 1));
    return 0;
}
