// Writes the C++ source of the code page tables for the WebAssembly
// converter: every code page the host tool knows, read through its iconv
// code page library. Usage: make_code_page_tables OUT.cpp
#include <iomanip>
#include <iostream>

#include "glyphset_font/code_pages.h"
#include "web/converter/write_generated.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_code_page_tables OUT.cpp\n";
        return 2;
    }
    return glyphset_web::write_generated("make_code_page_tables", argv[1], [](std::ostream &file) {
        file << "// Made by make_code_page_tables from glibc's iconv: do not edit.\n"
                "#include \"web/converter/code_page_tables.h\"\n\n"
                "namespace glyphset_web {\n\n"
                "const CodePageEntry code_page_tables[] = {\n";
        int count = 0;
        for (int number : glyphset_font::known_code_pages()) {
            file << "    {" << number << ", {{";
            const glyphset_font::CodePageTable table = glyphset_font::code_page_table(number);
            for (std::size_t code = 0; code < table.size(); ++code) {
                const char *separator = code == 0 ? "\n        " : code % 8 != 0 ? ", " : ",\n        ";
                file << separator << "0x" << std::hex << std::uppercase << std::setfill('0') << std::setw(4)
                     << static_cast<unsigned>(table[code]) << std::dec;
            }
            file << "}}},\n";
            ++count;
        }
        file << "};\n\nconst int code_page_table_count = " << count << ";\n\n} // namespace glyphset_web\n";
    });
}
