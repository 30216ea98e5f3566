// The name convert suggests when GLYPHSET's own rule refuses an output name.
#include <gtest/gtest.h>

#include "glyphset_font/output_name.h"
#include "name/check_font_name.h"

namespace {

TEST(OutputName, NearestNameGlyphsetTakes)
{
    struct Case {
        const char *name, *nearest; // nullptr: taken as it is
    } const cases[] = {
        {"MYFONT.FNT", nullptr},        {"myfont.fnt", nullptr},   {"my new font.FNT", "MYNEWFON.FNT"},
        {"ABCDEFGHIJ", "ABCDEFGH.FNT"}, {"font.jpeg", "FONT.JPE"}, {"A.FNT", "FONT.FNT"},
        {"+++.FNT", "FONT.FNT"},
    };
    for (const auto &c : cases) {
        const auto nearest = glyphset_font::nearest_glyphset_name(c.name);
        EXPECT_EQ(nearest.value_or("taken"), c.nearest ? c.nearest : "taken") << c.name;
        if (nearest) {
            EXPECT_EQ(check_font_name(nearest->c_str()), -1) << *nearest;
        }
    }
}

} // namespace
