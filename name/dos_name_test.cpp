// The making of a DOS name, held against the rule itself: whatever the
// file is called, GLYPHSET takes the name typed and DOSBox can open the
// file, and a name is kept exactly when nothing stands in its way.
#include "name/dos_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "name/check_font_name.h"
#include "test_support/name_rule_cases.h"

namespace {

using namespace name_rule;

const std::vector<std::string> devices = {"CON", "NUL", "PRN"}, taken = {"T.BAT", "OUT.TXT"};

void expect_usable(const std::string &name)
{
    const DosName made = dos_name(name, devices, taken);
    EXPECT_EQ(check_font_name(made.typed.c_str()), -1) << name << " typed as " << made.typed;
    const auto dot = made.on_drive.find('.');
    const std::string base = made.on_drive.substr(0, dot);
    EXPECT_TRUE(base.size() >= 1 && base.size() <= 8 && made.on_drive.find('.', dot + 1) == std::string::npos &&
                (dot == std::string::npos || made.on_drive.size() - dot - 1 <= 3))
        << name << " is " << made.on_drive << " on the drive";
    for (char c : made.on_drive)
        EXPECT_FALSE(std::islower(static_cast<unsigned char>(c))) << made.on_drive;
    for (const std::string &device : devices)
        EXPECT_NE(base, device) << name;
    for (const std::string &own : taken)
        EXPECT_NE(made.on_drive, own) << name;
    if (made.typed == "FONT.FNT" && made.typed != name) {
        EXPECT_EQ(made.notes.size(), 1u) << name << ": the fallback says why";
    }
}

TEST(DosName, EveryNameReachesGlyphsetInAFormItTakes)
{
    for (const NameCase &c : name_cases)
        expect_usable(c.name);
    for (int code = 1; code < 256; ++code)
        for (const std::string &name : {"A" + std::string(1, char(code)) + ".FNT", std::string(1, char(code)),
                                        "ABCDEFGHI" + std::string(1, char(code)), "AB." + std::string(1, char(code))})
            expect_usable(name);
}

TEST(DosName, KeepsANameUnlessSomethingStandsInItsWay)
{
    const struct {
        std::string name, typed, on_drive;
        std::size_t notes;
    } cases[] = {
        {"font.fnt", "font.fnt", "FONT.FNT", 0},           // kept, case and all
        {"x", "x", "X.FNT", 1},                            // GLYPHSET adds .FNT
        {"ABCDEFGHIJ.X", "ABCDEFGHIJ.X", "ABCDEFGH.X", 1}, // DOS reads 8 characters
        {"a.fnt", "FONT.FNT", "FONT.FNT", 1},              // a dot in second place
        {"nul", "FONT.FNT", "FONT.FNT", 1},                // NUL.FNT is a device all the same
        {"con.txt", "FONT.FNT", "FONT.FNT", 1},
        {"out.txt", "FONT.FNT", "FONT.FNT", 1}, // a file already on the drive
        {"A%1.FNT", "FONT.FNT", "FONT.FNT", 1}, // the batch file would expand it
        {"AB.C.D", "FONT.FNT", "FONT.FNT", 1},  // DOSBox opens no name of two dots
    };
    for (const auto &c : cases) {
        const DosName made = dos_name(c.name, devices, taken);
        EXPECT_EQ(made.typed, c.typed) << c.name;
        EXPECT_EQ(made.on_drive, c.on_drive) << c.name;
        EXPECT_EQ(made.notes.size(), c.notes) << c.name;
    }
}

} // namespace
