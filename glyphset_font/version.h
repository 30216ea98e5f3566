#pragma once
// glyphset-font --version (-V). The version is the project's, set once in the
// top CMakeLists.txt; GLYPHSET.COM's banner, the FreeDOS LSM and the Debian
// package carry the same.
#include <string>
#include <vector>

namespace glyphset_font {

// True when the command line asks for the version: --version or -V first.
bool asks_for_version(const std::vector<std::string> &arguments);

// What --version prints: the name and version, then the licence.
std::string version_text();

} // namespace glyphset_font
