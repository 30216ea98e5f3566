#include "glyphset_font/version.h"

#ifndef GLYPHSET_VERSION
#error "GLYPHSET_VERSION comes from project(... VERSION) in the top CMakeLists.txt"
#endif

namespace glyphset_font {

bool asks_for_version(const std::vector<std::string> &arguments)
{
    return !arguments.empty() && (arguments[0] == "--version" || arguments[0] == "-V");
}

std::string version_text()
{
    return "glyphset-font (GLYPHSET) " GLYPHSET_VERSION "\n"
           "Copyright (c) 2026 the GLYPHSET developers. MIT License.\n"
           "The bundled fonts keep their own licences.\n";
}

} // namespace glyphset_font
