// The whole of GLYPHSET on the simulated PC, with everything outside the
// program drawn from the input: the command tail, the file's length and
// bytes, what the video BIOS answers, whether a resident font service is
// loaded and what it answers, and a DOS error at any one INT 21h call. Each
// run must end in exactly one of the program's outcomes, and leave the
// machine as that outcome says.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/program_outcomes.h"
#include "sim/run_program.h"
#include "test_support/test_data.h"

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

// The input, read from the front in a fixed layout (fuzz/make_program_seeds.py
// writes seeds in it); past its end every value is zero.
class Input {
public:
    Input(const uint8_t *data, size_t size) : at_(data), end_(data + size) {}
    uint8_t byte() { return at_ == end_ ? 0 : *at_++; }
    uint16_t word()
    {
        const uint8_t low = byte();
        return uint16_t(low | byte() << 8);
    }
    std::vector<uint8_t> bytes(size_t count)
    {
        const size_t n = std::min<size_t>(count, end_ - at_);
        std::vector<uint8_t> taken(at_, at_ + n);
        at_ += n;
        return taken;
    }
    std::vector<uint8_t> rest() { return bytes(end_ - at_); }

private:
    const uint8_t *at_, *end_;
};

// One of the adapters of the host tests, or one answering anything at all.
VideoBiosModel fuzzed_video(Input &in)
{
    using namespace video_models;
    static const VideoBiosModel known[] = {
        vga, ega, vga_empty_table, ega_mono, mda, cga, ega_beside_mda, ega_mono_colour_equipment, ega_bad_memory_code,
        mcga};
    const uint8_t choice = in.byte();
    VideoBiosModel video;
    video.equipment = in.byte();
    video.answers_state = (in.byte() & 1) != 0;
    video.table_modes = in.byte();
    video.answers_ega_info = (in.byte() & 1) != 0;
    video.ega_bl = in.byte();
    video.ega_bh = in.byte();
    video.answers_combination = (in.byte() & 1) != 0;
    video.combination_code = in.byte();
    return choice < std::size(known) ? known[choice] : video;
}

// A service answer that leaves the input's values in the registers it
// returns.
FontServiceModel::Answer fuzzed_answer(Input &in, uint16_t *ax = nullptr)
{
    CpuRegisters out{};
    out.ax = in.word();
    out.bx = in.word();
    out.cx = in.word();
    out.dx = in.word();
    out.si = in.word();
    out.di = in.word();
    out.carry = in.byte() & 1;
    if (ax != nullptr)
        *ax = out.ax;
    return [out](CpuRegisters &cpu) {
        cpu.ax = out.ax;
        cpu.bx = out.bx;
        cpu.cx = out.cx;
        cpu.dx = out.dx;
        cpu.si = out.si;
        cpu.di = out.di;
        cpu.carry = out.carry;
    };
}

DosFault fuzzed_fault(Input &in)
{
    static const uint8_t functions[] = {dos_function::open, dos_function::seek, dos_function::read,
                                        dos_function::close};
    static const uint16_t errors[] = {0,
                                      dos_error::file_not_found,
                                      dos_error::path_not_found,
                                      dos_error::too_many_open_files,
                                      dos_error::access_denied,
                                      dos_error::invalid_handle,
                                      dos_error::invalid_access_code,
                                      dos_error::sharing_violation};
    DosFault fault;
    fault.function = functions[in.byte() % std::size(functions)];
    fault.method = int(in.byte() % 4) - 1;
    fault.error = errors[in.byte() % std::size(errors)];
    const uint32_t answer = uint32_t(in.word()) | uint32_t(in.word()) << 16;
    fault.answer = (in.byte() & 1) != 0 ? -1 : int64_t(answer);
    return fault;
}

// One run as the input sets it up: the machine, the file, the tail typed.
struct FuzzedRun {
    SimulatedPc pc;
    std::vector<uint8_t> font; // the file's bytes
    std::vector<uint8_t> tail;
    uint16_t activation_ax = 0; // what the service's activation query answers
};

// The file is found under the name typed, with or without ".FNT"; the tail
// is that name, or whatever bytes are left.
void fuzzed_file_and_tail(Input &in, uint8_t flags, FuzzedRun &run)
{
    const std::vector<uint8_t> name_bytes = in.bytes(in.byte() % 32);
    const std::string name(name_bytes.begin(), name_bytes.end());
    const size_t length = (flags & 0x20) != 0 ? 4096 : in.word() % 8192;
    run.font = in.bytes(length);
    run.font.resize(length, 0x5A);
    if (!name.empty() && (flags & 0x10) != 0) {
        run.pc.add_directory(name);
    } else if (!name.empty()) {
        run.pc.add_file(name, run.font);
        run.pc.add_file(name + ".FNT", run.font);
    }
    if ((flags & 0x08) != 0) {
        run.tail = in.rest();
    } else {
        const std::string text = " " + name + "\r";
        run.tail.push_back(uint8_t(text.size() - 1));
        run.tail.insert(run.tail.end(), text.begin(), text.end());
    }
    run.tail.resize(std::clamp<size_t>(run.tail.size(), 1, 128));
}

