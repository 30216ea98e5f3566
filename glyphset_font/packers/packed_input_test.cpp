// The unpackers' shared loop: content past the limit of font input is
// refused however the pieces fall, and a packer's error stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "glyphset_font/input_limit.h"
#include "glyphset_font/packers/packed_input.h"

namespace {

using glyphset_font::FontError;
using glyphset_font::largest_font_input;
using glyphset_font::Result;
using glyphset_font::unpack_in_pieces;

// A packer of `total` bytes of 7 that writes at most `most` a call.
glyphset_font::UnpackStep sevens(std::size_t total, std::size_t most = SIZE_MAX)
{
    auto left = std::make_shared<std::size_t>(total);
    return [left, most](std::span<std::uint8_t> room, std::size_t &filled) {
        filled = std::min({room.size(), *left, most});
        std::memset(room.data(), 7, filled); // 256 MB a case: memset, not a byte loop under the sanitisers
        *left -= filled;
        return Result<bool>(*left == 0);
    };
}

TEST(PackedInput, ContentUpToTheLimitIsTaken)
{
    for (std::size_t total : {std::size_t(0), std::size_t(1), std::size_t(4096), std::size_t(100000)}) {
        auto out = unpack_in_pieces(100, "xz", sevens(total));
        ASSERT_TRUE(out.ok()) << total;
        EXPECT_EQ(out.value().size(), total);
        EXPECT_EQ(std::count(out.value().begin(), out.value().end(), 7), std::ptrdiff_t(total));
    }
}

TEST(PackedInput, ContentPastTheLimitIsRefused)
{
    // Exactly the limit is taken; one byte more, in one piece or in many, is not.
    EXPECT_TRUE(unpack_in_pieces(1, "gzip", sevens(largest_font_input)).ok());
    for (std::size_t most : {SIZE_MAX, std::size_t(1) << 20}) {
        auto out = unpack_in_pieces(1, "bzip2", sevens(largest_font_input + 1, most));
        ASSERT_FALSE(out.ok()) << most;
        EXPECT_EQ(out.error().message, "bzip2 content is larger than any font");
    }
}

TEST(PackedInput, AnErrorStopsIt)
{
    int calls = 0;
    auto out = unpack_in_pieces(10, "xz", [&calls](std::span<std::uint8_t>, std::size_t &filled) {
        filled = 0;
        return ++calls < 3 ? Result<bool>(false) : Result<bool>(FontError::bad("xz data is truncated"));
    });
    ASSERT_FALSE(out.ok());
    EXPECT_EQ(out.error().message, "xz data is truncated");
    EXPECT_EQ(calls, 3);
}

} // namespace
