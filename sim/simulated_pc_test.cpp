#include <gtest/gtest.h>

#include <vector>

#include "platform/dos_calls.h"
#include "sim/run_program.h"
#include "test_support/test_data.h"

namespace {

// DOS keeps a file's position in 32 bits: a relative seek beyond them wraps
// round to the start of the file, and a read from there delivers the
// file's own bytes (never bytes from before the file).
TEST(SimulatedDos, APositionBeyond32BitsWrapsRound)
{
    SimulatedPc pc;
    pc.add_file("F.FNT", test_font());
    std::vector<uint8_t> far_end(16, 0xEE), wrapped(16, 0xEE);
    int64_t positions[3] = {};
    int16_t read_far = -1, read_wrapped = -1;
    run_on(pc, [&] {
        static char name[] = "F.FNT";
        ASSERT_TRUE(file_open_read(name));
        positions[0] = seek_to(0x7FFFFFFF, 0);
        positions[1] = seek_to(0x7FFFFFFF, 1); // FFFFFFFEh: far past the end
        read_far = file_read(far_end.data(), 16);
        positions[2] = seek_to(3, 1); // FFFFFFFEh + 3 wraps to 1
        read_wrapped = file_read(wrapped.data(), 16);
        file_close();
    });
    EXPECT_EQ(positions[0], 0x7FFFFFFF);
    EXPECT_EQ(positions[1], 0xFFFFFFFE);
    EXPECT_EQ(read_far, 0);
    EXPECT_EQ(far_end, std::vector<uint8_t>(16, 0xEE));
    EXPECT_EQ(positions[2], 1);
    EXPECT_EQ(read_wrapped, 16);
    const std::vector<uint8_t> font = test_font();
    EXPECT_EQ(wrapped, std::vector<uint8_t>(font.begin() + 1, font.begin() + 17));
}

} // namespace
