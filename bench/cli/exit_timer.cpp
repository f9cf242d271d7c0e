// Times programs from their start to their exit, alternating between them, so that both meet
// the same state of the machine:
//   exit_timer REPETITIONS COMMAND [ARGS...] [-- COMMAND [ARGS...]]...
// Each command runs once as an untimed warm-up, then REPETITIONS times with standard output on
// /dev/null, in turns whose order rotates, so that no command always follows the same other one.
// Prints one line per command: "median_us=<median wall time> <the command>". Exits 1 when a
// command fails.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The wall time of one run in microseconds, or -1 when it failed.
double TimeOneRun(std::vector<char*>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto elapsed = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: exit_timer REPETITIONS COMMAND [ARGS...] [-- COMMAND...]\n");
        return 2;
    }
    const int repetitions = std::atoi(argv[1]);
    std::vector<std::vector<char*>> commands(1);
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            commands.emplace_back();
            continue;
        }
        commands.back().push_back(argv[i]);
    }
    for (auto& command : commands)
        command.push_back(nullptr);

    std::vector<std::vector<double>> times(commands.size());
    for (int run = -1; run < repetitions; ++run) {
        for (std::size_t turn = 0; turn < commands.size(); ++turn) {
            const std::size_t c = (turn + static_cast<std::size_t>(run + 1)) % commands.size();
            const double us = TimeOneRun(commands[c]);
            if (us < 0) {
                std::fprintf(stderr, "exit_timer: %s failed\n", commands[c][0]);
                return 1;
            }
            if (run >= 0) // the first round warms up
                times[c].push_back(us);
        }
    }
    for (std::size_t c = 0; c < commands.size(); ++c) {
        auto& samples = times[c];
        std::sort(samples.begin(), samples.end());
        std::string line;
        for (char* const* arg = commands[c].data(); *arg != nullptr; ++arg)
            line += std::string(" ") + *arg;
        std::printf("median_us=%.0f%s\n", samples[samples.size() / 2], line.c_str());
    }
    return 0;
}
