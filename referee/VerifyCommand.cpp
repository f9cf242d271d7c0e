/*
 * Carries out referee verify: it checks --secret, opens FILE or standard input, and passes the
 * lines to VerifyLines. VerifyLines numbers the lines as they stand in the input and skips blank
 * ones. A malformed line is recorded with the verifier instead of stopping the run. After the last
 * line, it prints every verdict and then the summary. The exit status goes first to a failed
 * write, then to malformed lines, then to whether the report holds.
 */
#include "referee/VerifyCommand.h"

#include "referee/Crypto.h"
#include "referee/ExitStatus.h"
#include "referee/SessionCheck.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

VerifyCommand::VerifyCommand(CLI::App& referee)
    : Subcommand(referee, "verify", "Check the JSON lines of a session whose secret is revealed") {
    command_->add_option("--secret", secret_, "The session's secret, as session reveal printed it")
        ->type_name("HEX")
        ->required();
    command_->add_option("FILE", path_, "The JSON lines; left out, standard input");
}

std::string VerifyCommand::HelpNotes() const {
    return "Each line is checked: the secret hashes to its commitment, its players' text is the "
           "one of the other lines, its seed is the one its roll number derives, and the roll "
           "made again from its tool and inputs gives its result, error, steps and draws. One "
           "verdict is printed per line, then a summary with any roll number that is missing or "
           "repeated. The status is 0 when every line holds and the roll numbers run from 1 "
           "without a gap or a repeat, 1 when not, 2 when a line is not a session roll or the "
           "secret or FILE cannot be used.";
}

int VerifyCommand::Run(const Streams& streams) const {
    std::vector<std::uint8_t> secret;
    // 64 hexadecimal digits give 32 bytes; the message counts the characters of the text given,
    // not its bytes.
    if (!FromHex(secret_, secret) || secret.size() != 32)
        throw UsageError("--secret must be 64 hexadecimal digits (256 bits), as session reveal "
                         "printed it; this one has " +
                         std::to_string(secret_.size()) + " characters.");
    // count("FILE") tells a path left out from one given as "": an empty path that was given goes
    // on to the open below and fails there.
    if (path_.empty() && command_->count("FILE") == 0)
        return VerifyLines(secret, streams.in, streams.out, streams.err);
    std::ifstream file(path_, std::ios::binary);
    if (!file)
        throw UsageError("cannot read " + path_ + ": " + std::strerror(errno) + ".");
    return VerifyLines(secret, file, streams.out, streams.err);
}

int VerifyLines(const std::vector<std::uint8_t>& secret, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // The verifier is given the commitment that this secret hashes to.
    SessionVerifier verifier(Sha256(secret));
    std::size_t number = 0;
    for (std::string text; std::getline(in, text);) {
        // Blank lines are counted too, so a verdict's number is the line's place in the input.
        ++number;
        // A line of only spaces, tabs and carriage returns is skipped; the carriage return also
        // covers lines ending in CRLF.
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        try {
            const SessionLine line = ReadSessionLine(text);
            verifier.Add(number, line, HmacSha256(secret, RollMessage(line.players, line.roll)));
        } catch (const MalformedLine& wrong) {
            verifier.AddMalformed(number, wrong.what());
        }
    }
    // Reaching the end of the input sets only eof and fail, so bad() is true only when a read
    // itself failed.
    if (in.bad())
        throw UsageError("cannot read the lines: " + std::string(std::strerror(errno)) + ".");

    // errno is cleared so that any value found after the flush was set while writing.
    errno = 0;
    const SessionReport report = verifier.Finish();
    for (const std::string& text : report.verdicts)
        out << text << '\n';
    for (const std::string& text : report.summary)
        out << text << '\n';
    if (!out.flush()) {
        err << CannotWriteMessage("verdicts");
        return kExitCannotWrite;
    }
    // Malformed lines decide the status even when every other line holds, and their count is given
    // on standard error.
    if (report.malformed > 0) {
        err << "referee: " << report.malformed << " line"
            << (report.malformed == 1 ? " is" : "s are") << " not a session roll of referee.\n";
        return kExitUsage;
    }
    return report.holds ? kExitResults : kExitFailed;
}
