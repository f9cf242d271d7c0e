#pragma once

// Checking the lines of a revealed session against what the players kept: the commitment posted
// before play and the words they gave. Toolkit-free and without any crypto library: the caller
// hashes the secret and the players' words and computes each roll's HMAC (OpenSSL in referee, the
// browser's own crypto in a page) and hands the bytes in, so that the same checks run wherever
// the cores run.
//
// The lines are judged one at a time as they come, each verdict given at once; what needs every
// line (numbers missing or repeated, words out of their order) is told in the summary. Memory
// grows with the lines only by a number each.

#include "rolls/lines/LineReader.h"
#include "rolls/lines/SessionFormat.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

// What the players kept of a session: the commitment the referee posted before play, and the
// words they gave, in order, with the chain of their digests (W1 to Wn, SessionFormat.h). Either
// may be unknown; the session is then not confirmed, however well its lines hold.
// A format-3 session's players also kept their calls, each as its caller wrote it; a call no line
// holds was refused or delayed, and a line's call that nobody made was made up.
struct PlayersRecord {
    std::optional<Digest> commitment;
    std::optional<std::vector<std::string>> words;
    std::vector<Digest> chain;
    std::optional<std::vector<std::string>> calls;
};

// How a summary asks for what the players kept and was not given, after "give": referee
// verify's options, or the page's fields.
struct GivingPlaces {
    std::string commitment = "it with --commitment";
    std::string words = "each with --players, in order";
    std::string text = "it with --players"; // a format-1 session's players' text
    std::string calls = "them with --calls, a file of the calls as the callers kept them";
};

// The secret's two commitments: SHA-256 of the secret (formats 1 and 2) and of its
// CommitmentMessage (format 3).
struct SecretDigests {
    Digest plain;
    Digest tagged;
};

// A format-3 line's digests in the chain: its own, and that of what the players saw of it, which
// is another only for the full line of a hidden roll (LineReader.h's ShownLineText).
struct LineDigests {
    Digest own{};
    Digest shown{};
};

// Whether a text is in Unicode normalization form C (ICU in referee, the browser's own in a page).
using NormalForm = std::function<bool(std::string_view text)>;

// The digests W1 to Wn of words given in that order.
using WordsChain = std::function<std::vector<Digest>(const std::vector<std::string>& words)>;

enum class SessionVerdict {
    Holds,       // every line holds, with the commitment and the words the players kept
    Unconfirmed, // every line holds, but the commitment or the words were not given to compare
    DoesNotHold,
};

struct SessionSummary {
    std::vector<std::string> lines; // the counts, the commitment, the words, faults, the end
    SessionVerdict verdict = SessionVerdict::DoesNotHold;
    std::size_t malformed = 0; // lines that are not session lines
};

// The verdicts of a session's lines, one line at a time.
class SessionVerifier {
public:
    SessionVerifier(const SecretDigests& secret, PlayersRecord players, NormalForm isNfc,
                    GivingPlaces giving = {});

    // The verdict of line number (from 1, counting blank lines), a session line; mac is the HMAC
    // of its MacMessage, unused for a line of words. "line 3, number 4: missiles after words 1:
    // holds", or "...: does not hold: " and the faults, each starting with what does not hold
    // ("commitment", "words", "players", "seed", a key of the result such as "steps.factor",
    // "draws"), then a colon and the details.
    // A format-3 line also needs its digests, to check its head and the chain.
    std::string Add(std::size_t number, const SessionLine& line, const Digest& mac,
                    const LineDigests& digests = {});

    // The verdict of line number, which is not a session line for that reason.
    std::string AddMalformed(std::size_t number, std::string_view reason);

    // The summary, once every line is in; chainOf hashes the words the lines hold when the
    // players' own were not given.
    SessionSummary Finish(const WordsChain& chainOf);

private:
    struct FoundWords {
        std::uint64_t number;
        std::string text;
    };
    struct Following { // the rolls that follow one count of words with one digest
        std::size_t lines = 0;
        std::uint64_t first = 0;
        std::uint64_t last = 0;
    };

    struct Link { // a format-3 line's place in the chain
        std::uint64_t number;
        Digest head;
        Digest shown;
    };

    void CheckRoll(const SessionLine& line, const Digest& mac, std::vector<std::string>& faults);
    void CheckWords(const SessionLine& line, std::vector<std::string>& faults);
    void CheckChain(const SessionLine& line, const LineDigests& digests,
                    std::vector<std::string>& faults);
    void CheckCall(const SessionLine& line, std::vector<std::string>& faults);
    std::string TextDifference(std::string_view line, std::string_view given,
                               std::string_view givenName) const;
    void Note(std::string fault);

    Digest secretHash_;
    std::string commitment_;
    Digest taggedHash_;
    std::string taggedCommitment_;
    NormalForm isNfc_;
    PlayersRecord players_;
    GivingPlaces giving_;
    std::size_t lines_ = 0;
    std::size_t held_ = 0;
    std::size_t malformed_ = 0;
    std::size_t matchingCommitments_ = 0;
    bool formats_[3] = {false, false, false};
    std::optional<Link> last_;                 // the last format-3 line
    std::map<std::uint64_t, Link> unfollowed_; // lines the next line did not follow
    std::map<std::uint64_t, Digest> awaited_;  // heads whose line has not come yet
    struct HiddenDigests {
        Digest full;  // of the hidden roll's full line
        Digest shown; // of the line the players saw of it
    };
    std::map<std::uint64_t, HiddenDigests> hiddenPosted_;           // as the players' line has them
    std::map<std::uint64_t, HiddenDigests> hiddenFull_;             // as the full line makes them
    std::vector<std::pair<std::uint64_t, std::uint64_t>> uncalled_; // rolls nobody called for
    std::map<std::string, std::uint64_t> callsAnswered_; // a call, and the number that answered it
    std::unordered_set<std::string> noted_;
    std::vector<std::uint64_t> numbers_;
    std::map<std::uint64_t, FoundWords> words_;
    std::map<std::pair<std::uint64_t, Digest>, Following> following_;
    std::map<std::string, std::size_t> playersTexts_; // format 1 without the players' own
    std::vector<std::string> faults_;                 // for the summary
};

// The roll numbers of a session's lines: every number from 1 to the highest should be there
// once.
struct RollNumberReport {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> missing; // ranges, first to last
    std::vector<std::uint64_t> repeated;                          // each number seen twice or more
    bool holds() const { return missing.empty() && repeated.empty(); }
};

RollNumberReport CheckRollNumbers(std::vector<std::uint64_t> numbers);
