/*
 * Verifies a revealed session's JSON lines. Run turns the options into a secret and a
 * PlayersRecord (commitment, words with their chain, and calls read from a file), then hands the
 * lines from FILE or standard input to VerifyLines. VerifyLines reads the lines one at a time,
 * gives each to a SessionVerifier with the digests and MAC that the secret yields for it, and
 * writes that line's verdict at once. It then writes the verifier's summary and turns it into the
 * exit status, where a malformed line outranks every verdict.
 */
#include "cli/VerifyCommand.h"

#include "cli/ExitStatus.h"
#include "cli/SessionCommand.h"
#include "rolls/digests/Digests.h"
#include "rolls/lines/EscapedText.h"
#include "rolls/lines/LineChain.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// Whether a text is in Unicode normal form C, by ICU; text that is not UTF-8 is not.
bool IsNfc(std::string_view text) {
    // isNormalized reports failure through status, so the final result also requires it to have
    // stayed a success.
    UErrorCode status = U_ZERO_ERROR;
    // The NFC instance belongs to ICU and is shared, so it is never deleted here.
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error("ICU has no NFC normalizer");
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), std::int32_t(text.size())));
    const bool normal = nfc->isNormalized(unicode, status);
    return U_SUCCESS(status) && normal;
}

// Turns the hex text of a key option into a Digest, or raises UsageError naming the option, the
// command that printed the key and ReadKey's problem.
Digest KeyOption(const std::string& text, const std::string& name, const char* printedBy) {
    const KeyText key = ReadKey(text);
    if (!key.bytes)
        throw UsageError(name + " must be 64 hexadecimal digits (256 bits), as " + printedBy +
                         " printed it; " + key.problem + ".");
    return *key.bytes;
}

} // namespace

VerifyCommand::VerifyCommand(CLI::App& referee)
    : Subcommand(referee, "verify",
                 "Check the JSON lines of a revealed session against what the players kept") {
    // The secret is the only required option; everything the players kept is optional, which is
    // what leads to the unconfirmed status.
    command_->add_option("--secret", secret_, "The session's secret, as session reveal printed it")
        ->type_name("HEX")
        ->required();
    command_
        ->add_option("--commitment", commitment_,
                     "The commitment that the referee posted before play, as the players kept it")
        ->type_name("HEX");
    command_
        ->add_option("--players", players_,
                     "The words the players gave, as they kept them: once for each time they gave "
                     "words, in their order")
        ->type_name("TEXT")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        // One word each time it is given: a list option of CLI11 would go on taking words, and
        // take the -- after them too, so that a FILE after it would be read as an option.
        ->allow_extra_args(false);
    command_
        ->add_option("--calls", callsPath_,
                     "A file of the calls the players made in a session of format 3, one a line, "
                     "each as its caller wrote it and kept it (@17:ab12cd34 fire at the bridge)")
        ->type_name("FILE");
    // Positional and optional: Run looks at its count to choose between the file and standard
    // input.
    command_->add_option("FILE", path_, "The JSON lines; left out, standard input");
    command_->footer(
        "Each line is checked as it is read, and its verdict printed: the secret hashes to its "
        "commitment, its words are the players' own, its seed is the one that its number and "
        "words derive, and the roll made again from its tool and inputs gives its result, "
        "error, steps and draws, compared as JSON values. A verdict names the first key that "
        "differs, with both values; every text is shown in quotes, with invisible characters "
        "and spaces other than the plain one escaped (\\u{200B}). In a session of format 3, "
        "each line's head is the digest of the line before it, each call is compared byte for "
        "byte with the players' own (a letter that could pass for another is shown with its "
        "code point), and the full line of each hidden roll with the digest posted for it. "
        "Then a summary: the commitment, the words and the calls compared with what the players "
        "kept, words out of their order, calls in no line, the rolls nobody called for, hidden "
        "rolls never shown in full, and numbers missing or repeated. The status is 0 when the "
        "session holds, 1 when anything does not hold, 2 when a line is not a session line or "
        "the secret or FILE cannot be used, and 3 when every line holds but --commitment, "
        "--players or (format 3) --calls is missing, so that nothing shows these lines to be "
        "the session the players were shown: the summary then prints what it found.\n\n" +
        SessionProof());
}

