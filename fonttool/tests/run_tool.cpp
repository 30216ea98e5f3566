#include "fonttool/tests/run_tool.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fonttest {

namespace {

std::string quoted(const std::string &word)
{
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

ToolRun run_tool(const std::vector<std::string> &arguments)
{
    TempFolder folder;
    const std::filesystem::path errors = folder / "stderr";
    std::string command = quoted(GLYPHSET_FONT_TOOL);
    for (const std::string &argument : arguments)
        command += " " + quoted(argument);
    command += " 2>" + quoted(errors.string()) + " >/dev/null";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto bytes = file_bytes(errors);
    run.errors.assign(bytes.begin(), bytes.end());
    return run;
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphset-font-test.XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace fonttest
