// The names ./try and the page give GLYPHSET on the emulated PC: kept when
// they may stand, else FONT.FNT with the reason that the rule, the batch
// file or DOSBox gives.
#include "name/dos_name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "name/check_font_name.h"
#include "test_support/name_rule_cases.h"

namespace {

const std::vector<std::string> devices = {"CON", "NUL", "AUX", "PRN", "LPT1", "COM1", "CLOCK$"};
const std::vector<std::string> taken = {"GLYPHSET.COM", "T.BAT", "OUT.TXT"};

TEST(DosName, KeepsWhatMayStandAndRenamesTheRestWithTheReason)
{
    const struct {
        std::string given, typed, on_drive, note;
    } cases[] = {
        {"DOSNAME.FNT", "DOSNAME.FNT", "DOSNAME.FNT", ""},
        {"lower.fnt", "lower.fnt", "LOWER.FNT", ""},
        {"ab.c", "ab.c", "AB.C", ""},
        {"myfont", "myfont", "MYFONT.FNT",
         "GLYPHSET adds .FNT to a name without a dot: myfont is MYFONT.FNT on the DOS drive"},
        {"ABCDEFGHI.FN", "ABCDEFGHI.FN", "ABCDEFGH.FN",
         "DOS reads the first 8 characters of ABCDEFGHI.FN: it is ABCDEFGH.FN on the DOS drive"},
        {"NAME.", "NAME.", "NAME", ""},
        // GLYPHSET's own rule, with its reason.
        {"a.fnt", "FONT.FNT", "FONT.FNT",
         "GLYPHSET would not take the name \"a.fnt\": a dot may not be a name's first or second character; it is "
         "FONT.FNT "
         "on the DOS drive"},
        {"my font.fnt", "FONT.FNT", "FONT.FNT",
         "GLYPHSET would not take the name \"my font.fnt\": a space may not stand in a name; it is FONT.FNT on the DOS "
         "drive"},
        {"Lat2-Terminus16.fnt", "FONT.FNT", "FONT.FNT",
         "GLYPHSET would not take the name \"Lat2-Terminus16.fnt\": a name with a dot may be at most 12 characters "
         "long, dots "
         "included; it is FONT.FNT on the DOS drive"},
        {"", "FONT.FNT", "FONT.FNT",
         "GLYPHSET would not take the name \"\": the name is empty; it is FONT.FNT on the DOS drive"},
        // The batch file, folders and drives.
        {"A%1B.FNT", "FONT.FNT", "FONT.FNT",
         "\"A%1B.FNT\" holds %, which the batch file that runs GLYPHSET cannot pass; it is FONT.FNT on the DOS drive"},
        {"A>B", "FONT.FNT", "FONT.FNT",
         "\"A>B\" holds >, which the batch file that runs GLYPHSET cannot pass; it is FONT.FNT on the DOS drive"},
        {"C:X.FNT", "FONT.FNT", "FONT.FNT",
         "\"C:X.FNT\" would name a folder or a drive on DOS; it is FONT.FNT on the DOS drive"},
        {"SUB\\X.FNT", "FONT.FNT", "FONT.FNT",
         "\"SUB\\X.FNT\" would name a folder or a drive on DOS; it is FONT.FNT on the DOS drive"},
        // DOSBox: devices with any extension and in any case, two dots, the run's own files.
        {"con.fnt", "FONT.FNT", "FONT.FNT",
         "GLYPHSET would not take the name \"con.fnt\": CON is a DOS device, which DOS opens in place of a file; it is "
         "FONT.FNT on the DOS drive"},
        {"lpt1", "FONT.FNT", "FONT.FNT",
         "GLYPHSET would not take the name \"lpt1\": LPT1 is a DOS device, which DOS opens in place of a file; it is "
         "FONT.FNT on the DOS drive"},
        {"CLOCK$.X", "FONT.FNT", "FONT.FNT",
         "GLYPHSET would not take the name \"CLOCK$.X\": CLOCK$ is a DOS device, which DOS opens in place of a file; "
         "it is FONT.FNT on the DOS drive"},
        {"CONSOLE.FNT", "CONSOLE.FNT", "CONSOLE.FNT", ""},
        {"AB.C.D", "FONT.FNT", "FONT.FNT",
         "DOSBox cannot open a file whose name has two dots, as \"AB.C.D\"; it is FONT.FNT on the DOS drive"},
        {"t.bat", "FONT.FNT", "FONT.FNT",
         "GLYPHSET would not take the name \"t.bat\": a dot may not be a name's first or second character; it is "
         "FONT.FNT on "
         "the DOS drive"},
        {"out.txt", "FONT.FNT", "FONT.FNT",
         "\"out.txt\" is the name of one of the run's own files; it is FONT.FNT on "
         "the DOS drive"},
    };
    for (const auto &c : cases) {
        const DosName name = make_dos_name(c.given, devices, taken);
        EXPECT_EQ(name.typed, c.typed) << c.given;
        EXPECT_EQ(name.on_drive, c.on_drive) << c.given;
        EXPECT_EQ(name.notes, c.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.note})
            << c.given;
    }
}

