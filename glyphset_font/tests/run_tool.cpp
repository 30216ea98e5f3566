#include "glyphset_font/tests/run_tool.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fonttest {

namespace {

// Runs the tool directly, without a shell: stdout to /dev/null, stderr to
// `errors`. Returns its wait status.
int spawn_tool(const std::vector<std::string> &arguments, const std::filesystem::path &errors)
{
    std::vector<std::string> words = {GLYPHSET_FONT_TOOL};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv(words.size() + 1, nullptr);
    std::transform(words.begin(), words.end(), argv.begin(), [](std::string &word) { return word.data(); });
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error(std::string("cannot run " GLYPHSET_FONT_TOOL ": ") + std::strerror(failed));
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        throw std::runtime_error("lost " GLYPHSET_FONT_TOOL);
    return status;
}

} // namespace

ToolRun run_tool(const std::vector<std::string> &arguments)
{
    TempFolder folder;
    const std::filesystem::path errors = folder / "stderr";
    const int status = spawn_tool(arguments, errors);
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
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace fonttest
