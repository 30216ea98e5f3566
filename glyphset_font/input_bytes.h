#pragma once
// The bytes of an input file, held whole: mapped from the file where the
// system can map it, so that a font of megabytes (Unifont's hex, 3.7 MB)
// costs neither a copy nor pages of the tool's own; read into memory
// otherwise.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace glyphset_font {

class InputBytes {
public:
    explicit InputBytes(std::vector<std::uint8_t> read) : read_(std::move(read)) {}
    // The first `size` bytes of the open file `fd`, mapped read-only; none
    // when the system cannot map it. The mapping outlives `fd`.
    static std::optional<InputBytes> map(int fd, std::size_t size);

    InputBytes(InputBytes &&other) noexcept;
    InputBytes &operator=(InputBytes &&) = delete;
    InputBytes(const InputBytes &) = delete;
    InputBytes &operator=(const InputBytes &) = delete;
    ~InputBytes();

    std::span<const std::uint8_t> bytes() const;

private:
    InputBytes(void *mapped, std::size_t size) : mapped_(mapped), mapped_size_(size) {}

    std::vector<std::uint8_t> read_;
    void *mapped_ = nullptr;
    std::size_t mapped_size_ = 0;
};

} // namespace glyphset_font