// A DOS error at one INT 21h call, chosen among the calls that a run
// without that error makes, so that every one of them can be reached: bit 0
// of `choice` picks among the file calls only (most calls are the console's
// one-byte writes).
void fail_one_call(FuzzedRun &run, uint8_t choice, uint16_t at, uint16_t error)
{
    SimulatedPc rehearsal = run.pc;
    run_glyphset_tail(rehearsal, run.tail);
    std::vector<int> calls;
    for (size_t i = 0; i < rehearsal.observed.dos_calls.size(); ++i) {
        const uint8_t function = rehearsal.observed.dos_calls[i].ah();
        if (function != dos_function::exit && ((choice & 1) == 0 || function != dos_function::write))
            calls.push_back(int(i));
    }
    if (!calls.empty()) {
        run.pc.fail_call = calls[at % calls.size()];
        run.pc.fail_call_error = error;
    }
}

FuzzedRun fuzzed_run(Input &in)
{
    FuzzedRun run;
    run.pc.video = fuzzed_video(in);
    const uint8_t flags = in.byte();
    run.pc.service_loaded = (flags & 0x01) != 0;
    run.pc.service.installation_check = fuzzed_answer(in);
    run.pc.service.font_hand_over = fuzzed_answer(in);
    run.pc.service.activation_query = fuzzed_answer(in, &run.activation_ax);
    const DosFault fault = fuzzed_fault(in);
    if ((flags & 0x02) != 0)
        run.pc.dos_faults.push_back(fault);
    const uint8_t fail_choice = in.byte();
    const uint16_t fail_at = in.word();
    const uint16_t fail_error = in.word();
    fuzzed_file_and_tail(in, flags, run);
    if ((flags & 0x04) != 0)
        fail_one_call(run, fail_choice, fail_at, fail_error);
    return run;
}

// One defined line after the banner, with its own status.
void check_output(const std::string &output, int status)
{
    const std::string banner = banner_bytes();
    require(output.compare(0, banner.size(), banner) == 0);
    const std::vector<int> statuses = oracle::outcome_statuses(output.substr(banner.size()));
    require(statuses.size() == 1 && statuses[0] == status);
}

// What was opened was closed: a run that got as far as reading closed its
// file, and nothing stays open.
void check_files(const Observed &seen, int status)
{
    require(seen.open_handles == 0);
    if (status == 0 || status == 5)
        require(!seen.file_log.empty() && seen.file_log.back() == "close");
    if (status >= 1 && status <= 3)
        require(seen.file_log.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    FuzzedRun run = fuzzed_run(in);
    SimulatedPc &pc = run.pc;
    const std::vector<uint8_t> generator_before = pc.observed.plane2;
    const int status = run_glyphset_tail(pc, run.tail);
    const Observed &seen = pc.observed;
    // What a good read delivers: the first 4,096 bytes (a seek that lies
    // about the length may let a longer file through).
    std::vector<uint8_t> first_bytes = run.font;
    first_bytes.resize(std::min<size_t>(run.font.size(), 4096));

    // A failed write (a fault at a 40h call) drops its bytes, so only the
    // status is held to account then.
    bool write_failed = false;
    if (pc.fail_call >= 0 && size_t(pc.fail_call) < seen.dos_calls.size())
        write_failed = seen.dos_calls[pc.fail_call].ah() == dos_function::write;
    require(status >= 0 && status <= 5);
    if (!write_failed)
        check_output(seen.output, status);
    check_files(seen, status);

    // The character generator changes only when the font is installed, and
    // then holds the file exactly; through a service, the service got it.
    const bool through_service = seen.service_calls.size() > 1; // checked, then handed over
    if (status == 0 && !through_service) {
        require(seen.font_loads.size() == 1);
        require(pc.block_glyphs(0) == first_bytes);
    } else {
        require(seen.font_loads.empty());
        require(seen.plane2 == generator_before);
    }
    if (through_service) {
        // Only AL of the activation query's answer decides the ending.
        require(status == 0 && seen.service_font == first_bytes);
        const bool active = (run.activation_ax & 0xFF) == 0xFF;
        const std::string ending = active ? " & activated.\r\n" : ", but not activated.\r\n";
        require(write_failed || seen.output.ends_with(ending));
    }
    return 0;
}
