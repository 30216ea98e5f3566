# GLYPHSET's own name rule, for the host tools that must agree with the
# program: glyphset-font warns of an output name that GLYPHSET would refuse,
# ./try decides which names it can type. The same source as the program's,
# never a copy; with it, the reason for a refusal in words and the making of
# the name a file has on a DOSBox drive (host only:
# GLYPHSET.COM does not say why). Included by the main build and by the fuzz
# targets' project.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/warnings.cmake)
get_filename_component(GLYPHSET_TOP ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
add_library(glyphset_name_rule STATIC ${GLYPHSET_TOP}/name/check_font_name.cpp
                                      ${GLYPHSET_TOP}/name/name_refusal.cpp
                                      ${GLYPHSET_TOP}/name/dos_name.cpp)
target_include_directories(glyphset_name_rule PUBLIC ${GLYPHSET_TOP})
target_compile_options(glyphset_name_rule PRIVATE ${GLYPHSET_WARNINGS})
