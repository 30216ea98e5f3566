#pragma once
// Writes a file made at build time whole or not at all: into a temporary
// file first, renamed over the target only once every byte is written, so
// that a failed run never leaves half a file for the build to take as made.
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace glyphset_web {

// `write` fills the stream (and may throw); returns the exit status.
inline int write_generated(const std::string &program, const std::filesystem::path &out,
                           const std::function<void(std::ostream &)> &write)
{
    const std::filesystem::path temporary = out.string() + ".tmp";
    try {
        std::ofstream file(temporary);
        write(file);
        file.close();
        if (!file) {
            std::cerr << program << ": cannot write " << temporary << "\n";
            return 1;
        }
        std::filesystem::rename(temporary, out);
    } catch (const std::exception &error) {
        std::cerr << program << ": " << error.what() << "\n";
        std::filesystem::remove(temporary);
        return 1;
    }
    return 0;
}

} // namespace glyphset_web