TEST(DosName, TheFallbackItselfIsTaken)
{
    const DosName name = make_dos_name(fallback_dos_name, devices, taken);
    EXPECT_EQ(name.on_drive, fallback_dos_name);
    EXPECT_TRUE(name.notes.empty());
}

// A download's name: the rule and the devices, not the emulated run's limits.
TEST(DosName, AFontFilesNameIsRefusedForTheRuleOrADevice)
{
    EXPECT_EQ(font_file_refusal("MYFONT.FNT", devices), std::nullopt);
    EXPECT_EQ(font_file_refusal("A%B.FNT", devices), std::nullopt);
    EXPECT_EQ(font_file_refusal("X.FNT", devices), "a dot may not be a name's first or second character");
    EXPECT_EQ(font_file_refusal("NUL.FNT", devices), "NUL is a DOS device, which DOS opens in place of a file");
    EXPECT_EQ(font_file_refusal("nul", devices), "NUL is a DOS device, which DOS opens in place of a file");
    EXPECT_EQ(font_file_refusal("TOOLONGNAME.FNT", devices),
              "a name with a dot may be at most 12 characters long, dots included");
}

TEST(DosName, AMadeNameTakesTheStemsFirstEightCharactersThatANameMayHold)
{
    const struct {
        std::string source, extension, made;
    } cases[] = {
        {"Lat2-Terminus16.psf", "FNT", "LAT2-TER.FNT"},
        {"Lat2-Terminus16.psf.gz", "FNT", "LAT2-TER.FNT"},
        {"my font.bdf", "FNT", "MYFONT.FNT"},
        {"A%1B.hex", "FNT", "A1B.FNT"},
        {"ab.c.psf", "FNT", "AB.FNT"},          // all after the first dot goes
        {"/tmp/x/8x13.pcf", "FNT", "8X13.FNT"}, // folders go
        {"C:\\FONTS\\EGA.CPI", "FNT", "EGA.FNT"},
        {"\xC3\xA9t\xC3\xA9.psf", "FNT", "T.FNT"}, // not ASCII: left out
        {"8x13.pcf.gz", "FNT", "8X13.FNT"},
        {"X.PSF.XZ", "FNT", "X.FNT"}, // made, not yet judged: make_dos_name renames it
        {"...", "PSF", "FONT.PSF"},
        {"", "FNT", "FONT.FNT"},
        {"noext", "PNG", "NOEXT.PNG"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dos_name_from(c.source, c.extension), c.made) << c.source;
}

using namespace name_rule;

// Whatever the file is called, GLYPHSET takes the name typed and DOSBox can
// open the file.
void expect_usable(const std::string &name)
{
    const DosName made = make_dos_name(name, devices, taken);
    EXPECT_EQ(check_font_name(made.typed.c_str()), -1) << name << " typed as " << made.typed;
    const auto dot = made.on_drive.find('.');
    const std::string base = made.on_drive.substr(0, dot);
    EXPECT_TRUE(!base.empty() && base.size() <= 8 && made.on_drive.find('.', dot + 1) == std::string::npos &&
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

} // namespace
