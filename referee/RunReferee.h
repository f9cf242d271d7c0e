#pragma once

#include <ostream>
#include <span>
#include <string>

// The whole referee program apart from the process: parses args (the arguments after the
// program's name), runs the chosen subcommand and prints to out and err. Gives the exit status:
//   0  results printed, or --help / --version;
//   1  a result failed: the windows' message for OverflowError or FloatError, or the tool's
//      own message for rejected input, on err; or out could not be written (said on err);
//   2  a usage error: what is wrong and the subcommand's usage line on err.
// Never throws and never ends the process, whatever args holds.
int RunReferee(std::span<const std::string> args, std::ostream& out, std::ostream& err) noexcept;
