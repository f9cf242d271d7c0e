/*
 * Rebuilds and checks the rolls of a revealed session. RollMessage and StateFromMac turn a roll
 * number and the players' text into a starting state through the HMAC that the caller computes.
 * ReadSessionLine parses one JSON line and refuses what is not a session roll. CheckSessionLine
 * makes the roll again on that state and compares its result, error, steps and draws.
 * SessionVerifier collects each line's verdict together with its roll number, its players' text
 * and whether its commitment matches, so that Finish can add the players' fault and the session
 * summary once every line has been added.
 */
#include "referee/SessionCheck.h"

#include "referee/RecordingRandom.h"
#include "referee/Rolls.h"
#include "shell/core/SystemRandom.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

namespace {

using nlohmann::ordered_json;

// Starts every RollMessage, so changing it changes every derived state and the seed of every
// session line.
constexpr std::string_view kRollTag = "referee-session-roll-v1";

// Writes 8 bytes, most significant first; e.g. 258 gives 00 00 00 00 00 00 01 02.
void AppendBigEndian(std::string& bytes, std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
}

// Throws MalformedLine instead of letting at() throw the JSON library's exception, so callers
// catch one type that names the key.
const ordered_json& Key(const ordered_json& object, const char* key) {
    if (!object.contains(key))
        throw MalformedLine(std::string("it has no \"") + key + "\"");
    return object.at(key);
}

std::string TextKey(const ordered_json& object, const char* key) {
    const ordered_json& value = Key(object, key);
    if (!value.is_string())
        throw MalformedLine(std::string("its \"") + key + "\" is not text");
    return value.get<std::string>();
}

// A short form of a JSON value for a fault's details.
std::string Shown(const ordered_json& value) {
    std::string text = JsonText(value);
    // Caps the text at 60 characters: a longer text keeps its first 57 and gets "...".
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    return text;
}

// A seed as the lines write it: plain decimal digits of a 64-bit number.
bool CheckDecimalText(const std::string& text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    // from_chars of an unsigned type refuses a sign and values beyond 64 bits. The extra tests
    // refuse the empty text, trailing characters and leading zeros: "7" and "0" pass, "007" and
    // "7x" fail.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && stop == end && error == std::errc() &&
           (text.size() == 1 || text[0] != '0');
}

void CompareDraws(const ordered_json& line, const ordered_json& made,
                  std::vector<std::string>& faults) {
    if (!line.is_array()) {
        faults.push_back("draws: they are not a list");
        return;
    }
    // A count mismatch is reported alone, and only the first differing draw is named, so each line
    // gets at most one draws fault.
    if (line.size() != made.size()) {
        faults.push_back("draws: the line has " + std::to_string(line.size()) +
                         ", its seed on these inputs makes " + std::to_string(made.size()));
        return;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != made[i]) {
            faults.push_back("draws: draw " + std::to_string(i + 1) + " is " + Shown(line[i]) +
                             ", its seed gives " + Shown(made[i]));
            return;
        }
    }
}

} // namespace

// The length prefix keeps the players' text and the roll number apart, so two different pairs
// never give the same bytes.
std::string RollMessage(std::string_view players, std::uint64_t roll) {
    std::string message(kRollTag);
    // Appended on its own because constructing the string from kRollTag does not include a
    // terminator.
    message += '\0';
    AppendBigEndian(message, players.size());
    message += players;
    AppendBigEndian(message, roll);
    return message;
}

