#pragma once
// Runs glyphset-font's command line in this process, for the tests that
// check its files: they run it hundreds of times, and a start under the
// sanitisers costs more than most runs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fonttest {

struct ToolRun {
    int status = -1;
    std::string errors; // what it wrote on stderr
};

// Its exit status and its stderr; its stdout is dropped.
ToolRun run_tool(const std::vector<std::string> &arguments);

std::vector<std::uint8_t> file_bytes(const std::filesystem::path &path);

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    std::filesystem::path operator/(const std::string &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace fonttest
