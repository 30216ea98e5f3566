# The libraries of glyphset-font. Included by fonttool/CMakeLists.txt and by
# the fuzz targets' own project, so both build the same sources.
set(FONTTOOL_DIR ${CMAKE_CURRENT_LIST_DIR})

find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)

set(FONTTOOL_WARNINGS -Wall -Wextra -Werror)

# The converter without external libraries (it also builds for WebAssembly).
add_library(fontconv_core STATIC
  ${FONTTOOL_DIR}/core/detect_format.cpp
  ${FONTTOOL_DIR}/core/glyph_size.cpp
  ${FONTTOOL_DIR}/core/utf8.cpp
  ${FONTTOOL_DIR}/core/psf_font.cpp
  ${FONTTOOL_DIR}/core/unifont_hex.cpp
  ${FONTTOOL_DIR}/core/raw_font.cpp
  ${FONTTOOL_DIR}/core/read_source_font.cpp
  ${FONTTOOL_DIR}/core/lay_out_font.cpp
  ${FONTTOOL_DIR}/core/convert_core.cpp
  ${FONTTOOL_DIR}/core/psf2_export.cpp)
target_include_directories(fontconv_core PUBLIC ${FONTTOOL_DIR}/..)
target_compile_options(fontconv_core PRIVATE ${FONTTOOL_WARNINGS})

# Code pages through glibc's iconv.
add_library(glyphset_codepages STATIC ${FONTTOOL_DIR}/code_pages.cpp)
target_include_directories(glyphset_codepages PUBLIC ${FONTTOOL_DIR}/..)
target_compile_options(glyphset_codepages PRIVATE ${FONTTOOL_WARNINGS})

# Output files that appear whole or not at all.
add_library(glyphset_output STATIC ${FONTTOOL_DIR}/atomic_file.cpp)
target_include_directories(glyphset_output PUBLIC ${FONTTOOL_DIR}/..)
target_compile_options(glyphset_output PRIVATE ${FONTTOOL_WARNINGS})

# RGB images and PNG files through libpng.
add_library(glyphset_png STATIC ${FONTTOOL_DIR}/png_file.cpp)
target_link_libraries(glyphset_png PUBLIC glyphset_output PNG::PNG)
target_compile_options(glyphset_png PRIVATE ${FONTTOOL_WARNINGS})

# The host side of reading fonts: gzip, FreeType, the chart.
add_library(fonttool_host STATIC
  ${FONTTOOL_DIR}/gzip_input.cpp
  ${FONTTOOL_DIR}/freetype_font.cpp
  ${FONTTOOL_DIR}/font_input.cpp
  ${FONTTOOL_DIR}/chart.cpp
  ${FONTTOOL_DIR}/command_line.cpp)
target_link_libraries(fonttool_host PUBLIC fontconv_core glyphset_codepages glyphset_png
                      Freetype::Freetype ZLIB::ZLIB)
target_compile_options(fonttool_host PRIVATE ${FONTTOOL_WARNINGS})
