#pragma once

#include <string>
#include <string_view>

// The exit statuses of referee.
inline constexpr int kExitResults = 0;      // results written, or the help or version asked for
inline constexpr int kExitFailed = 1;       // a result failed, or a checked line does not hold
inline constexpr int kExitUsage = 2;        // the command line or its input is not usable
inline constexpr int kExitUnconfirmed = 3;  // verify: every line holds, but nothing was compared
                                            // with what the players kept
inline constexpr int kExitCannotWrite = 74; // the output cannot be written (EX_IOERR)

// "referee: cannot write the WHAT: REASON", the reason from errno as the failed write left it
// (callers clear errno before writing), or a plain one when the stream failed without a system
// error.
std::string CannotWriteMessage(std::string_view what);
