// How a host file's name reaches GLYPHSET on a DOS drive of DOSBox: the
// name kept whenever GLYPHSET's rule takes it and DOSBox can open it, else
// FONT.FNT, with notes that say why. Host only, like name_refusal.h.
#pragma once

#include <string>
#include <vector>

struct DosName {
    std::string typed;              // what GLYPHSET's command line names
    std::string on_drive;           // the file's name on the DOS drive
    std::vector<std::string> notes; // one clause each, for the user
};

// `name` is the file's own name (no folder). A batch file types it, so %
// < > and | cannot stand in it. `devices` are the names DOSBox opens as
// devices, whatever the extension; `taken` the files already on the drive.
DosName dos_name(const std::string &name, const std::vector<std::string> &devices,
                 const std::vector<std::string> &taken);
