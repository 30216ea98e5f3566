#include "glyphset_font/tests/run_tool.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "glyphset_font/tool_main.h"

namespace fonttest {

namespace {

// std::cerr and std::cout led into buffers of their own while it lives.
class CapturedStreams {
public:
    CapturedStreams() : err_(std::cerr.rdbuf(errors_.rdbuf())), out_(std::cout.rdbuf(dropped_.rdbuf())) {}
    ~CapturedStreams()
    {
        std::cerr.rdbuf(err_);
        std::cout.rdbuf(out_);
    }
    CapturedStreams(const CapturedStreams &) = delete;
    CapturedStreams &operator=(const CapturedStreams &) = delete;
    std::string errors() const { return errors_.str(); }

private:
    std::ostringstream errors_, dropped_;
    std::streambuf *err_, *out_;
};

} // namespace

ToolRun run_tool(const std::vector<std::string> &arguments)
{
    const CapturedStreams captured;
    ToolRun run;
    run.status = glyphset_font::tool_main(arguments);
    run.errors = captured.errors();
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