std::uint64_t StateFromMac(std::span<const std::uint8_t, 32> mac) {
    std::uint64_t state = 0;
    // Only the first 8 of the 32 bytes are used; the other 24 do not affect the state.
    for (std::size_t i = 0; i < 8; ++i)
        state = (state << 8) | mac[i];
    return state;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // High nibble first; e.g. 0x3f gives "3f".
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

bool FromHex(std::string_view hex, std::vector<std::uint8_t>& bytes) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // An odd count is refused before bytes is touched; the empty text gives true and no bytes. On
    // a bad digit, bytes keeps the pairs decoded before it.
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

SessionLine ReadSessionLine(std::string_view text) {
    SessionLine line;
    // Parsing with exceptions off gives a discarded value on bad JSON instead of throwing.
    line.json = ordered_json::parse(text, nullptr, false);
    if (line.json.is_discarded())
        throw MalformedLine("it is not JSON");
    if (!line.json.is_object())
        throw MalformedLine("it is not a JSON object");
    const ordered_json& session = Key(line.json, "session");
    if (!session.is_object())
        throw MalformedLine("it was not rolled in a session");
    line.commitment = TextKey(session, "commitment");
    line.players = TextKey(session, "players");
    const ordered_json& roll = Key(session, "roll");
    // Negative numbers and floating-point numbers fail is_number_unsigned, and 0 is refused, so
    // the roll is at least 1.
    if (!roll.is_number_unsigned() || roll.get<std::uint64_t>() == 0)
        throw MalformedLine("its roll number is not a whole number from 1");
    line.roll = roll.get<std::uint64_t>();
    // Called only for their type check; the values are read again later.
    TextKey(line.json, "tool");
    TextKey(line.json, "seed");
    // These keys only have to be present, of any type; CheckSessionLine compares their values.
    for (const char* key : {"inputs", "result", "error", "steps", "draws"})
        Key(line.json, key);
    try {
        // Run only so that inputs the tool refuses surface here as MalformedLine; the roll
        // function it gives is discarded.
        RollFor(line.json.at("tool").get<std::string>(), line.json.at("inputs"));
    } catch (const std::invalid_argument& wrong) {
        throw MalformedLine(wrong.what());
    }
    return line;
}

LineVerdict CheckSessionLine(const SessionLine& line, std::span<const std::uint8_t, 32> secretHash,
                             std::span<const std::uint8_t, 32> mac,
                             std::string_view sessionPlayers) {
    LineVerdict verdict;
    // Compared as lower-case hex, so a commitment written in upper case counts as a fault.
    if (line.commitment != Hex(secretHash))
        verdict.faults.push_back("commitment: it is not the SHA-256 of the secret");
    if (line.players != sessionPlayers)
        verdict.faults.emplace_back(kPlayersFault);

    // The roll is made again on the line's own seed when it is not the derived one, so that the
    // faults after it name what else was changed rather than repeat the seed's.
    std::uint64_t state = StateFromMac(mac);
    const std::string roll = std::to_string(line.roll);
    if (line.json.at("seed") != std::to_string(state)) {
        verdict.faults.push_back("seed: it is not the one that roll " + roll +
                                 " derives from the secret and the players' text (" +
                                 std::to_string(state) +
                                 "): the roll number, the players' text or the seed was changed");
        std::string own = line.json.at("seed").get<std::string>();
        // A seed that is not plain decimal cannot be rolled on, so the verdict ends with the
        // faults found so far. Otherwise state now holds the line's own seed.
        if (!CheckDecimalText(own, state))
            return verdict;
    }

    const std::string tool = line.json.at("tool").get<std::string>();
    SystemRandom generator = SystemRandom::Reproducible(state);
    RecordingRandom recording(generator);
    const RollOutcome outcome = RollOnce(RollFor(tool, line.json.at("inputs")), recording, true);
    // Built by the same ResultLine that writes output lines, so both sides are formatted alike;
    // the roll number and session part are not compared.
    const ordered_json made =
        ResultLine(tool, 1, line.json.at("inputs"), state, nullptr, outcome, recording.draws());
    // Each differing key adds its own fault, in the order result, error, steps, before draws.
    for (const char* key : {"result", "error", "steps"}) {
        if (line.json.at(key) != made.at(key))
            verdict.faults.push_back(std::string(key) + ": the line has " +
                                     Shown(line.json.at(key)) +
                                     ", its seed on these inputs gives " + Shown(made.at(key)));
    }
    CompareDraws(line.json.at("draws"), made.at("draws"), verdict.faults);
    return verdict;
}

// Takes the numbers by value and sorts its copy. Trace [3,1,3,6]: sorted [1,3,3,6]; 1 matches
// expected 1; 3 leaves missing 2; the second 3 is repeated; 6 leaves missing 4 to 5. An empty list
// gives a report that holds.
RollNumberReport CheckRollNumbers(std::vector<std::uint64_t> numbers) {
    RollNumberReport report;
    std::sort(numbers.begin(), numbers.end());
    std::uint64_t expected = 1;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::uint64_t number = numbers[i];
        if (i > 0 && number == numbers[i - 1]) {
            if (report.repeated.empty() || report.repeated.back() != number)
                report.repeated.push_back(number);
            continue;
        }
        if (number > expected)
            report.missing.emplace_back(expected, number - 1);
        expected = number + 1;
    }
    return report;
}

