#include <gtest/gtest.h>

#include <cstdio>

#include "font/read_font_file.h"
#include "platform/dos_calls.h"
#include "sim/run_program.h"
#include "test_support/test_data.h"

namespace {

constexpr uint16_t ds = SimulatedPc::program_segment;

struct Call {
    uint16_t ax, bx, cx, dx;
};

// The registers of each INT 21h call as the simulated DOS received them.
std::vector<Call> calls_of(const SimulatedPc &pc)
{
    std::vector<Call> calls;
    for (const CpuRegisters &r : pc.observed.dos_calls) {
        EXPECT_EQ(r.ds, ds);
        calls.push_back({r.ax, r.bx, r.cx, r.dx});
    }
    return calls;
}

bool operator==(const Call &a, const Call &b)
{
    return a.ax == b.ax && a.bx == b.bx && a.cx == b.cx && a.dx == b.dx;
}

void PrintTo(const Call &c, std::ostream *out)
{
    *out << std::hex << "{" << c.ax << " " << c.bx << " " << c.cx << " " << c.dx << "}";
}

TEST(DosCalls, PackTheirArgumentsIntoTheRegistersDosReads)
{
    SimulatedPc pc;
    pc.add_file("F.FNT", test_font());
    std::vector<uint8_t> buffer(16);
    uint16_t name_offset = 0, buffer_offset = 0;
    bool opened = false;
    int64_t positions[3] = {};
    int status = run_on(pc, [&] {
        static char name[] = "F.FNT";
        name_offset = near_offset(name);
        buffer_offset = near_offset(buffer.data());
        opened = file_open_read(name);
        positions[0] = seek_to(0x00012345, 0);
        positions[1] = seek_to(-0x12345, 1);
        positions[2] = seek_to(0, 2);
        EXPECT_EQ(seek_to(-1, 0), -1); // before the start
        EXPECT_EQ(file_read(buffer.data(), 16), 0);
        EXPECT_EQ(file_close(), 0);
        EXPECT_EQ(file_close(), -1); // no longer open
        write_standard_output('o');
        write_standard_output('k');
        process_exit(0xA5);
    });
    EXPECT_EQ(status, 0xA5);
    EXPECT_TRUE(opened); // handle 5, which the calls below pass in BX
    EXPECT_EQ(positions[0], 0x12345);
    EXPECT_EQ(positions[1], 0);
    EXPECT_EQ(positions[2], 4096);
    // Each byte is written from the one static that the writer keeps for it.
    ASSERT_EQ(pc.observed.dos_calls.size(), 11u);
    const uint16_t byte_offset = pc.observed.dos_calls[8].dx;
    std::vector<Call> expected = {
        {0x3D00, 0, 0, name_offset}, {0x4200, 5, 0x0001, 0x2345},    {0x4201, 5, 0xFFFE, 0xDCBB}, {0x4202, 5, 0, 0},
        {0x4200, 5, 0xFFFF, 0xFFFF}, {0x3F00, 5, 16, buffer_offset}, {0x3E00, 5, 0, 0},           {0x3E00, 5, 0, 0},
        {0x4000, 1, 1, byte_offset}, {0x4000, 1, 1, byte_offset},    {0x4CA5, 0, 0, 0},
    };
    EXPECT_EQ(calls_of(pc), expected);
    EXPECT_EQ(pc.observed.output, "ok");
}

TEST(DosCalls, TheSimulatedDosAnswersWithItsErrorCodes)
{
    struct Case {
        const char *name;
        bool opens;
        uint16_t error;
    } const cases[] = {
        {"F.FNT", true, 0},
        {"f.fnt", true, 0}, // DOS matches names in upper case
        {"MISSING.FNT", false, dos_error::file_not_found},
        {"C:\\MISSING.FNT", false, dos_error::file_not_found},
        {"NODIR\\F.FNT", false, dos_error::path_not_found},
        {"FONTS\\MISSING", false, dos_error::file_not_found},
        {"FONTS", false, dos_error::access_denied}, // a directory
        {"CON", true, 0},
        {"NUL.FNT", true, 0},
        {"C:\\FONTS\\CON.FNT", true, 0},
    };
    for (const Case &c : cases) {
        SimulatedPc pc;
        pc.add_file("F.FNT", test_font());
        pc.add_directory("FONTS");
        CpuRegisters cpu = {};
        run_on(pc, [&] {
            static char name[64];
            ASSERT_LT(std::snprintf(name, sizeof name, "%s", c.name), int(sizeof name));
            cpu.ax = 0x3D00;
            cpu.dx = near_offset(name);
            cpu.ds = cpu.es = ds;
            interrupt_call(Vector::dos, &cpu);
        });
        EXPECT_EQ(cpu.carry, c.opens ? 0 : 1) << c.name;
        if (!c.opens) {
            EXPECT_EQ(cpu.ax, c.error) << c.name;
        }
        EXPECT_EQ(pc.observed.open_handles, c.opens ? 1 : 0) << c.name;
    }
}

} // namespace
