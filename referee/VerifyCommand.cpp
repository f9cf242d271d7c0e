#include "referee/VerifyCommand.h"

#include "referee/Crypto.h"
#include "referee/ExitStatus.h"
#include "referee/SessionCheck.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>

namespace {

std::string RangeText(const std::pair<std::uint64_t, std::uint64_t>& range) {
    return range.first == range.second
               ? std::to_string(range.first)
               : std::to_string(range.first) + " to " + std::to_string(range.second);
}

} // namespace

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
    if (!FromHex(secret_, secret) || secret.size() != 32)
        throw UsageError("--secret must be 64 hexadecimal digits (256 bits), as session reveal "
                         "printed it; this one has " +
                         std::to_string(secret_.size()) + " characters.");
    if (path_.empty() && command_->count("FILE") == 0)
        return VerifyLines(secret, streams.in, streams.out, streams.err);
    std::ifstream file(path_, std::ios::binary);
    if (!file)
        throw UsageError("cannot read " + path_ + ": " + std::strerror(errno) + ".");
    return VerifyLines(secret, file, streams.out, streams.err);
}

int VerifyLines(const std::vector<std::uint8_t>& secret, std::istream& in, std::ostream& out,
                std::ostream& err) {
    const Digest secretHash = Sha256(secret);
    const std::string commitment = Hex(secretHash);

    // One pass over the lines, keeping only their verdicts: the session's players' text, the one
    // that most lines carry, is known at the end, and the lines that differ from it are marked
    // then.
    struct Checked {
        std::size_t number;
        std::string malformed; // why the line is not a session roll; empty for one that is
        std::uint64_t roll = 0;
        std::string players;
        LineVerdict verdict;
    };
    std::vector<Checked> lines;
    std::map<std::string, std::size_t> playersCount;
    std::size_t malformed = 0;
    std::size_t matchingCommitments = 0;
    std::vector<std::uint64_t> rolls;
    std::size_t number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Checked checked{number, {}, 0, {}, {}};
        try {
            const SessionLine line = ReadSessionLine(text);
            const Digest mac = HmacSha256(secret, RollMessage(line.players, line.roll));
            checked.verdict = CheckSessionLine(line, secretHash, mac, line.players);
            checked.roll = line.roll;
            checked.players = line.players;
            ++playersCount[line.players];
            rolls.push_back(line.roll);
            matchingCommitments += line.commitment == commitment ? 1 : 0;
        } catch (const MalformedLine& wrong) {
            checked.malformed = wrong.what();
            ++malformed;
        }
        lines.push_back(std::move(checked));
    }
    if (in.bad())
        throw UsageError("cannot read the lines: " + std::string(std::strerror(errno)) + ".");
    const auto common = std::max_element(
        playersCount.begin(), playersCount.end(),
        [](const auto& one, const auto& other) { return one.second < other.second; });

    errno = 0;
    std::size_t held = 0;
    for (Checked& checked : lines) {
        out << "line " << checked.number;
        if (!checked.malformed.empty()) {
            out << ": not a session roll: " << checked.malformed << ".\n";
            continue;
        }
        std::vector<std::string>& faults = checked.verdict.faults;
        if (common != playersCount.end() && checked.players != common->first) {
            const bool commitmentFirst =
                !faults.empty() && faults.front().starts_with("commitment");
            faults.insert(faults.begin() + (commitmentFirst ? 1 : 0), std::string(kPlayersFault));
        }
        out << ", roll " << checked.roll << ": ";
        if (faults.empty()) {
            ++held;
            out << "holds\n";
        } else {
            out << "does not hold";
            for (std::size_t i = 0; i < faults.size(); ++i)
                out << (i == 0 ? ": " : "; ") << faults[i];
            out << '\n';
        }
    }

    const RollNumberReport numbers = CheckRollNumbers(rolls);
    out << lines.size() << " lines: " << held << " hold, " << lines.size() - held - malformed
        << " do not hold, " << malformed << " are not session rolls.\n";
    if (!lines.empty() && matchingCommitments == 0)
        out << "wrong secret: it matches the commitment of no line.\n";
    for (const auto& range : numbers.missing)
        out << "missing roll " << RangeText(range) << ".\n";
    for (const std::uint64_t repeated : numbers.repeated)
        out << "repeated roll " << repeated << ".\n";
    const bool holds = !lines.empty() && held == lines.size() && numbers.holds();
    out << (holds           ? "The session holds.\n"
            : lines.empty() ? "The session does not hold: there are no lines.\n"
                            : "The session does not hold.\n");
    if (!out.flush()) {
        err << CannotWriteMessage("verdicts");
        return kExitCannotWrite;
    }
    if (malformed > 0) {
        err << "referee: " << malformed << " line" << (malformed == 1 ? " is" : "s are")
            << " not a session roll of referee.\n";
        return kExitUsage;
    }
    return holds ? kExitResults : kExitFailed;
}
