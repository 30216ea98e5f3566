// The page's entry points for the names of the emulated PC's files: the
// program's name rule and its reasons (name/), so that the page names a
// font as ./try does. Lists come as one name a line; each answer stays
// readable until the next call.
#include <sstream>
#include <string>
#include <vector>

#include "name/dos_name.h"
#include "name/name_refusal.h"

namespace {

std::string last_answer;
DosName last_name;
std::string last_notes;

std::vector<std::string> lines_of(const char *text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

const char *answer(std::string text)
{
    last_answer = std::move(text);
    return last_answer.c_str();
}

} // namespace

extern "C" {

// Why GLYPHSET's name rule refuses `name`, "" when it takes it.
const char *glyphset_font_name_refusal(const char *name)
{
    return answer(name_refusal(name).value_or(""));
}

// Why a font file may not be called `name` (the rule, then the names in
// `devices`), "" when it may.
const char *glyphset_font_file_refusal(const char *name, const char *devices)
{
    return answer(font_file_refusal(name, lines_of(devices)).value_or(""));
}

// The name on drive C: of a font file given as `name`, FONT.FNT when it
// cannot stand there; what to type and the notes by the two calls below.
const char *glyphset_font_dos_name(const char *name, const char *devices, const char *taken)
{
    last_name = make_dos_name(name, lines_of(devices), lines_of(taken));
    last_notes.clear();
    for (const std::string &note : last_name.notes)
        last_notes += note + "\n";
    return last_name.on_drive.c_str();
}

const char *glyphset_font_dos_name_typed()
{
    return last_name.typed.c_str();
}

const char *glyphset_font_dos_name_notes()
{
    return last_notes.c_str();
}

// A name for a file made from `source`, ending in `.extension`.
const char *glyphset_font_dos_name_from(const char *source, const char *extension)
{
    return answer(dos_name_from(source, extension));
}
}
