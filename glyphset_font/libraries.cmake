# The libraries of glyphset-font. Included by glyphset_font/CMakeLists.txt and by
# the fuzz targets' own project, so both build the same sources.
set(GLYPHSET_FONT_DIR ${CMAKE_CURRENT_LIST_DIR})

find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(BZip2 REQUIRED)
find_package(PNG REQUIRED)

set(GLYPHSET_FONT_WARNINGS -Wall -Wextra)
if(GLYPHSET_WERROR)
  list(APPEND GLYPHSET_FONT_WARNINGS -Werror)
endif()

# GLYPHSET's own name rule, which the top CMakeLists.txt defines; the fuzz
# project, which includes this file alone, makes it from the same source.
if(NOT TARGET glyphset_name_rule)
  add_library(glyphset_name_rule STATIC ${GLYPHSET_FONT_DIR}/../name/check_font_name.cpp)
  target_include_directories(glyphset_name_rule PUBLIC ${GLYPHSET_FONT_DIR}/..)
endif()

# The converter without external libraries (it also builds for WebAssembly).
add_library(glyphset_font_core STATIC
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
  ${GLYPHSET_FONT_DIR}/core/psf2_export.cpp)
target_include_directories(glyphset_font_core PUBLIC ${GLYPHSET_FONT_DIR}/..)
target_compile_options(glyphset_font_core PRIVATE ${GLYPHSET_FONT_WARNINGS})

# Code pages through glibc's iconv.
add_library(glyphset_codepages STATIC ${GLYPHSET_FONT_DIR}/code_pages.cpp)
target_include_directories(glyphset_codepages PUBLIC ${GLYPHSET_FONT_DIR}/..)
target_compile_options(glyphset_codepages PRIVATE ${GLYPHSET_FONT_WARNINGS})

# Output files that appear whole or not at all.
add_library(glyphset_output STATIC ${GLYPHSET_FONT_DIR}/atomic_file.cpp)
target_include_directories(glyphset_output PUBLIC ${GLYPHSET_FONT_DIR}/..)
target_compile_options(glyphset_output PRIVATE ${GLYPHSET_FONT_WARNINGS})

# RGB images and PNG files through libpng.
add_library(glyphset_png STATIC ${GLYPHSET_FONT_DIR}/png_file.cpp)
target_link_libraries(glyphset_png PUBLIC glyphset_output PNG::PNG)
target_compile_options(glyphset_png PRIVATE ${GLYPHSET_FONT_WARNINGS})

# The host side of reading fonts: gzip, FreeType, the chart.
add_library(glyphset_font_host STATIC
  ${GLYPHSET_FONT_DIR}/gzip_input.cpp
  ${GLYPHSET_FONT_DIR}/packed_input.cpp
  ${GLYPHSET_FONT_DIR}/xz_input.cpp
  ${GLYPHSET_FONT_DIR}/bzip2_input.cpp
  ${GLYPHSET_FONT_DIR}/opentype_font.cpp
  ${GLYPHSET_FONT_DIR}/freetype_font.cpp
  ${GLYPHSET_FONT_DIR}/freetype_refusal.cpp
  ${GLYPHSET_FONT_DIR}/charsets.cpp
  ${GLYPHSET_FONT_DIR}/x11_encoding_file.cpp
  ${GLYPHSET_FONT_DIR}/font_input.cpp
  ${GLYPHSET_FONT_DIR}/fill_font.cpp
  ${GLYPHSET_FONT_DIR}/chart.cpp
  ${GLYPHSET_FONT_DIR}/command_line.cpp
  ${GLYPHSET_FONT_DIR}/help_text.cpp
  ${GLYPHSET_FONT_DIR}/output_name.cpp)
target_link_libraries(glyphset_font_host PUBLIC glyphset_font_core glyphset_codepages glyphset_png
                      glyphset_name_rule Freetype::Freetype ZLIB::ZLIB LibLZMA::LibLZMA BZip2::BZip2)
target_compile_options(glyphset_font_host PRIVATE ${GLYPHSET_FONT_WARNINGS})
