#include <gtest/gtest.h>

#include "font/font_image.h"
#include "font/read_font_file.h"
#include "sim/run_program.h"
#include "sim/test_support.h"

namespace {

struct ReadOutcome {
    FontReadResult result;
    std::string working_name;
    std::vector<uint8_t> image;
};

// One call of read_font_file in a fresh process, as the program makes it.
ReadOutcome read_on(SimulatedPc &pc, const std::string &argument)
{
    int status = run_isolated(pc, [&] {
        FontReadResult result = read_font_file(argument.c_str());
        pc.observed.notes["result"] = std::to_string(int(result));
        pc.observed.notes["name"] = working_name;
        pc.observed.notes["image"] = std::string(reinterpret_cast<char *>(font_image), font_image_size);
    });
    EXPECT_EQ(status, run_returned);
    const std::string &image = pc.observed.notes["image"];
    return {FontReadResult(std::stoi(pc.observed.notes["result"])), pc.observed.notes["name"],
            std::vector<uint8_t>(image.begin(), image.end())};
}

const std::vector<uint8_t> untouched(font_image_size, 0);

TEST(ReadFontFile, FormsTheWorkingNameAndOpensIt)
{
    struct Case {
        std::string argument, working_name;
    } cases[] = {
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
    pc.faults.close_fails = true; // not looked at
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
        FileFaults faults;
    } cases[] = {
        {"position cannot be noted", {.note_position_fails = true}},
        {"end cannot be found", {.seek_end_fails = true}},
        {"read falls short", {.short_read = 4000}},
        {"read delivers nothing", {.short_read = 0}},
        {"read fails", {.read_fails = true}},
        {"read fails and close fails", {.read_fails = true, .close_fails = true}},
    };
    for (const Case &c : cases) {
        SimulatedPc pc;
        pc.add_file("F.FNT", test_font());
        pc.faults = c.faults;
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
