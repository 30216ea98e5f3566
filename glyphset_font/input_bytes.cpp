#include "glyphset_font/input_bytes.h"

#include <sys/mman.h>

#include <utility>

namespace glyphset_font {

std::optional<InputBytes> InputBytes::map(int fd, std::size_t size)
{
    // A private, read-only mapping: the file's pages as the system caches them.
    void *mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
        return std::nullopt;
    return InputBytes(mapped, size);
}

InputBytes::InputBytes(InputBytes &&other) noexcept
    : read_(std::move(other.read_)), mapped_(std::exchange(other.mapped_, nullptr)),
      mapped_size_(std::exchange(other.mapped_size_, 0))
{
}

InputBytes::~InputBytes()
{
    if (mapped_ != nullptr)
        munmap(mapped_, mapped_size_);
}

std::span<const std::uint8_t> InputBytes::bytes() const
{
    if (mapped_ != nullptr)
        return {static_cast<const std::uint8_t *>(mapped_), mapped_size_};
    return read_;
}

} // namespace glyphset_font
