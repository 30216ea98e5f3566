#include <gtest/gtest.h>

#include "sim/run_program.h"
#include "test_support/test_data.h"
#include "video/check_adapter.h"
#include "video/video_config.h"

namespace {

struct AdapterOutcome {
    int16_t accepted;
    uint8_t adapter_class;
};

AdapterOutcome check_on(VideoBiosModel video)
{
    SimulatedPc pc;
    pc.video = video;
    AdapterOutcome outcome{};
    run_on(pc, [&] {
        outcome.accepted = check_adapter();
        outcome.adapter_class = detected_adapter_class();
    });
    return outcome;
}

VideoBiosModel with_combination(VideoBiosModel video, bool answers, uint8_t code)
{
    video.answers_combination = answers;
    video.combination_code = code;
    return video;
}

TEST(CheckAdapter, FindsTheClassFromTheBiosAnswers)
{
    using namespace video_models;
    struct Case {
        const char *what;
        VideoBiosModel video;
        uint8_t adapter_class;
    } const cases[] = {
        {"VGA", vga, adapter_vga},
        {"EGA, colour", ega, adapter_ega},
        {"EGA, monochrome", ega_mono, adapter_ega},
        {"MCGA", mcga, adapter_mcga},
        {"EGA beside an active MDA", ega_beside_mda, adapter_mda},
        {"EGA answering mono, colour equipment", ega_mono_colour_equipment, adapter_cga},
        {"EGA answer with BL above 3", ega_bad_memory_code, adapter_cga},
        {"MDA", mda, adapter_mda},
        {"CGA", cga, adapter_cga},
        {"VGA table without 10h-13h, colour code", vga_empty_table, adapter_vga},
        {"VGA table without 10h-13h, mono code", with_combination(vga_empty_table, true, 0x07), adapter_vga},
        {"table without 10h-13h, MCGA colour code", with_combination(vga_empty_table, true, 0x0C), adapter_mcga},
        {"table without 10h-13h, MCGA mono code", with_combination(vga_empty_table, true, 0x0B), adapter_mcga},
        {"table without 10h-13h, no combination answer", with_combination(vga_empty_table, false, 0x08), adapter_mcga},
        {"MCGA table, VGA combination code", with_combination(mcga, true, 0x08), adapter_mcga},
    };
    for (const Case &c : cases) {
        AdapterOutcome outcome = check_on(c.video);
        EXPECT_EQ(outcome.adapter_class, c.adapter_class) << c.what;
        bool passes = c.adapter_class == adapter_ega || c.adapter_class == adapter_vga;
        EXPECT_EQ(outcome.accepted, passes ? -1 : 0) << c.what;
    }
}

} // namespace
