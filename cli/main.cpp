#include "cli/RunReferee.h"

#include <sys/ioctl.h>

#include <csignal>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// The terminal's width for the help, or 80 columns when standard output is not a terminal.
int HelpWidth() {
    winsize size{};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 &&
        size.ws_col > 0)
        return size.ws_col;
    return 80;
}

} // namespace

int main(int argc, char** argv) {
    // A closed pipe is a failed write like any other: said, with status 74, and a session's lines
    // kept, instead of an end without a word.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false); // streams of their own: a run of results writes a lot
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunReferee(args, std::cin, std::cout, std::cerr, HelpWidth());
}
