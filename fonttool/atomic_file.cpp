#include "fonttool/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fontconv {

OutputError::OutputError(const std::filesystem::path &path, const std::string &problem)
    : std::runtime_error(path.string() + ": " + problem)
{
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target))
{
    if (std::filesystem::is_directory(target_))
        throw OutputError(target_, "is a directory");
    // A hidden name in the target's folder, so that the rename stays on one file system.
    std::string name = ".";
    name += target_.filename().string();
    name += ".XXXXXX";
    std::string pattern = (target_.parent_path() / name).string();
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
    // A new file gets the permissions any new file would, not mkstemp's 0600.
    const mode_t mask = umask(0);
    umask(mask);
    std::filesystem::permissions(temporary_, std::filesystem::perms(0666 & ~mask));
    std::error_code failed;
    std::filesystem::rename(temporary_, target_, failed);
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

} // namespace fontconv
