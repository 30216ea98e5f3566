#include "glyphset_font/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphset_font {

OutputError::OutputError(const std::filesystem::path &path, const std::string &problem)
    : std::runtime_error(path.string() + ": " + problem)
{
}

namespace {

// The file that the rename replaces: the target itself, or the regular file
// a symbolic link at the target leads to, so that the link stays a link.
// Anything else (a directory, a FIFO, a device, a link to nothing) is
// refused, since a rename would replace it by a regular file.
std::filesystem::path destination_of(const std::filesystem::path &target)
{
    std::error_code error;
    const auto link = std::filesystem::symlink_status(target, error);
    if (link.type() == std::filesystem::file_type::not_found)
        return target;
    if (error)
        throw OutputError(target, "cannot be written: " + error.message());
    const auto file = std::filesystem::status(target, error);
    if (file.type() == std::filesystem::file_type::not_found)
        throw OutputError(target, "is a symbolic link to a file that does not exist");
    if (error)
        throw OutputError(target, "cannot be written: " + error.message());
    if (file.type() == std::filesystem::file_type::directory)
        throw OutputError(target, "is a directory");
    if (file.type() != std::filesystem::file_type::regular)
        throw OutputError(target, "is not a regular file");
    if (link.type() != std::filesystem::file_type::symlink)
        return target;
    auto real = std::filesystem::canonical(target, error);
    if (error)
        throw OutputError(target, "cannot be written: " + error.message());
    return real;
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)), destination_(destination_of(target_))
{
    // A hidden name in the target's folder, so that the rename stays on one file system.
    std::string name = ".";
    name += destination_.filename().string();
    name += ".XXXXXX";
    std::string pattern = (destination_.parent_path() / name).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw OutputError(target_, std::string("cannot be written: ") + std::strerror(errno));
    temporary_ = pattern;
    stream_ = fdopen(fd, "wb");
    if (stream_ == nullptr) {
        const int error = errno;
        close(fd);
        std::filesystem::remove(temporary_);
        throw OutputError(target_, std::string("cannot be written: ") + std::strerror(error));
    }
}

AtomicFile::~AtomicFile()
{
    // An abandoned file is removed next, so a failed close changes nothing.
    if (stream_ != nullptr)
        (void)std::fclose(stream_);
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void AtomicFile::commit()
{
    const bool written = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    const int error = errno;
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    if (!written || !closed)
        throw OutputError(target_, std::string("cannot be written: ") + std::strerror(error));
    // A file replaced keeps its permission bits; a new one gets those any
    // new file would, not mkstemp's 0600.
    struct stat existing {};
    std::filesystem::perms mode;
    if (::stat(destination_.c_str(), &existing) == 0) {
        mode = std::filesystem::perms(existing.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = std::filesystem::perms(0666 & ~mask);
    }
    std::filesystem::permissions(temporary_, mode);
    std::error_code failed;
    std::filesystem::rename(temporary_, destination_, failed);
    if (failed)
        throw OutputError(target_, "cannot be written: " + failed.message());
    temporary_.clear();
}

void write_file_atomically(const std::filesystem::path &target, std::span<const std::uint8_t> bytes)
{
    AtomicFile file(target);
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size())
        throw OutputError(target, std::string("cannot be written: ") + std::strerror(errno));
    file.commit();
}

} // namespace glyphset_font
