#include "sim/run_program.h"

#include <stdexcept>

#include "app/glyphset.h"
#include "video/video_config.h"

// The bounds of the program's static storage (platform/program_state.h),
// by the names the linker gives them.
// NOLINTNEXTLINE(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" uint8_t __start_glyphset_state[], __stop_glyphset_state[];

namespace {

// The storage includes the address sanitiser's red zones between the
// objects; their contents do not matter, so they are written unchecked,
// byte by byte.
__attribute__((no_sanitize("address"))) void zero_program_state()
{
    for (volatile uint8_t *byte = __start_glyphset_state; byte != __stop_glyphset_state; ++byte)
        *byte = 0;
}

// Clears the current PC however the run ends.
struct CurrentPc {
    explicit CurrentPc(SimulatedPc &pc) { SimulatedPc::current = &pc; }
    ~CurrentPc() { SimulatedPc::current = nullptr; }
    CurrentPc(const CurrentPc &) = delete;
    CurrentPc &operator=(const CurrentPc &) = delete;
};

} // namespace

int run_on(SimulatedPc &pc, const std::function<void()> &body, bool detect_video)
{
    zero_program_state();
    CurrentPc current(pc);
    try {
        if (detect_video)
            detect_video_config();
        body();
    } catch (const ProcessExit &exit) {
        return exit.status;
    }
    return run_returned;
}

int run_glyphset_tail(SimulatedPc &pc, const std::vector<uint8_t> &tail)
{
    if (tail.size() > 128)
        throw std::invalid_argument("a command tail has at most 128 bytes");
    uint8_t psp_tail[128] = {};
    std::copy(tail.begin(), tail.end(), psp_tail);
    return run_on(
        pc, [&] { program_start(psp_tail); }, false);
}

int run_glyphset(SimulatedPc &pc, const std::vector<std::string> &arguments)
{
    std::string text;
    for (const std::string &argument : arguments) {
        bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
        text += quote ? " \"" + argument + "\"" : " " + argument;
    }
    text += '\r';
    if (text.size() > 127)
        throw std::invalid_argument("arguments longer than a command tail");
    std::vector<uint8_t> tail = {uint8_t(text.size() - 1)};
    tail.insert(tail.end(), text.begin(), text.end());
    return run_glyphset_tail(pc, tail);
}
