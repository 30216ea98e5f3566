#pragma once
// Runs glyphset-font as a user would, for the tests that check its files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fonttest {

struct ToolRun {
    int status = -1;
    std::string errors; // what it wrote on stderr
};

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
