#include <gtest/gtest.h>

#include "font/font_image.h"
#include "font/read_font_file.h"
#include "sim/run_program.h"
#include "test_support/test_data.h"

namespace {

struct ReadOutcome {
    FontReadResult result;
    std::string working_name;
    std::vector<uint8_t> image;
};

// One call of read_font_file in a fresh run, as the program makes it.
ReadOutcome read_on(SimulatedPc &pc, const std::string &argument)
{
    ReadOutcome outcome{};
    int status = run_on(pc, [&] {
        outcome.result = read_font_file(argument.c_str());
        outcome.working_name = working_name;
        outcome.image.assign(font_image, font_image + font_image_size);
    });
    EXPECT_EQ(status, run_returned);
    return outcome;
}

const std::vector<uint8_t> untouched(font_image_size, 0);

TEST(ReadFontFile, FormsTheWorkingNameAndOpensIt)
{
    struct Case {
        std::string argument, working_name;
    } const cases[] = {
        {"COURIER", "COURIER.FNT"},
        {"courier", "courier.FNT"},
        {"COURIER.F16", "COURIER.F16"},
        {"COURIER.", "COURIER."},
        {"C:\\FONTS.OLD\\COURIER", "C:\\FONTS.OLD\\COURIER"},
        {std::string(64, 'A'), std::string(64, 'A') + ".FNT"},
    };
    for (const Case &c : cases) {
        SimulatedPc pc;
        pc.add_file(c.working_name, test_font());
        ReadOutcome outcome = read_on(pc, c.argument);
        EXPECT_EQ(outcome.working_name, c.working_name);
        EXPECT_EQ(outcome.result, FontReadResult::loaded) << c.argument;
        EXPECT_EQ(outcome.image, test_font());
        EXPECT_EQ(pc.observed.file_log.front(), "open " + c.working_name);
        EXPECT_EQ(pc.observed.open_handles, 0);
    }
}

TEST(ReadFontFile, AcceptsOnlyExactly4096Bytes)
{
    for (size_t length : {0u, 2048u, 3584u, 4095u, 4097u, 4096u + 65536u}) {
        SimulatedPc pc;
        pc.add_file("F.FNT", pattern_bytes(length));
        ReadOutcome outcome = read_on(pc, "F");
        EXPECT_EQ(outcome.result, FontReadResult::wrong_length) << length;
        EXPECT_EQ(outcome.image, untouched);
        EXPECT_EQ(pc.observed.file_log.back(), "close");
        EXPECT_EQ(pc.observed.open_handles, 0);
    }
}

TEST(ReadFontFile, KeepsEveryByteAsStored)
{
    std::vector<uint8_t> font(font_image_size, 0x1A);
    for (size_t i = 0; i + 1 < font.size(); i += 3) {
        font[i] = 0x0D;
        font[i + 1] = 0x0A;
    }
    SimulatedPc pc;
    pc.add_file("TEXTY.FNT", font);
    pc.dos_faults = {{.function = dos_function::close, .error = dos_error::invalid_handle}}; // not looked at
    ReadOutcome outcome = read_on(pc, "TEXTY");
    EXPECT_EQ(outcome.result, FontReadResult::loaded);
    EXPECT_EQ(outcome.image, font);
    EXPECT_EQ(pc.observed.open_handles, 0);
}

TEST(ReadFontFile, CannotOpenAMissingFileOrADirectory)
{
    for (const char *argument : {"MISSING", "FONTS", "FONTS.FNT"}) {
        SimulatedPc pc;
        pc.add_directory("FONTS");
        pc.add_directory("FONTS.FNT");
        ReadOutcome outcome = read_on(pc, argument);
        EXPECT_EQ(outcome.result, FontReadResult::cannot_open) << argument;
        EXPECT_EQ(pc.observed.file_log, std::vector<std::string>{"open " + outcome.working_name});
        EXPECT_EQ(pc.observed.open_handles, 0);
    }
}

TEST(ReadFontFile, ADeviceHasTheWrongLengthAndIsNeverRead)
{
    SimulatedPc pc;
    ReadOutcome outcome = read_on(pc, "CON");
    EXPECT_EQ(outcome.working_name, "CON.FNT");
    EXPECT_EQ(outcome.result, FontReadResult::wrong_length);
    for (const std::string &step : pc.observed.file_log)
        EXPECT_EQ(step.rfind("read", 0), std::string::npos) << step;
    EXPECT_EQ(pc.observed.open_handles, 0);
}

TEST(ReadFontFile, FaultsAtEachStepGiveTheWrongLengthAndClose)
{
    struct Case {
        const char *what;
        std::vector<DosFault> faults;
    } const cases[] = {
        {"position cannot be noted",
         {{.function = dos_function::seek, .method = 1, .error = dos_error::invalid_handle}}},
        {"end cannot be found", {{.function = dos_function::seek, .method = 2, .error = dos_error::invalid_handle}}},
        {"read falls short", {{.function = dos_function::read, .answer = 4000}}},
        {"read delivers nothing", {{.function = dos_function::read, .answer = 0}}},
        {"read fails", {{.function = dos_function::read, .error = dos_error::access_denied}}},
        {"read fails and close fails",
         {{.function = dos_function::read, .error = dos_error::access_denied},
          {.function = dos_function::close, .error = dos_error::invalid_handle}}},
    };
    for (const Case &c : cases) {
        SimulatedPc pc;
        pc.add_file("F.FNT", test_font());
        pc.dos_faults = c.faults;
        ReadOutcome outcome = read_on(pc, "F");
        EXPECT_EQ(outcome.result, FontReadResult::wrong_length) << c.what;
        EXPECT_EQ(pc.observed.file_log.back(), "close") << c.what;
        EXPECT_EQ(pc.observed.open_handles, 0) << c.what;
    }
}

TEST(ReadFontFile, ReadsTheWholeFontInOneRequestFromTheStart)
{
    SimulatedPc pc;
    pc.add_file("F.FNT", test_font());
    read_on(pc, "F");
    std::vector<std::string> expected = {"open F.FNT", "seek 1", "seek 2", "seek 0", "read 4096", "close"};
    EXPECT_EQ(pc.observed.file_log, expected);
}

} // namespace
