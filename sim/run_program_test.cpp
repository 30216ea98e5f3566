#include <gtest/gtest.h>

#include <cstring>

#include "font/font_image.h"
#include "font/read_font_file.h"
#include "sim/run_program.h"
#include "test_support/test_data.h"

namespace {

// Many runs share the process; each must start as DOS starts the program.
TEST(RunOn, EachRunStartsWithTheProgramsStorageZero)
{
    SimulatedPc first;
    first.add_file("F.FNT", test_font());
    run_on(first, [] { read_font_file("F"); });

    SimulatedPc second;
    bool zero = false;
    run_on(second, [&] {
        zero = working_name[0] == 0 &&
               std::memcmp(font_image, std::vector<uint8_t>(font_image_size).data(), font_image_size) == 0;
    });
    EXPECT_TRUE(zero);
}

TEST(RunGlyphset, ResultsOfManyRunsInOneProcessAgree)
{
    for (int run = 0; run < 3; ++run) {
        SimulatedPc pc;
        pc.video = video_models::vga;
        pc.add_file("COURIER.FNT", test_font());
        EXPECT_EQ(run_glyphset(pc, {"COURIER"}), 0);
        EXPECT_EQ(pc.observed.output, banner_bytes() + "EGA font \"COURIER.FNT\" loaded & activated.\r\n");
        EXPECT_EQ(pc.block_glyphs(0), test_font());
    }
}

} // namespace
