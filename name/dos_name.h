// The name a font file of the host gets on the emulated PC, where ./try and
// the page run GLYPHSET: a batch file types the name on GLYPHSET's command
// line, and DOSBox opens the file on drive C:. A name that cannot stand
// there becomes FONT.FNT, and the reason says why.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view fallback_dos_name = "FONT.FNT";

struct DosName {
    std::string typed;              // what GLYPHSET is given, as the user wrote it
    std::string on_drive;           // the file's name on drive C:, in upper case
    std::vector<std::string> notes; // a renaming's reason, or how DOS reads the name
};

// Why a file named `name` cannot be a font GLYPHSET opens, as a clause, or
// nothing: GLYPHSET's name rule (name_refusal), then `devices`, the names
// DOSBox opens as devices whatever the extension.
std::optional<std::string> font_file_refusal(std::string_view name, std::span<const std::string> devices);

// The name kept when the rule, the batch file and DOSBox all take it, else
// FONT.FNT with the reason as the first note. `taken` are the drive's own
// files, which a font may not replace.
DosName make_dos_name(std::string_view name, std::span<const std::string> devices, std::span<const std::string> taken);

// A name for a file made from the file `source` ("Lat2-Terminus16.psf.gz"
// gives "LAT2-TER.FNT"): the characters before its first dot that a name
// may hold, in upper case, at most 8, and `.extension`; "FONT" when none is
// left. Whether the
// name is taken is make_dos_name's to say.
std::string dos_name_from(std::string_view source, std::string_view extension);