namespace {

std::string RangeText(const std::pair<std::uint64_t, std::uint64_t>& range) {
    // "2" for a single number, "4 to 5" for a range.
    return range.first == range.second
               ? std::to_string(range.first)
               : std::to_string(range.first) + " to " + std::to_string(range.second);
}

} // namespace

// Keeps the hash raw for CheckSessionLine and as hex for counting matching commitments.
SessionVerifier::SessionVerifier(std::span<const std::uint8_t, 32> secretHash)
    : commitment_(Hex(secretHash)) {
    std::copy(secretHash.begin(), secretHash.end(), secretHash_.begin());
}

void SessionVerifier::Add(std::size_t number, const SessionLine& line,
                          std::span<const std::uint8_t, 32> mac) {
    Checked checked{number, {}, line.roll, line.players, {}};
    // The line's own text is passed as the session's, so no players' fault arises here. Finish
    // adds it once the most common text is known.
    checked.verdict = CheckSessionLine(line, secretHash_, mac, line.players);
    ++playersCount_[line.players];
    rolls_.push_back(line.roll);
    // Finish reports a wrong secret when no line's commitment matches.
    matchingCommitments_ += line.commitment == commitment_ ? 1 : 0;
    lines_.push_back(std::move(checked));
}

void SessionVerifier::AddMalformed(std::size_t number, std::string reason) {
    // Not added to rolls_, so a malformed line does not count as a roll number.
    lines_.push_back(Checked{number, std::move(reason), 0, {}, {}});
    ++malformed_;
}

// Inserts into the stored faults, so it is meant to be called once.
SessionReport SessionVerifier::Finish() {
    // The most common players' text; among equally common ones, the least in byte order.
    const auto common = std::max_element(
        playersCount_.begin(), playersCount_.end(),
        [](const auto& one, const auto& other) { return one.second < other.second; });

    SessionReport report;
    std::size_t held = 0;
    for (Checked& checked : lines_) {
        std::string text = "line " + std::to_string(checked.number);
        if (!checked.malformed.empty()) {
            report.verdicts.push_back(text + ": not a session roll: " + checked.malformed + ".");
            continue;
        }
        std::vector<std::string>& faults = checked.verdict.faults;
        if (common != playersCount_.end() && checked.players != common->first) {
            const bool commitmentFirst =
                !faults.empty() && faults.front().starts_with("commitment");
            // Placed after a commitment fault, keeping the order commitment, players, seed and the
            // rest.
            faults.insert(faults.begin() + (commitmentFirst ? 1 : 0), std::string(kPlayersFault));
        }
        text += ", roll " + std::to_string(checked.roll) + ": ";
        if (faults.empty()) {
            ++held;
            text += "holds";
        } else {
            text += "does not hold";
            for (std::size_t i = 0; i < faults.size(); ++i)
                text += (i == 0 ? ": " : "; ") + faults[i];
        }
        report.verdicts.push_back(std::move(text));
    }

    const RollNumberReport numbers = CheckRollNumbers(rolls_);
    const std::size_t count = lines_.size();
    // Lines that are neither held nor malformed have faults. E.g. 5 lines, 3 held, 1 malformed
    // gives "5 lines: 3 hold, 1 do not hold, 1 are not session rolls."
    report.summary.push_back(std::to_string(count) + " lines: " + std::to_string(held) + " hold, " +
                             std::to_string(count - held - malformed_) + " do not hold, " +
                             std::to_string(malformed_) + " are not session rolls.");
    // With lines that are all malformed, no commitment matches either, so a wrong secret is
    // reported too.
    if (count > 0 && matchingCommitments_ == 0)
        report.summary.emplace_back("wrong secret: it matches the commitment of no line.");
    for (const auto& range : numbers.missing)
        report.summary.push_back("missing roll " + RangeText(range) + ".");
    for (const std::uint64_t repeated : numbers.repeated)
        report.summary.push_back("repeated roll " + std::to_string(repeated) + ".");
    // A malformed line also keeps the session from holding, because held must equal every line.
    report.holds = count > 0 && held == count && numbers.holds();
    report.summary.emplace_back(report.holds ? "The session holds."
                                : count == 0 ? "The session does not hold: there are no lines."
                                             : "The session does not hold.");
    report.malformed = malformed_;
    return report;
}
