#include <gtest/gtest.h>

#include <cstring>

#include "font/font_image.h"
#include "platform/console.h"
#include "sim/run_program.h"
#include "test_support/test_data.h"
#include "video/install_font.h"

namespace {

constexpr uint16_t ds = SimulatedPc::program_segment;

// Fills the font image and installs it in a fresh run; returns the font
// image's offset in the data segment.
uint16_t install_on(SimulatedPc &pc)
{
    uint16_t offset = 0;
    int status = run_on(pc, [&] {
        std::memcpy(font_image, test_font().data(), font_image_size);
        offset = near_offset(font_image);
        install_font("COURIER.FNT");
        end_program(0);
    });
    EXPECT_EQ(status, 0);
    return offset;
}

SimulatedPc with_service()
{
    SimulatedPc pc;
    pc.video = video_models::vga;
    pc.service_loaded = true;
    return pc;
}

void expect_registers(const CpuRegisters &r, uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, uint16_t si,
                      uint16_t di, uint16_t es, const char *call)
{
    EXPECT_EQ(r.ax, ax) << call;
    EXPECT_EQ(r.bx, bx) << call;
    EXPECT_EQ(r.cx, cx) << call;
    EXPECT_EQ(r.dx, dx) << call;
    EXPECT_EQ(r.si, si) << call;
    EXPECT_EQ(r.di, di) << call;
    EXPECT_EQ(r.es, es) << call;
    EXPECT_EQ(r.ds, ds) << call;
}

const char loaded_and_active[] = "EGA font \"COURIER.FNT\" loaded & activated.\r\n";
const char loaded_not_active[] = "EGA font \"COURIER.FNT\" loaded, but not activated.\r\n";

TEST(InstallFont, WithoutAServiceLoadsBlockZeroThroughTheBios)
{
    for (VideoBiosModel video : {video_models::vga, video_models::ega}) {
        SimulatedPc pc;
        pc.video = video;
        uint16_t offset = install_on(pc);
        EXPECT_EQ(pc.block_glyphs(0), test_font());
        ASSERT_EQ(pc.observed.font_loads.size(), 1u);
        const CpuRegisters &load = pc.observed.font_loads[0];
        EXPECT_EQ(load.ax, 0x1100);
        EXPECT_EQ(load.bx, 0x1000); // 16 bytes a glyph, block 0
        EXPECT_EQ(load.cx, 256);
        EXPECT_EQ(load.dx, 0);
        EXPECT_EQ(load.es, ds);
        EXPECT_EQ(load.bp, offset);
        EXPECT_EQ(pc.observed.output, loaded_and_active);
    }
}

TEST(LoadFontBlock, UsesTheLowByteOfTheBlockAndAlways16Lines)
{
    SimulatedPc pc;
    run_on(pc, [&] {
        std::memcpy(font_image, test_font().data(), font_image_size);
        load_font_block(near_offset(font_image), 0x0103, 0, 256);
        load_font_block(near_offset(font_image) + 16 * 0x41, 0x0100, 0x41, 2);
    });
    ASSERT_EQ(pc.observed.font_loads.size(), 2u);
    EXPECT_EQ(pc.observed.font_loads[0].bx, 0x1003);
    EXPECT_EQ(pc.block_glyphs(3), test_font());
    EXPECT_EQ(pc.observed.font_loads[1].bx, 0x1000);
    EXPECT_EQ(pc.observed.font_loads[1].dx, 0x41);
    EXPECT_EQ(pc.observed.font_loads[1].cx, 2);
    std::vector<uint8_t> block0 = pc.block_glyphs(0);
    std::vector<uint8_t> expected(font_image_size, 0);
    const size_t glyph_41h = 16 * size_t(0x41);
    std::memcpy(&expected[glyph_41h], &test_font()[glyph_41h], 32);
    EXPECT_EQ(block0, expected);
}

// An EGA or VGA keeps character generator blocks 0-3 16 KB apart in plane
// 2 and blocks 4-7 8 KB above them; a load lands there and nowhere else.
TEST(LoadFontBlock, EachBlockLandsWhereTheAdapterKeepsIt)
{
    const struct {
        uint16_t block;
        size_t plane2_offset;
    } cases[] = {{0, 0x0000}, {1, 0x4000}, {3, 0xC000}, {4, 0x2000}, {5, 0x6000}, {7, 0xE000}};
    for (const auto &c : cases) {
        SimulatedPc pc;
        run_on(pc, [&] {
            std::memcpy(font_image, test_font().data(), font_image_size);
            load_font_block(near_offset(font_image), c.block, 0, 256);
        });
        std::vector<uint8_t> expected(size_t{64} * 1024, 0);
        for (size_t code = 0; code < 256; ++code)
            std::memcpy(&expected[c.plane2_offset + code * 32], &test_font()[code * 16], 16);
        EXPECT_EQ(pc.observed.plane2, expected) << "block " << c.block;
    }
}

TEST(InstallFont, HandsTheImageToAServiceThatChangesOnlyAl)
{
    SimulatedPc pc = with_service();
    uint16_t offset = install_on(pc);
    ASSERT_EQ(pc.observed.service_calls.size(), 3u);
    expect_registers(pc.observed.service_calls[0], 0xAFAF, 0, 0, 0, 0, 0, ds, "installation check");
    expect_registers(pc.observed.service_calls[1], 0xAF00, offset, 0, 0, 0, 0, ds, "hand-over");
    expect_registers(pc.observed.service_calls[2], 0xAFAA, offset, 0, 0, 0, 0, ds, "activation query");
    EXPECT_EQ(pc.observed.service_font, test_font());
    EXPECT_TRUE(pc.observed.font_loads.empty());
    EXPECT_EQ(pc.observed.output, loaded_and_active);
}

TEST(InstallFont, PassesWhatTheServiceReturnsOnToItsNextCall)
{
    SimulatedPc pc = with_service();
    pc.service.installation_check = [](CpuRegisters &r) {
        r = {0x00FF, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777, 0x8888, 1};
    };
    pc.service.font_hand_over = [](CpuRegisters &r) {
        r = {0x9999, 0xAAAA, 0xBBBB, 0xCCCC, 0xDDDD, 0xEEEE, 0x0101, 0x0202, 0x0303, 1};
    };
    uint16_t offset = install_on(pc);
    ASSERT_EQ(pc.observed.service_calls.size(), 3u);
    // ES goes to every call as the data segment: the program's environment
    // is put back after each interrupt.
    expect_registers(pc.observed.service_calls[1], 0xAF00, offset, 0x2222, 0x3333, 0x4444, 0x5555, ds, "hand-over");
    expect_registers(pc.observed.service_calls[2], 0xAFAA, 0xAAAA, 0xBBBB, 0xCCCC, 0xDDDD, 0xEEEE, ds,
                     "activation query");
    EXPECT_EQ(pc.observed.output, loaded_and_active);
}

TEST(InstallFont, TestsOnlyAlOfEachAnswer)
{
    auto answer = [](uint16_t ax, uint16_t carry) {
        return [=](CpuRegisters &r) {
            r.ax = ax;
            r.carry = carry;
        };
    };
    struct Case {
        uint16_t check, query, carry;
        bool present;
        const char *output;
    } const cases[] = {
        // clang-format off
        {0x12FF, 0x12FF, 0, true,  loaded_and_active},
        {0x00FF, 0xFFFE, 0, true,  loaded_not_active},
        {0x00FF, 0xAFAA, 0, true,  loaded_not_active},
        {0xFFFE, 0x00FF, 0, false, loaded_and_active},
        {0xAFAF, 0x00FF, 0, false, loaded_and_active},
        {0x00FF, 0x00FF, 1, true,  loaded_and_active},
        {0x00FF, 0x0000, 1, true,  loaded_not_active},
        // clang-format on
    };
    for (const Case &c : cases) {
        SimulatedPc pc = with_service();
        pc.service.installation_check = answer(c.check, c.carry);
        pc.service.font_hand_over = answer(0x0000, c.carry);
        pc.service.activation_query = answer(c.query, c.carry);
        install_on(pc);
        std::string what = std::to_string(c.check) + "/" + std::to_string(c.query);
        EXPECT_EQ(pc.observed.service_calls.size(), c.present ? 3u : 1u) << what;
        EXPECT_EQ(pc.observed.font_loads.size(), c.present ? 0u : 1u) << what;
        EXPECT_EQ(pc.observed.output, c.output) << what;
    }
}

} // namespace