int VerifyCommand::Run(const Streams& streams) const {
    const Digest secret = KeyOption(secret_, "--secret", "session reveal");
    PlayersRecord players;
    // Tested with count rather than by emptiness, so an empty --commitment still goes to KeyOption
    // and is refused instead of being taken as left out.
    if (command_->count("--commitment") > 0)
        players.commitment = KeyOption(commitment_, "--commitment", "session start");
    // With no --players, the record's words and chain stay unset rather than being set to an empty
    // list.
    if (!players_.empty()) {
        players.words = players_;
        players.chain = ChainOfWords(players_);
    }
    if (command_->count("--calls") > 0) {
        // Opened in binary so that the bytes of each call are kept exactly; a CRLF line's carriage
        // return is stripped below.
        std::ifstream calls(callsPath_, std::ios::binary);
        if (!calls)
            throw UsageError("cannot read the calls " + callsPath_ + ": " + std::strerror(errno) +
                             ".");
        // Emplaced before reading, so a --calls file with no calls in it is still distinct from no
        // --calls at all.
        players.calls.emplace();
        for (std::string call; std::getline(calls, call);) {
            if (call.ends_with('\r'))
                call.pop_back();
            // Blank lines are skipped rather than kept as empty calls.
            if (!ShowsNothing(call))
                players.calls->push_back(std::move(call));
        }
        // Only bad() is an error here: the failbit set by getline at the end of the file is the
        // normal end of the loop.
        if (calls.bad())
            throw UsageError("cannot read the calls " + callsPath_ + ": " + std::strerror(errno) +
                             ".");
    }
    if (command_->count("FILE") == 0)
        return VerifyLines(secret, std::move(players), streams.in, streams.out, streams.err);
    std::ifstream file(path_, std::ios::binary);
    if (!file)
        throw UsageError("cannot read " + path_ + ": " + std::strerror(errno) + ".");
    return VerifyLines(secret, std::move(players), file, streams.out, streams.err);
}

int VerifyLines(const Digest& secret, PlayersRecord players, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // The verifier gets two digests derived from the secret, the players' record, and IsNfc for
    // its checks on texts.
    SessionVerifier verifier({Sha256(secret), Sha256(CommitmentMessage(secret))},
                             std::move(players), IsNfc);
    // Counts every line read, blank ones included, so a verdict's number is the line's number in
    // the input.
    std::size_t number = 0;
    // Cleared so that the strerror after the loop describes this read's failure rather than an
    // earlier one.
    errno = 0;
    // Reading stops as soon as out fails, so a closed output does not make the whole input get
    // checked for nobody; the flush check below reports it.
    for (std::string text; std::getline(in, text) && out;) {
        ++number;
        // A line of nothing but spaces, tabs and carriage returns is skipped, though its number is
        // used up.
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        try {
            const SessionLine line = ReadSessionLine(text);
            LineDigests digests;
            // Only format 3 lines get digests: own is Sha256 of the line's message, and shown is
            // the digest of the text shown for a hidden line, or the same as own otherwise.
            if (line.format == 3) {
                digests.own = Sha256(LineMessage(line.json));
                digests.shown =
                    line.hidden ? LineDigest(ShownLineText(line, digests.own)) : digests.own;
            }
            // The HMAC over the line's MAC message is computed only for rolls; any other line
            // passes an empty Digest.
            out << verifier.Add(number, line,
                                line.IsRoll() ? HmacSha256(secret, MacMessage(line)) : Digest{},
                                digests)
                << '\n';
        } catch (const MalformedLine& wrong) {
            out << verifier.AddMalformed(number, wrong.what()) << '\n';
        }
    }
    if (in.bad())
        throw UsageError("cannot read the lines: " + std::string(std::strerror(errno)) + ".");

    // The summary is written after every verdict, then out is flushed once, so a write failure
    // anywhere is caught at that one point.
    const SessionSummary summary = verifier.Finish(ChainOfWords);
    for (const std::string& text : summary.lines)
        out << text << '\n';
    if (!out.flush()) {
        err << CannotWriteMessage("verdicts");
        return kExitCannotWrite;
    }
    // Checked before the verdict, so any malformed line gives the usage status even when other
    // lines do not hold.
    if (summary.malformed > 0) {
        err << "referee: " << summary.malformed << " line"
            << (summary.malformed == 1 ? " is" : "s are") << " not a session line of referee.\n";
        return kExitUsage;
    }
    switch (summary.verdict) {
    case SessionVerdict::Holds:
        return kExitResults;
    case SessionVerdict::Unconfirmed:
        return kExitUnconfirmed;
    case SessionVerdict::DoesNotHold:
        break;
    }
    // Reached by DoesNotHold, and by any value that the switch does not name.
    return kExitFailed;
}
