/*
 * Builds referee's cannot-write message, copying errno before any string is built so that building
 * cannot change the reason.
 */
#include "cli/ExitStatus.h"

#include <cerrno>
#include <cstring>

std::string CannotWriteMessage(std::string_view what) {
    const int error = errno;
    const std::string reason = error != 0 ? std::strerror(error) : "the output stream failed";
    return "referee: cannot write the " + std::string(what) + ": " + reason + "\n";
}
