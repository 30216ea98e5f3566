// The help of glyphset-font, in one place: `--help` and `COMMAND --help`
// say the same, and a test holds the manual page's options to it.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "glyphset_font/command_line.h"
#include "glyphset_font/formats/font_format.h"
#include "glyphset_font/packers/packer_table.h"

namespace glyphset_font {
namespace {

const std::string exit_statuses = "Exit status:\n"
                                  "  0  done (warnings included)\n"
                                  "  1  an input that cannot be read or converted (a font of a known format\n"
                                  "     that is damaged or does not fit the cell, a missing file), or an\n"
                                  "     output that cannot be written\n"
                                  "  2  a command line that cannot be run\n"
                                  "  3  an input that is not a font of a known format (an empty file too)\n"
                                  "With 1 or 3, one line on stderr names the file and the problem, and no\n"
                                  "output is left behind.\n";

const std::string code_page_option = "  --codepage CP  the code page to lay the font out in: 437 (the default), 737,\n"
                                     "                 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 865, 866,\n"
                                     "                 869 or 1125; CP866 or cp866 is 866 too. From a CPI it picks\n"
                                     "                 the code page (a file of one needs none), any the file holds\n";
const std::string place_option = "  --place top|centre\n"
                                 "                 where glyphs shorter than 16 lines go in the cell (default:\n"
                                 "                 the baseline when the font gives one, otherwise centre)\n";
const std::string cut_options = "  --for vga|ega  the adapter to cut the font for (default vga); for ega every\n"
                                "                 glyph lies in lines 0-13, the 14 an EGA shows, and a font\n"
                                "                 whose ink spans more lines is refused\n"
                                "  --fill-from FONT\n"
                                "                 take the codes the font lacks (no glyph, or one too wide)\n"
                                "                 from FONT; repeat it for more fonts, first one first\n";
const std::string verbose_option = "  --verbose      name each code drawn by a stand-in glyph, and a CPI's sizes\n";
const std::string help_option = "  -h, --help     show this help and exit\n";

std::string general_help()
{
    return "Usage: glyphset-font COMMAND ARGUMENTS...\n"
           "       glyphset-font --help | --version | COMMAND --help\n"
           "Makes and shows fonts for GLYPHSET, the DOS program that installs a font of\n"
           "256 glyphs of 8x16 (4,096 bytes) on an EGA or VGA.\n\n"
           "Commands:\n"
           "  convert INPUT OUTPUT       make a GLYPHSET font from a PSF, Unifont hex, BDF,\n"
           "                             PCF, Windows FON/FNT, OpenType bitmaps, DOS CPI or\n"
           "                             .cp, or raw font (packed by gzip, xz or bzip2 too)\n"
           "  chart FONT OUTPUT.png      draw the 256 glyphs as a 16 x 16 grid\n"
           "  export FONT OUTPUT.EXT     write a PSF2 (.psf), CPI (.cpi), BDF (.bdf),\n"
           "                             Unifont hex (.hex), OpenType (.otb, .ttf) or\n"
           "                             WOFF2 (.woff2) file\n"
           "  identify FILE              print the name of FILE's format\n\n"
           "Options:\n" +
           help_option +
           "  -V, --version  print the version and exit\n"
           "  --             every argument after it is a file name\n\n"
           "glyphset-font COMMAND --help tells each command's options.\n\n" +
           exit_statuses;
}

std::string convert_help(const std::string &common)
{
    return "Usage: glyphset-font convert INPUT OUTPUT [--codepage CP] [--place top|centre]\n"
           "                             [--for vga|ega] [--fill-from FONT]... [--verbose]\n"
           "Writes OUTPUT, a raw font of 4,096 bytes for GLYPHSET. INPUT's format is\n"
           "recognised by its content. A font that names the character of each glyph is\n"
           "laid out in the code page; one that does not (a raw font, a PSF without a\n"
           "table, a font of a character set the tool does not know) keeps glyph i at\n"
           "code i, and a note or a warning says so. Warnings name the codes left blank\n"
           "(no glyph, or a glyph wider than 8 pixels) and count those drawn by a\n"
           "stand-in glyph; a font whose glyphs are mostly wider than 8 is refused. An\n"
           "OUTPUT name that GLYPHSET would refuse gets a warning with the reason its\n"
           "name rule gives and a name it takes; one ending in .psf, .cpi, .bdf, .hex,\n"
           ".otb, .ttf or .woff2 is refused (export writes those).\n\n"
           "Options:\n" +
           common + "\n" + exit_statuses;
}

std::string chart_help(const std::string &common)
{
    return "Usage: glyphset-font chart FONT OUTPUT.png [--scale N] [--bare] [--codepage CP]\n"
           "                           [--place top|centre] [--for vga|ega]\n"
           "                           [--fill-from FONT]... [--verbose]\n"
           "Draws FONT's 256 glyphs as a PNG picture, a 16 x 16 grid, code c at column\n"
           "c mod 16 and row c div 16, with the rows and columns labelled in hex. FONT is\n"
           "any font convert reads. OUTPUT must end in .png (or have no extension).\n\n"
           "Options:\n"
           "  --scale N      each font pixel becomes N x N picture pixels (1 to 32;\n"
           "                 default 3)\n"
           "  --bare         only the glyphs: exactly 128N x 256N pixels, black on white\n" +
           common + "\n" + exit_statuses;
}

std::string export_help(const std::string &common)
{
    return "Usage: glyphset-font export FONT OUTPUT.EXT [--codepage CP] [--place top|centre]\n"
           "                            [--for vga|ega] [--fill-from FONT]... [--verbose]\n"
           "                            [--with-8x14 FONT] [--with-8x8 FONT] [--name NAME]\n"
           "Writes FONT in the format OUTPUT's extension names (case aside): .psf a PSF2\n"
           "with a Unicode table for the Linux console, .cpi a DOS CPI of the code page\n"
           "(its 8x16 font and the EGA cut as its 8x14, or the 8x16 alone when its ink\n"
           "needs all 16 lines), .bdf a BDF encoded by Unicode\n"
           "(ISO10646-1) with the code page in _GLYPHSET_CODE_PAGE, .hex Unifont hex\n"
           "(a warning names the codes it cannot keep apart), .otb an OpenType font of\n"
           "bitmaps (a strike of 16 pixels, and one of 14 where FONT has an EGA cut),\n"
           ".ttf the same with outlines that draw the pixels at any size, .woff2 that\n"
           "TTF packed for web pages. FONT is any font convert reads; converting\n"
           "OUTPUT back with the same code page gives the same 4,096 bytes (convert\n"
           "does not read .woff2). .fnt is convert's.\n"
           "A .cpi may hold several code pages, as DOS's EGA.CPI does: --codepage\n"
           "437,850,852 lays FONT out in each, and the fonts of --with-8x14 and\n"
           "--with-8x8 too; a CPI of several code pages given without --codepage is\n"
           "written again whole, each code page with its own fonts. DISPLAY.SYS and\n"
           "KEYB take the code page they are asked for from it.\n\n"
           "Options:\n" +
           common +
           "  --codepage CP,CP...\n"
           "                 for a .cpi, the code pages it holds, in that order\n"
           "  --with-8x14 FONT\n"
           "                 the 8x14 font of a .cpi, or the 14-pixel strike of an\n"
           "                 OpenType font: FONT's EGA cut instead of FONT's (a font of\n"
           "                 16 lines whose ink needs them all has none)\n"
           "  --with-8x8 FONT\n"
           "                 the 8x8 font of a .cpi, from FONT (glyphs of 8 lines);\n"
           "                 without it the CPI holds 8x16 and 8x14 only\n"
           "  --name NAME    the family of a .bdf or an OpenType font (printable ASCII\n"
           "                 without - * ? , \"):\n"
           "                 without it, the family FONT names, else FONT's file name\n\n" +
           exit_statuses;
}

// "A, B or C", from the names in a table.
std::string listed(const std::vector<std::string> &names)
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return out;
}

// The words of a paragraph in lines of at most 78 columns.
std::string wrapped(const std::string &text)
{
    std::string out, line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > 78) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return out + line + "\n";
}

