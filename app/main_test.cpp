#include <gtest/gtest.h>

#include "sim/run_program.h"
#include "test_support/test_data.h"

namespace {

struct RunCase {
    const char *what;
    VideoBiosModel video;
    std::vector<std::string> arguments;
    int status;
    std::string after_banner;
};

SimulatedPc disk_with_fonts()
{
    SimulatedPc pc;
    pc.add_file("COURIER.FNT", test_font());
    pc.add_file("SHORT.FNT", pattern_bytes(3584));
    pc.add_file("C:\\FONTS\\EGA.F16", test_font());
    pc.add_directory("FONTS.FNT");
    return pc;
}

TEST(Glyphset, EachOutcomeWritesItsMessageAndEndsWithItsStatus)
{
    using namespace video_models;
    const RunCase cases[] = {
        {"loaded through the BIOS on a VGA", vga, {"COURIER"}, 0, "EGA font \"COURIER.FNT\" loaded & activated.\r\n"},
        {"loaded on an EGA, path and extension",
         ega,
         {"C:\\FONTS\\EGA.F16"},
         0,
         "EGA font \"C:\\FONTS\\EGA.F16\" loaded & activated.\r\n"},
        {"lower case, further arguments ignored",
         vga,
         {"courier", "SHORT", "*"},
         0,
         "EGA font \"courier.FNT\" loaded & activated.\r\n"},
        {"CGA", cga, {"COURIER"}, 1, "Enhanced Graphics Adapter is required !\r\n\a"},
        {"MDA", mda, {"COURIER"}, 1, "Enhanced Graphics Adapter is required !\r\n\a"},
        {"MCGA", mcga, {"COURIER"}, 1, "Enhanced Graphics Adapter is required !\r\n\a"},
        {"adapter before argument count", cga, {}, 1, "Enhanced Graphics Adapter is required !\r\n\a"},
        {"no argument", vga, {}, 2, "Format: GLYPHSET [d:][\\path\\]filename[.ext|.FNT]\r\n"},
        {"invalid name, echoed as typed", vga, {"A.FNT"}, 3, "\"A.FNT\" is an invalid file name !\r\n\a"},
        {"invalid name with a control byte", vga, {"AB\x1b"}, 3, "\"AB\x1b\" is an invalid file name !\r\n\a"},
        {"empty quoted argument", vga, {""}, 3, "\"\" is an invalid file name !\r\n\a"},
        {"missing file", vga, {"MISSING"}, 4, "\"MISSING.FNT\" does not exist !\r\n\a"},
        {"directory", ega, {"FONTS"}, 4, "\"FONTS.FNT\" does not exist !\r\n\a"},
        {"wrong length", vga, {"SHORT"}, 5, "\"SHORT.FNT\" doesn't appear to be a font file !\r\n\a"},
        {"console device", vga, {"CON"}, 5, "\"CON.FNT\" doesn't appear to be a font file !\r\n\a"},
        {"VGA BIOS with an empty mode table",
         vga_empty_table,
         {"COURIER"},
         0,
         "EGA font \"COURIER.FNT\" loaded & activated.\r\n"},
    };
    for (const RunCase &c : cases) {
        SimulatedPc pc = disk_with_fonts();
        pc.video = c.video;
        EXPECT_EQ(run_glyphset(pc, c.arguments), c.status) << c.what;
        EXPECT_EQ(pc.observed.output, banner_bytes() + c.after_banner) << c.what;
        EXPECT_EQ(pc.observed.open_handles, 0) << c.what;
        // Only a successful run touches the character generator.
        EXPECT_EQ(pc.observed.font_loads.size(), c.status == 0 ? 1u : 0u) << c.what;
        if (c.status == 0) {
            EXPECT_EQ(pc.block_glyphs(0), test_font()) << c.what;
        }
        // The adapter and the name are checked before any file is touched.
        if (c.status != 0 && c.status <= 3) {
            EXPECT_TRUE(pc.observed.file_log.empty()) << c.what;
        }
    }
}

// MS-DOS's devices open whatever extension or folder goes with the name,
// and ahead of a file of the same name; a device has no length, so GLYPHSET
// calls it no font and never reads it. A name that only looks like one is
// a file like any other.
TEST(Glyphset, ADeviceNameIsNoFontWhateverItsExtensionOrFolder)
{
    const std::string no_font = "\" doesn't appear to be a font file !\r\n\a";
    const std::string missing = "\" does not exist !\r\n\a";
    struct Case {
        const char *typed;
        const char *working_name;
        int status;
    } const cases[] = {
        // clang-format off
        {"CON", "CON.FNT", 5},   {"NUL", "NUL.FNT", 5},   {"AUX", "AUX.FNT", 5},       {"PRN", "PRN.FNT", 5},
        {"COM1", "COM1.FNT", 5}, {"COM2", "COM2.FNT", 5}, {"COM3", "COM3.FNT", 5},     {"COM4", "COM4.FNT", 5},
        {"LPT1", "LPT1.FNT", 5}, {"LPT2", "LPT2.FNT", 5}, {"LPT3", "LPT3.FNT", 5},     {"CLOCK$", "CLOCK$.FNT", 5},
        {"LPT1.FNT", "LPT1.FNT", 5},     // a file of that name is on the disk: the device comes first
        {"nul.xyz", "nul.xyz", 5},       {"Com1.", "Com1.", 5},
        {"C:\\NUL", "C:\\NUL.FNT", 5}, {"FONTS\\PRN.F16", "FONTS\\PRN.F16", 5},
        {"NODIR\\NUL", "NODIR\\NUL.FNT", 4}, // a device is found only in a folder that is there
        {"COM5", "COM5.FNT", 4},         {"LPT4", "LPT4.FNT", 4},   {"LPT", "LPT.FNT", 4},
        {"NULL", "NULL.FNT", 4},         {"CONSOLE", "CONSOLE.FNT", 4}, {"CLOCK", "CLOCK.FNT", 4},
        {"CON1.FNT", "CON1.FNT", 4},     {"XNUL", "XNUL.FNT", 4},
        // clang-format on
    };
    for (const Case &c : cases) {
        SimulatedPc pc;
        pc.video = video_models::vga;
        pc.add_directory("FONTS");
        pc.add_file("LPT1.FNT", test_font());
        EXPECT_EQ(run_glyphset(pc, {c.typed}), c.status) << c.typed;
        std::string message = "\"" + std::string(c.working_name) + (c.status == 5 ? no_font : missing);
        EXPECT_EQ(pc.observed.output, banner_bytes() + message) << c.typed;
        EXPECT_EQ(pc.observed.file_log.front(), "open " + std::string(c.working_name)) << c.typed;
        for (const std::string &step : pc.observed.file_log)
            EXPECT_EQ(step.rfind("read", 0), std::string::npos) << c.typed << ": " << step;
        EXPECT_EQ(pc.observed.open_handles, 0) << c.typed;
        EXPECT_TRUE(pc.observed.font_loads.empty()) << c.typed;
    }
}

TEST(Glyphset, AReadThatFallsShortIsNotAFontAndLoadsNothing)
{
    SimulatedPc pc = disk_with_fonts();
    pc.video = video_models::vga;
    pc.dos_faults = {{.function = dos_function::read, .answer = 2048}};
    EXPECT_EQ(run_glyphset(pc, {"COURIER"}), 5);
    EXPECT_EQ(pc.observed.output, banner_bytes() + "\"COURIER.FNT\" doesn't appear to be a font file !\r\n\a");
    EXPECT_TRUE(pc.observed.font_loads.empty());
    EXPECT_EQ(pc.observed.open_handles, 0);
}

// Every INT 21h call the program makes, through every answer DOS can give.
TEST(Glyphset, EveryDosFaultGivesItsStatusAndClosesWhatItOpened)
{
    namespace call = dos_function;
    using namespace dos_error;
    const std::string installed = "EGA font \"COURIER.FNT\" loaded & activated.\r\n";
    const std::string missing = "\"COURIER.FNT\" does not exist !\r\n\a";
    const std::string not_a_font = "\"COURIER.FNT\" doesn't appear to be a font file !\r\n\a";
    const int64_t nonsense = 0x12345678;
    struct Case {
        const char *what;
        std::vector<DosFault> faults;
        int status;
        const std::string &after_banner;
    } const cases[] = {
        {"no fault", {}, 0, installed},
        {"open: file not found", {{.function = call::open, .error = file_not_found}}, 4, missing},
        {"open: path not found", {{.function = call::open, .error = path_not_found}}, 4, missing},
        {"open: too many open files", {{.function = call::open, .error = too_many_open_files}}, 4, missing},
        {"open: access denied", {{.function = call::open, .error = access_denied}}, 4, missing},
        {"open: invalid access code", {{.function = call::open, .error = invalid_access_code}}, 4, missing},
        {"open: sharing violation", {{.function = call::open, .error = sharing_violation}}, 4, missing},
        {"noting the position fails", {{.function = call::seek, .method = 1, .error = invalid_handle}}, 5, not_a_font},
        {"noting the position makes no sense",
         {{.function = call::seek, .method = 1, .answer = nonsense}},
         5,
         not_a_font},
        {"finding the end fails", {{.function = call::seek, .method = 2, .error = invalid_handle}}, 5, not_a_font},
        {"the end makes no sense", {{.function = call::seek, .method = 2, .answer = nonsense}}, 5, not_a_font},
        {"the end is past 2 GB", {{.function = call::seek, .method = 2, .answer = 0x80001000}}, 5, not_a_font},
        // The read then starts at the end and falls short.
        {"seeking back fails", {{.function = call::seek, .method = 0, .error = invalid_handle}}, 5, not_a_font},
        // DOS moved the pointer; the position it reports is not looked at.
        {"seeking back reports nonsense", {{.function = call::seek, .method = 0, .answer = nonsense}}, 0, installed},
        {"read falls short", {{.function = call::read, .answer = 4095}}, 5, not_a_font},
        {"read delivers nothing", {{.function = call::read, .answer = 0}}, 5, not_a_font},
        {"read fails", {{.function = call::read, .error = access_denied}}, 5, not_a_font},
        {"close fails after a good read", {{.function = call::close, .error = invalid_handle}}, 0, installed},
        {"close fails after a bad read",
         {{.function = call::read, .error = access_denied}, {.function = call::close, .error = invalid_handle}},
         5,
         not_a_font},
    };
    for (const Case &c : cases) {
        SimulatedPc pc = disk_with_fonts();
        pc.video = video_models::vga;
        pc.dos_faults = c.faults;
        EXPECT_EQ(run_glyphset(pc, {"COURIER"}), c.status) << c.what;
        EXPECT_EQ(pc.observed.output, banner_bytes() + c.after_banner) << c.what;
        EXPECT_EQ(pc.observed.open_handles, 0) << c.what;
        const std::vector<std::string> &log = pc.observed.file_log;
        ASSERT_FALSE(log.empty()) << c.what;
        EXPECT_EQ(log.front(), "open COURIER.FNT") << c.what;
        if (c.status != 4) {
            EXPECT_EQ(log.back(), "close") << c.what;
        } else {
            EXPECT_EQ(log.size(), 1u) << c.what;
        }
        if (c.status == 0) {
            EXPECT_EQ(pc.block_glyphs(0), test_font()) << c.what;
        } else {
            EXPECT_TRUE(pc.observed.font_loads.empty()) << c.what;
        }
    }
}

// A DOS error at any one INT 21h call of a good run: a failed write loses
// its bytes and nothing else, a failed open, seek or read gives its status,
// a failed close changes nothing.
TEST(Glyphset, ADosErrorAtAnyCallHasItsOneOutcome)
{
    auto good_run = [] {
        SimulatedPc pc = disk_with_fonts();
        pc.video = video_models::vga;
        return pc;
    };
    SimulatedPc clean = good_run();
    ASSERT_EQ(run_glyphset(clean, {"COURIER"}), 0);
    const std::vector<CpuRegisters> calls = clean.observed.dos_calls;
    ASSERT_EQ(calls.back().ah(), dos_function::exit);
    size_t written = 0; // bytes on standard output before call k
    for (size_t k = 0; k + 1 < calls.size(); ++k) {
        SimulatedPc pc = good_run();
        pc.fail_call = int(k);
        int status = run_glyphset(pc, {"COURIER"});
        uint8_t function = calls[k].ah();
        std::string output = clean.observed.output;
        int expected = 0;
        if (function == dos_function::write)
            output.erase(written, calls[k].cx);
        else if (function == dos_function::open)
            expected = 4, output = banner_bytes() + "\"COURIER.FNT\" does not exist !\r\n\a";
        else if (function == dos_function::seek || function == dos_function::read)
            expected = 5, output = banner_bytes() + "\"COURIER.FNT\" doesn't appear to be a font file !\r\n\a";
        EXPECT_EQ(status, expected) << "call " << k;
        EXPECT_EQ(pc.observed.output, output) << "call " << k;
        EXPECT_EQ(pc.observed.open_handles, 0) << "call " << k;
        EXPECT_EQ(pc.observed.font_loads.size(), expected == 0 ? 1u : 0u) << "call " << k;
        if (function == dos_function::write)
            written += calls[k].cx;
    }
}

TEST(Glyphset, AServiceThatDoesNotActivateStillEndsWithStatusZero)
{
    for (bool active : {true, false}) {
        SimulatedPc pc = disk_with_fonts();
        pc.video = video_models::vga;
        pc.service_loaded = true;
        if (!active)
            pc.service.activation_query = [](CpuRegisters &r) { r.ax = 0; };
        EXPECT_EQ(run_glyphset(pc, {"COURIER"}), 0);
        EXPECT_EQ(pc.observed.output, banner_bytes() + "EGA font \"COURIER.FNT\" loaded" +
                                          (active ? " & activated.\r\n" : ", but not activated.\r\n"));
        EXPECT_EQ(pc.observed.service_font, test_font());
        EXPECT_TRUE(pc.observed.font_loads.empty());
    }
}

} // namespace
