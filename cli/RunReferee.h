#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

// The whole referee program apart from the process: parses args (the arguments after the
// program's name), runs the chosen subcommand, reads from in (verify without a FILE) and prints
// to out and err; the help is wrapped to width columns. Gives the exit status (ExitStatus.h):
//   0   results printed, or the help or the version;
//   1   a result failed: the windows' message for OverflowError or FloatError, or the tool's own
//       message for rejected input, on err; or a verified line does not hold;
//   2   a usage error: what is wrong and the usage line on err;
//   74  out could not be written: the system's reason on err.
// Never throws and never ends the process, whatever args holds.
int RunReferee(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err, int width = 80) noexcept;

// The same with nothing to read.
int RunReferee(std::span<const std::string> args, std::ostream& out, std::ostream& err) noexcept;