// identify names what the tables of formats and packers name.
std::string identify_help()
{
    std::vector<std::string> formats, packers;
    for (const FormatEntry *entry : format_table())
        if (!entry->writes_only)
            formats.push_back(entry->name);
    std::ranges::transform(packer_table(), std::back_inserter(packers),
                           [](const Packer &packer) { return std::string(packer.entry.name); });
    return "Usage: glyphset-font identify FILE\n" +
           wrapped("Prints the name of FILE's format, recognised by its content as convert recognises it: " +
                   listed(formats) + ". For a file packed by " + listed(packers) +
                   " it names what the packer holds, then the packer: \"PSF1 in gzip\". It reads the signature, not "
                   "the whole font: convert tells whether the font converts.") +
           "\nOptions:\n" + help_option + "\n" +
           "Exit status:\n"
           "  0  the format is named on stdout\n"
           "  1  a file that cannot be read, or packed data that does not unpack\n"
           "  2  a command line that cannot be run\n"
           "  3  a file that is not a font of a known format (an empty file too)\n"
           "With 1 or 3, one line on stderr names the file and the problem.\n";
}

} // namespace

std::string help_text(std::optional<Command> command)
{
    const std::string common = code_page_option + place_option + cut_options + verbose_option + help_option;
    if (!command)
        return general_help();
    switch (*command) {
    case Command::Convert:
        return convert_help(common);
    case Command::Chart:
        return chart_help(common);
    case Command::Export:
        return export_help(common);
    case Command::Identify:
        return identify_help();
    case Command::Help:
        break;
    }
    return general_help();
}

} // namespace glyphset_font
