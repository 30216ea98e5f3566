# The libraries of glyphset-font. Included by glyphset_font/CMakeLists.txt and by
# the fuzz targets' own project, so both build the same sources.
set(GLYPHSET_FONT_DIR ${CMAKE_CURRENT_LIST_DIR})

find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(BZip2 REQUIRED)
find_package(PNG REQUIRED)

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

# The converter without external libraries (it also builds for WebAssembly).
glyphset_font_library(glyphset_font_core
  ${GLYPHSET_FONT_DIR}/core/font_format.cpp
  ${GLYPHSET_FONT_DIR}/core/bdf_format.cpp
  ${GLYPHSET_FONT_DIR}/core/pcf_format.cpp
  ${GLYPHSET_FONT_DIR}/core/windows_font_format.cpp
  ${GLYPHSET_FONT_DIR}/core/gzip_format.cpp
  ${GLYPHSET_FONT_DIR}/core/xz_format.cpp
  ${GLYPHSET_FONT_DIR}/core/bzip2_format.cpp
  ${GLYPHSET_FONT_DIR}/core/opentype_format.cpp
  ${GLYPHSET_FONT_DIR}/core/glyph_size.cpp
  ${GLYPHSET_FONT_DIR}/core/utf8.cpp
  ${GLYPHSET_FONT_DIR}/core/psf_font.cpp
  ${GLYPHSET_FONT_DIR}/core/unifont_hex.cpp
  ${GLYPHSET_FONT_DIR}/core/raw_font.cpp
  ${GLYPHSET_FONT_DIR}/core/lay_out_font.cpp
  ${GLYPHSET_FONT_DIR}/core/ega_cut.cpp
  ${GLYPHSET_FONT_DIR}/core/convert_core.cpp
  ${GLYPHSET_FONT_DIR}/core/psf2_export.cpp
  ${GLYPHSET_FONT_DIR}/core/named_codes.cpp
  ${GLYPHSET_FONT_DIR}/core/cpi_layout.cpp
  ${GLYPHSET_FONT_DIR}/core/cpi_format.cpp
  ${GLYPHSET_FONT_DIR}/core/cpi_writer.cpp
  ${GLYPHSET_FONT_DIR}/core/cpx_format.cpp
  ${GLYPHSET_FONT_DIR}/core/bdf_writer.cpp
  ${GLYPHSET_FONT_DIR}/core/unifont_hex_writer.cpp)

# Code pages through glibc's iconv.
glyphset_font_library(glyphset_codepages ${GLYPHSET_FONT_DIR}/code_pages.cpp)

# Output files that appear whole or not at all.
glyphset_font_library(glyphset_output ${GLYPHSET_FONT_DIR}/atomic_file.cpp)

# RGB images and PNG files through libpng.
glyphset_font_library(glyphset_png ${GLYPHSET_FONT_DIR}/png_file.cpp LINKS glyphset_output PNG::PNG)

# The host side of reading fonts: gzip, FreeType, the chart.
glyphset_font_library(glyphset_font_host
  ${GLYPHSET_FONT_DIR}/gzip_input.cpp
  ${GLYPHSET_FONT_DIR}/packed_input.cpp
  ${GLYPHSET_FONT_DIR}/xz_input.cpp
  ${GLYPHSET_FONT_DIR}/bzip2_input.cpp
  ${GLYPHSET_FONT_DIR}/opentype_font.cpp
  ${GLYPHSET_FONT_DIR}/freetype_font.cpp
  ${GLYPHSET_FONT_DIR}/bdf_scan.cpp
  ${GLYPHSET_FONT_DIR}/freetype_refusal.cpp
  ${GLYPHSET_FONT_DIR}/charsets.cpp
  ${GLYPHSET_FONT_DIR}/x11_encoding_file.cpp
  ${GLYPHSET_FONT_DIR}/font_input.cpp
  ${GLYPHSET_FONT_DIR}/fill_font.cpp
  ${GLYPHSET_FONT_DIR}/chart.cpp
  ${GLYPHSET_FONT_DIR}/command_line.cpp
  ${GLYPHSET_FONT_DIR}/help_text.cpp
  ${GLYPHSET_FONT_DIR}/output_name.cpp
  ${GLYPHSET_FONT_DIR}/code_page_request.cpp
  ${GLYPHSET_FONT_DIR}/bdf_code_page.cpp
  ${GLYPHSET_FONT_DIR}/export_font.cpp
  LINKS glyphset_font_core glyphset_codepages glyphset_png glyphset_name_rule Freetype::Freetype ZLIB::ZLIB
        LibLZMA::LibLZMA BZip2::BZip2)
# The BDF scan looks at every line of a file (1.3 million of Unifont's), in
# the developer build too, where its test runs it over 1,600 fonts.
set_source_files_properties(${GLYPHSET_FONT_DIR}/bdf_scan.cpp PROPERTIES COMPILE_OPTIONS -O2)
