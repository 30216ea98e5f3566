#include "sim/run_program.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>

#include "sim/process_exit.h"
#include "video/video_config.h"

int glyphset_main(int argc, char **argv);

namespace {

// What the child saw travels back to the parent through a pipe.
class Wire {
public:
    std::string bytes;
    size_t at = 0;

    template <typename T> void put(const T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
    void put(const std::string &text)
    {
        put(text.size());
        bytes += text;
    }
    template <typename T> void put(const std::vector<T> &items)
    {
        put(items.size());
        for (const T &item : items)
            put(item);
    }
    void put(const std::map<std::string, std::string> &notes)
    {
        put(notes.size());
        for (const auto &[key, value] : notes) {
            put(key);
            put(value);
        }
    }

    template <typename T> void get(T &value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(&value, bytes.data() + take(sizeof value), sizeof value);
    }
    void get(std::string &text)
    {
        size_t size;
        get(size);
        text.assign(bytes, take(size), size);
    }
    template <typename T> void get(std::vector<T> &items)
    {
        size_t size;
        get(size);
        items.resize(size);
        for (T &item : items)
            get(item);
    }
    void get(std::map<std::string, std::string> &notes)
    {
        size_t size;
        get(size);
        notes.clear();
        for (size_t i = 0; i < size; ++i) {
            std::string key;
            get(key);
            get(notes[key]);
        }
    }

private:
    size_t take(size_t size)
    {
        if (at + size > bytes.size())
            throw std::runtime_error("short report from the simulated run");
        at += size;
        return at - size;
    }
};

void put_observed(Wire &wire, const Observed &o)
{
    wire.put(o.output);
    wire.put(o.plane2);
    wire.put(o.font_loads);
    wire.put(o.service_calls);
    wire.put(o.service_font);
    wire.put(o.file_log);
    wire.put(o.open_handles);
    wire.put(o.notes);
}

void get_observed(Wire &wire, Observed &o)
{
    wire.get(o.output);
    wire.get(o.plane2);
    wire.get(o.font_loads);
    wire.get(o.service_calls);
    wire.get(o.service_font);
    wire.get(o.file_log);
    wire.get(o.open_handles);
    wire.get(o.notes);
}

[[noreturn]] void child(SimulatedPc &pc, const std::function<void()> &body, int report)
{
    int status = run_crashed;
    try {
        SimulatedPc::current = &pc;
        detect_video_config();
        body();
        status = run_returned;
    } catch (const ProcessExit &exit) {
        status = exit.status;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "simulated run failed: %s\n", e.what());
    }
    Wire wire;
    wire.put(status);
    put_observed(wire, pc.observed);
    for (size_t sent = 0; sent < wire.bytes.size();) {
        ssize_t n = write(report, wire.bytes.data() + sent, wire.bytes.size() - sent);
        if (n <= 0)
            break;
        sent += size_t(n);
    }
    _exit(0);
}

} // namespace

int run_isolated(SimulatedPc &pc, const std::function<void()> &body)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        throw std::runtime_error("pipe failed");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(pipe_ends[0]);
        child(pc, body, pipe_ends[1]);
    }
    close(pipe_ends[1]);
    Wire wire;
    char chunk[65536];
    for (ssize_t n; (n = read(pipe_ends[0], chunk, sizeof chunk)) > 0;)
        wire.bytes.append(chunk, size_t(n));
    close(pipe_ends[0]);
    int wait_status = 0;
    waitpid(pid, &wait_status, 0);
    if (!WIFEXITED(wait_status) || wire.bytes.empty())
        return run_crashed;
    int status;
    wire.get(status);
    get_observed(wire, pc.observed);
    return status;
}

int run_glyphset(SimulatedPc &pc, const std::vector<std::string> &arguments)
{
    return run_isolated(pc, [&] {
        std::vector<std::string> words = {"GLYPHSET"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        glyphset_main(int(words.size()), argv.data());
    });
}
