#pragma once
// An output file that appears whole or not at all: it is written under a
// temporary name beside the target and renamed over it once complete. An
// existing target must be a regular file, or a symbolic link to one (which
// is written through); it keeps its permission bits, but, being a new file,
// not its other hard links.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace glyphset_font {

// Names the path and says what went wrong.
class OutputError : public std::runtime_error {
public:
    OutputError(const std::filesystem::path &path, const std::string &problem);
};

class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path target); // throws OutputError
    ~AtomicFile();                                     // removes the temporary file unless committed
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    std::FILE *stream() { return stream_; }
    void commit(); // flushes, closes and renames; throws OutputError

private:
    std::filesystem::path target_;      // as the user named it
    std::filesystem::path destination_; // the file renamed over: the target, or where its link leads
    std::filesystem::path temporary_;
    std::FILE *stream_ = nullptr;
};

// The whole of `bytes` to `target`, by way of an AtomicFile.
void write_file_atomically(const std::filesystem::path &target, std::span<const std::uint8_t> bytes);

} // namespace glyphset_font
