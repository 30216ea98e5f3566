# The libraries of glyphset-font. Included by glyphset_font/CMakeLists.txt and by
# the fuzz targets' own project, so both build the same sources.
set(GLYPHSET_FONT_DIR ${CMAKE_CURRENT_LIST_DIR})

find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(BZip2 REQUIRED)
find_package(PNG REQUIRED)
# WOFF2's packer (libwoff-dev), which CMake has no module for.
find_path(WOFF2_INCLUDE_DIR woff2/encode.h REQUIRED)
find_library(WOFF2_ENCODER woff2enc REQUIRED)

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/warnings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/name_rule.cmake)

# glyphset_font_library(NAME SOURCE... [LINKS LIBRARY...]): one static
# library of the tool, seen from the top of the tree.
function(glyphset_font_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
  add_library(${name} STATIC ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${GLYPHSET_FONT_DIR}/..)
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  target_compile_options(${name} PRIVATE ${GLYPHSET_WARNINGS})
endfunction()

# The converter without external libraries (it also builds for WebAssembly):
# the wasm-buildable part of each format in formats/ and packers/, and the
# conversion in core/.
glyphset_font_library(glyphset_font_core
  ${GLYPHSET_FONT_DIR}/formats/font_format.cpp
  ${GLYPHSET_FONT_DIR}/formats/named_codes.cpp
  ${GLYPHSET_FONT_DIR}/formats/raw_font.cpp
  ${GLYPHSET_FONT_DIR}/formats/pcf_format.cpp
  ${GLYPHSET_FONT_DIR}/formats/windows_font_format.cpp
  ${GLYPHSET_FONT_DIR}/formats/psf/psf_font.cpp
  ${GLYPHSET_FONT_DIR}/formats/psf/psf2_export.cpp
  ${GLYPHSET_FONT_DIR}/formats/psf/utf8.cpp
  ${GLYPHSET_FONT_DIR}/formats/hex/unifont_hex.cpp
  ${GLYPHSET_FONT_DIR}/formats/hex/unifont_hex_writer.cpp
  ${GLYPHSET_FONT_DIR}/formats/bdf/bdf_format.cpp
  ${GLYPHSET_FONT_DIR}/formats/bdf/bdf_writer.cpp
  ${GLYPHSET_FONT_DIR}/formats/cpi/cpi_layout.cpp
  ${GLYPHSET_FONT_DIR}/formats/cpi/cpi_format.cpp
  ${GLYPHSET_FONT_DIR}/formats/cpi/cpi_writer.cpp
  ${GLYPHSET_FONT_DIR}/formats/cpi/cpx_format.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/opentype_format.cpp
  ${GLYPHSET_FONT_DIR}/packers/gzip_format.cpp
  ${GLYPHSET_FONT_DIR}/packers/xz_format.cpp
  ${GLYPHSET_FONT_DIR}/packers/bzip2_format.cpp
  ${GLYPHSET_FONT_DIR}/packers/packer_table.cpp
  ${GLYPHSET_FONT_DIR}/core/glyph_size.cpp
  ${GLYPHSET_FONT_DIR}/core/cell_place.cpp
  ${GLYPHSET_FONT_DIR}/core/lay_out_font.cpp
  ${GLYPHSET_FONT_DIR}/core/ega_cut.cpp
  ${GLYPHSET_FONT_DIR}/core/fill_font.cpp
  ${GLYPHSET_FONT_DIR}/core/convert_core.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/sfnt_builder.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/metrics_tables.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/cmap_table.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/name_tables.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/bitmap_tables.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/contour_trace.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/outline_tables.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/opentype_writer.cpp)

# Code pages through glibc's iconv.
glyphset_font_library(glyphset_codepages ${GLYPHSET_FONT_DIR}/code_pages.cpp)

# Output files that appear whole or not at all.
glyphset_font_library(glyphset_output ${GLYPHSET_FONT_DIR}/atomic_file.cpp)

# RGB images and PNG files through libpng.
glyphset_font_library(glyphset_png ${GLYPHSET_FONT_DIR}/png_file.cpp LINKS glyphset_output PNG::PNG)

# Reading a font file on the host: the readers that need the tool's
# libraries (FreeType in formats/, zlib, liblzma and libbz2 in packers/),
# the character sets, and font files read whole, as the fuzzers read them.
glyphset_font_library(glyphset_font_host
  ${GLYPHSET_FONT_DIR}/packers/gzip_input.cpp
  ${GLYPHSET_FONT_DIR}/packers/packed_input.cpp
  ${GLYPHSET_FONT_DIR}/packers/xz_input.cpp
  ${GLYPHSET_FONT_DIR}/packers/bzip2_input.cpp
  ${GLYPHSET_FONT_DIR}/packers/unpack.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/opentype_font.cpp
  ${GLYPHSET_FONT_DIR}/formats/freetype/freetype_font.cpp
  ${GLYPHSET_FONT_DIR}/formats/freetype/freetype_glyphs.cpp
  ${GLYPHSET_FONT_DIR}/formats/freetype/freetype_refusal.cpp
  ${GLYPHSET_FONT_DIR}/formats/bdf/bdf_scan.cpp
  ${GLYPHSET_FONT_DIR}/charsets.cpp
  ${GLYPHSET_FONT_DIR}/x11_encoding_file.cpp
  ${GLYPHSET_FONT_DIR}/input_bytes.cpp
  ${GLYPHSET_FONT_DIR}/font_input.cpp
  ${GLYPHSET_FONT_DIR}/code_page_request.cpp
  ${GLYPHSET_FONT_DIR}/formats/bdf/bdf_code_page.cpp
  ${GLYPHSET_FONT_DIR}/formats/bdf/bdf_glyph_check.cpp
  LINKS glyphset_font_core glyphset_codepages glyphset_name_rule Freetype::Freetype ZLIB::ZLIB LibLZMA::LibLZMA
        BZip2::BZip2)

# The tool's commands over them: the command line, the chart, export (WOFF2
# through libwoff), the reports.
glyphset_font_library(glyphset_font_commands
  ${GLYPHSET_FONT_DIR}/chart.cpp
  ${GLYPHSET_FONT_DIR}/command_line.cpp
  ${GLYPHSET_FONT_DIR}/help_text.cpp
  ${GLYPHSET_FONT_DIR}/output_name.cpp
  ${GLYPHSET_FONT_DIR}/export_font.cpp
  ${GLYPHSET_FONT_DIR}/font_report.cpp
  ${GLYPHSET_FONT_DIR}/formats/opentype/woff2_writer.cpp
  LINKS glyphset_font_host glyphset_png ${WOFF2_ENCODER})
target_include_directories(glyphset_font_commands PRIVATE ${WOFF2_INCLUDE_DIR})
# The BDF scan and the glyph check look at every line of a file (1.3
# million of Unifont's), and the scan's test runs them over 1,600 fonts in 16
# code pages: optimised in the developer build as well (an optimised build
# keeps its own level).
set_source_files_properties(${GLYPHSET_FONT_DIR}/formats/bdf/bdf_scan.cpp
                            ${GLYPHSET_FONT_DIR}/formats/bdf/bdf_glyph_check.cpp
                            PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Debug>:-O2>)
