/*
 * Checks a session's lines one at a time against the secret's digests and what the players kept,
 * then sums them up. Add takes each read line with its MAC and line digests, runs the commitment,
 * chain, call, words and roll checks, and returns one verdict text; AddMalformed counts a line
 * that could not be read. State gathered across lines is judged only in Finish, which must come
 * after the last line. That state covers chain links waiting for their neighbours, hidden roll
 * digests, words by count, rolls grouped by the words they follow, answered calls and numbers.
 * Finish reports the session-wide faults and the final verdict.
 */
#include "rolls/lines/SessionCheck.h"

#include "rolls/lines/EscapedText.h"
#include "rolls/lines/LineChain.h"
#include "rolls/lines/LineWriter.h"
#include "shell/core/SystemRandom.h"

#include <algorithm>
#include <charconv>

namespace {

using nlohmann::ordered_json;
using LineValue = rapidjson::Value;

// How many different words, or digests of words, a check keeps track of: far more than any table
// gives in a session, and few enough that a file made to exhaust the memory cannot.
constexpr std::size_t kMostKept = 4096;

// How long a shown text may be in a verdict, in characters.
constexpr std::size_t kShownText = 120;

// A made value as a verdict shows it: a string through Shown with its limit, anything else as one
// line of JSON cut to kShownText characters with "..." after. The dump escapes non-ASCII and turns
// invalid UTF-8 into U+FFFD instead of throwing.
std::string ShownValue(const ordered_json& value) {
    if (value.is_string())
        return Shown(value.get_ref<const std::string&>(), kShownText);
    std::string text = value.dump(-1, ' ', true, ordered_json::error_handler_t::replace);
    if (text.size() > kShownText)
        text = text.substr(0, kShownText) + "...";
    return text;
}

// A value of a line as it reads: texts shown with their escapes, numbers by the value read.
std::string ShownValue(const LineValue& value) {
    // The order matters because a RapidJSON number can answer true to several tests. IsUint64
    // comes first to keep a non-negative integer exact, IsInt64 then takes a negative one, and
    // only other numbers go through double.
    if (value.IsString())
        return Shown({value.GetString(), value.GetStringLength()}, kShownText);
    if (value.IsNull())
        return "null";
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    if (value.IsUint64())
        return std::to_string(value.GetUint64());
    if (value.IsInt64())
        return std::to_string(value.GetInt64());
    if (value.IsNumber())
        return JsonText(ordered_json(value.GetDouble()));
    // What is left is an object or an array. Items are joined with commas, and text.size() > 1
    // tells whether anything follows the opening bracket. Nested values are each cut by their own
    // call before the whole is cut again.
    std::string text = value.IsObject() ? "{" : "[";
    if (value.IsObject()) {
        for (const auto& member : value.GetObject())
            text += (text.size() > 1 ? "," : "") +
                    Shown({member.name.GetString(), member.name.GetStringLength()}) + ":" +
                    ShownValue(member.value);
    } else {
        for (const LineValue& item : value.GetArray())
            text += (text.size() > 1 ? "," : "") + ShownValue(item);
    }
    text += value.IsObject() ? "}" : "]";
    if (text.size() > kShownText)
        text = text.substr(0, kShownText) + "...";
    return text;
}

// Plural(1, "line", "lines") gives "1 line"; Plural(0, "line", "lines") gives "0 lines".
std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// WordsRange(0) gives "no words", WordsRange(1) gives "words 1", and WordsRange(3) gives "words 1
// to 3".
std::string WordsRange(std::uint64_t count) {
    return count == 0 ? "no words" : count == 1 ? "words 1" : "words 1 to " + std::to_string(count);
}

// The first place where a line's value differs from the one made again, as "result.txtHead: the
// line has "5", its seed gives "7"", or nothing. Objects are compared key by key whatever their
// order, and numbers by value whatever their spelling.
std::optional<std::string> FirstDifference(const LineValue& line, const ordered_json& made,
                                           const std::string& path) {
    const auto differ = [&path](const std::string& lineHas, const std::string& seedGives) {
        return path + ": the line has " + lineHas + ", its seed on these inputs gives " + seedGives;
    };
    if (line.IsObject() && made.is_object()) {
        // next walks the line's members alongside the made keys. When the line's next member has
        // the expected key it is taken without a search; otherwise FindMember looks the key up,
        // and next resumes after whichever member was found.
        auto next = line.MemberBegin();
        for (const auto& [key, value] : made.items()) {
            // A line as referee wrote it has the keys in the same order: no search for them.
            const auto found =
                next != line.MemberEnd() && std::string_view(next->name.GetString(),
                                                             next->name.GetStringLength()) == key
                    ? next
                    : line.FindMember(rapidjson::StringRef(key.data(), key.size()));
            // A key missing from the line leaves next at the end, so every later key is looked up
            // by FindMember. That lookup is never reached, though, because the missing key returns
            // at once.
            next = found == line.MemberEnd() ? found : found + 1;
            if (found == line.MemberEnd())
                return differ("no " + Shown(key), ShownValue(value));
            if (auto difference = FirstDifference(found->value, value, path + "." + key))
                return difference;
        }
        // Every key made is in the line: with as many keys, the line has no other.
        if (line.MemberCount() != made.size()) {
            // This is reached only when every made key was found but the counts differ. The first
            // line key that made lacks is then named.
            for (const auto& member : line.GetObject()) {
                const std::string key(member.name.GetString(), member.name.GetStringLength());
                if (!made.contains(key))
                    return path + "." + key + ": the line has " + ShownValue(member.value) +
                           ", its seed on these inputs gives no such key";
            }
        }
        return std::nullopt;
    }
    if (line.IsArray() && made.is_array()) {
        // Items are compared pairwise up to the shorter length and numbered from 1 in the path, so
        // a differing item is named before any length mismatch. For example, line [1,2,3] against
        // made [1,2] gives "path: the line has 3 items, its seed on these inputs gives 2 items".
        for (rapidjson::SizeType i = 0; i < std::min<std::size_t>(line.Size(), made.size()); ++i)
            if (auto difference =
                    FirstDifference(line[i], made[i], path + "[" + std::to_string(i + 1) + "]"))
                return difference;
        if (line.Size() != made.size())
            return differ(Plural(line.Size(), "item", "items"),
                          Plural(made.size(), "item", "items"));
        return std::nullopt;
    }
    if (line.IsNumber() && made.is_number()) {
        // Numbers compare as doubles, so 5, 5.0 and 5e0 all agree.
        if (line.GetDouble() == made.get<double>())
            return std::nullopt;
    } else if (line.IsString() && made.is_string()) {
        if (std::string_view(line.GetString(), line.GetStringLength()) ==
            made.get_ref<const std::string&>())
            return std::nullopt;
    } else if (line.IsBool() && made.is_boolean()) {
        if (line.GetBool() == made.get<bool>())
            return std::nullopt;
    } else if (line.IsNull() && made.is_null()) {
        return std::nullopt;
    }
    // Reached when the kinds differ (a string against a number, say) or when two values of the
    // same kind are unequal.
    return differ(ShownValue(line), ShownValue(made));
}

// The first place where a line's draws differ from those made again; compared one by one, without
// making the whole list in JSON.
std::optional<std::string> DrawsDifference(const SessionLine& line,
                                           const std::vector<RecordedDraw>& made) {
    const std::vector<SessionLine::Draw>& draws = line.draws;
    for (std::size_t i = 0; i < std::min(draws.size(), made.size()); ++i) {
        // Each draw is compared through its read fields, with the made value passed through
        // JsonNumber so both sides have the line's form. Only on a mismatch is that one draw
        // rebuilt in JSON, so that FirstDifference can name the exact field.
        if (draws[i].reseeded != made[i].reseeded || draws[i].value != JsonNumber(made[i].value))
            return FirstDifference(line.json["draws"][static_cast<rapidjson::SizeType>(i)],
                                   DrawsJson({made[i]})[0], "draws[" + std::to_string(i + 1) + "]");
    }
    // A count mismatch is reported only after every shared draw has agreed.
    if (draws.size() != made.size())
        return "draws: the line has " + Plural(draws.size(), "draw", "draws") +
               ", its seed on these inputs makes " + Plural(made.size(), "draw", "draws");
    return std::nullopt;
}

std::string RangeText(const std::pair<std::uint64_t, std::uint64_t>& range) {
    // {4, 4} gives "4"; {12, 15} gives "12 to 15".
    return range.first == range.second
               ? std::to_string(range.first)
               : std::to_string(range.first) + " to " + std::to_string(range.second);
}

// "line 3, number 4: missiles after words 1 to 2, called with "fire": " and the like.
std::string Heading(std::size_t number, const SessionLine& line) {
    // Format 1 lines are named by roll and the rest by number. A words line shows its count and
    // text. A roll shows its tool, or that it is a hidden roll's shown line, and the words it
    // followed, then its call if it has one.
    std::string text = "line " + std::to_string(number);
    if (line.format == 1)
        return text + ", roll " + std::to_string(line.number) + ": ";
    text += ", number " + std::to_string(line.number) + ": ";
    if (line.IsWords())
        return text + "words " + std::to_string(line.words) + ", " +
               Shown(*line.wordsText, kShownText) + ": ";
    if (line.IsHiddenShown())
        text += "a hidden roll";
    else
        text += line.tool + (line.hidden ? " (hidden)" : "") + " after " + WordsRange(line.words);
    if (line.call)
        text += ", called with " + Shown(*line.call, kShownText);
    return text + ": ";
}

using Ranges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// Ranges of numbers sorted and joined where they meet or overlap.
Ranges Merged(Ranges ranges) {
    // Ranges are sorted by their first number, and one is joined to the last merged range when it
    // starts at most one past its end. For example, {(5,7),(4,4),(9,9)} becomes {(4,7),(9,9)}.
    std::sort(ranges.begin(), ranges.end());
    Ranges merged;
    for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, range.second);
        else
            merged.push_back(range);
    }
    return merged;
}

// Numbers as ranges, "4, 9, 12 to 15", and how many there are.
std::pair<std::string, std::uint64_t> NumbersText(const Ranges& ranges) {
    std::string text;
    std::uint64_t count = 0;
    for (const auto& range : Merged(ranges)) {
        text += (text.empty() ? "" : ", ") + RangeText(range);
        // Sizes are counted after merging, so numbers in overlapping ranges are counted once:
        // (3,5) and (4,6) merge to (3,6), giving a count of 4.
        count += range.second - range.first + 1;
    }
    return {text, count};
}

// "@17:ab12cd34" of a call, or the call's start when it names no head.
std::string CallHead(const std::string& call) {
    // Returns everything before the first space; a call with no space is returned whole.
    return call.substr(0, call.find(' '));
}

} // namespace

// Both commitments are kept as digests, for comparison, and as hex text, for the verdicts. Format
// 3 lines are held to the tagged one, other lines to the plain one.
SessionVerifier::SessionVerifier(const SecretDigests& secret, PlayersRecord players,
                                 NormalForm isNfc, GivingPlaces giving)
    : secretHash_(secret.plain), commitment_(Hex(secret.plain)), taggedHash_(secret.tagged),
      taggedCommitment_(Hex(secret.tagged)), isNfc_(std::move(isNfc)), players_(std::move(players)),
      giving_(std::move(giving)) {
    // Each call the players kept starts at 0, meaning it has not been answered yet; CheckCall
    // records the number that answers it.
    if (players_.calls)
        for (const std::string& call : *players_.calls)
            callsAnswered_.emplace(call, 0);
}

void SessionVerifier::Note(std::string fault) {
    // Session-wide faults are kept once each, in the order first noted, so the same fault reached
    // from several places is reported only once.
    if (noted_.insert(fault).second)
        faults_.push_back(std::move(fault));
}

std::string SessionVerifier::TextDifference(std::string_view line, std::string_view given,
                                            std::string_view givenName) const {
    // After showing where the texts differ, the function notes any of them that is not in NFC,
    // since texts that look the same can differ in their bytes that way.
    std::string text = WhereTextsDiffer(line, "the line", given, givenName);
    for (const auto& [one, name] :
         {std::pair(line, std::string_view("the line's")), std::pair(given, givenName)})
        if (!isNfc_(one))
            text += "; " + std::string(name) +
                    " is not in Unicode normal form C (a letter and its accent written apart, "
                    "say)";
    return text;
}

void SessionVerifier::CheckChain(const SessionLine& line, const LineDigests& digests,
                                 std::vector<std::string>& faults) {
    const std::uint64_t number = line.number;
    // The link holds this line's number, the head it claims to follow, and the digest of the line
    // as the players saw it; the next number's head must equal that digest.
    const Link link{number, line.head, digests.shown};
    const auto headFault = [&](const std::string& what) {
        faults.push_back("head: it is not the digest of " + what +
                         ": a line before it was put in, taken out, changed or moved");
    };

    // A hidden roll's two lines, what the players saw and the full line, by the digest posted.
    if (line.IsHiddenShown() || line.hidden) {
        // A hidden roll's shown line and full line may come in either order, and each is kept in
        // its own map by number. The shown line carries the full line's posted digest; a full line
        // stands for it with its own digest. Whichever line comes second is compared with the
        // first.
        auto& mine = line.IsHiddenShown() ? hiddenPosted_ : hiddenFull_;
        auto& other = line.IsHiddenShown() ? hiddenFull_ : hiddenPosted_;
        // The full line's digest as posted or as made, and that of the players' line, as seen
        // or as the full line makes it.
        const HiddenDigests these{line.IsHiddenShown() ? *line.hiddenDigest : digests.own,
                                  digests.shown};
        if (const auto found = other.find(number); found != other.end()) {
            if (found->second.full != these.full)
                faults.emplace_back("hidden: the full line of this hidden roll is not the one "
                                    "whose digest was posted with it: it was changed after it "
                                    "was rolled");
            else if (found->second.shown != these.shown)
                faults.emplace_back("hidden: the line the players saw of this hidden roll is not "
                                    "the one its full line makes: its place or its call was "
                                    "changed");
        }
        // Once kMostKept hidden rolls are kept, later ones are not stored, and each such line gets
        // the fault.
        if (mine.size() < kMostKept)
            mine.emplace(number, these);
        else
            faults.push_back("hidden: the lines hold more than " + std::to_string(kMostKept) +
                             " hidden rolls, more than a check keeps");
    }

    // The second line of a hidden roll shares its number with the first, so only the two heads are
    // compared. last_ stays on the first line's link.
    if (last_ && last_->number == number) {
        // The other line of the same hidden roll: the same place.
        if (last_->head != line.head)
            faults.emplace_back("head: it differs from that of the other line of its number");
        return;
    }
    // Number 1 must follow the tagged commitment. A later number must follow the shown digest of
    // number - 1, taken from the previous line when the lines are in order, else from a line kept
    // in unfollowed_; failing both, this head is kept in awaited_ until number - 1 arrives.
    if (number == 1) {
        if (line.head != taggedHash_)
            faults.emplace_back("head: the first line does not follow the commitment");
    } else if (last_ && last_->number == number - 1) {
        if (line.head != last_->shown)
            headFault("number " + std::to_string(number - 1));
    } else if (const auto before = unfollowed_.find(number - 1); before != unfollowed_.end()) {
        if (line.head != before->second.shown)
            headFault("number " + std::to_string(number - 1));
        unfollowed_.erase(before);
    } else {
        awaited_.emplace(number - 1, line.head); // checked when that line comes
    }
    if (const auto awaited = awaited_.find(number); awaited != awaited_.end()) {
        if (awaited->second != link.shown)
            faults.push_back("head: number " + std::to_string(number + 1) +
                             ", which came before it, does not follow it: a line was put in, "
                             "taken out, changed or moved");
        awaited_.erase(awaited);
    }
    // Lines out of order are kept until the line after them comes: in order, none is.
    if (last_ && last_->number + 1 != number)
        unfollowed_.emplace(last_->number, *last_);
    last_ = link;
}

void SessionVerifier::CheckCall(const SessionLine& line, std::vector<std::string>& faults) {
    // uncalled_ extends its last range only when this number is one past that range's end. Rolls
    // out of order open new ranges, which NumbersText merges later.
    if (!line.call) {
        // As ranges: in order, a run of rolls nobody called for takes no more room than one.
        if (!uncalled_.empty() && uncalled_.back().second + 1 == line.number)
            uncalled_.back().second = line.number;
        else
            uncalled_.emplace_back(line.number, line.number);
        return;
    }
    const std::string& call = *line.call;
    // A call that does not read is reported with ReadCall's reason. A call that reads must name
    // the head of number - 1 as this line holds it; otherwise the log moved between the call and
    // its answer.
    const CallText read = ReadCall(call);
    if (!read.call)
        faults.push_back("call: this call " + read.problem);
    else if (!NamesHead(*read.call, line.number - 1, line.head))
        faults.push_back("call: it follows " + CallHead(call) + ", but was answered after " +
                         HeadText(line.number - 1, line.head) +
                         ": the log moved on between the call and its roll");
    // Without the players' calls, only the call's own form and head are checked.
    if (!players_.calls)
        return;
    // For a call nobody made, the function gives a hint. It first looks for a kept call naming the
    // same head and shows how the two texts differ; failing that, it looks for a kept call with
    // the same words after its first space but a different head.
    const auto found = callsAnswered_.find(call);
    if (found == callsAnswered_.end()) {
        std::string fault = "call: nobody made this call";
        // The call it was likely made from: one that names the same head, else one with the
        // same words after another head (a call answered after the log moved on).
        const auto wordsOf = [](const std::string& text) {
            const std::size_t space = text.find(' ');
            return space == std::string::npos ? std::string_view()
                                              : std::string_view(text).substr(space + 1);
        };
        const std::string* from = nullptr;
        for (const std::string& given : *players_.calls)
            if (CallHead(given) == CallHead(call)) {
                from = &given;
                break;
            }
        if (from != nullptr) {
            fault += "; the players called " + Shown(*from) + ": " +
                     TextDifference(call, *from, "the call");
        } else {
            for (const std::string& given : *players_.calls)
                if (!wordsOf(given).empty() && wordsOf(given) == wordsOf(call)) {
                    fault += "; the players made it after " + CallHead(given) +
                             ", and it was answered after another head, as if they had called "
                             "later";
                    break;
                }
        }
        faults.push_back(std::move(fault));
    } else if (found->second != 0 && found->second != line.number) {
        faults.push_back("call: this call was answered already, as number " +
                         std::to_string(found->second));
    } else {
        found->second = line.number;
    }
}

void SessionVerifier::CheckRoll(const SessionLine& line, const Digest& mac,
                                std::vector<std::string>& faults) {
    // The roll is made again on the line's own seed when it is not the derived one, so that the
    // faults after it name what else was changed rather than repeat the seed's.
    std::uint64_t state = StateFromMac(mac);
    if (line.seed != state) {
        faults.push_back(std::string("seed: it is not the one that ") +
                         (line.format == 1 ? "roll " : "number ") + std::to_string(line.number) +
                         (line.format == 1 ? " derives from the secret and the players' text ("
                                           : " derives from the secret, its words and its "
                                             "caller's words (") +
                         std::to_string(state) +
                         "): the number, the words or the seed was changed");
        state = line.seed;
    }

    // The press is run again on a reproducible generator seeded with state. Result, error, steps
    // and draws are then compared in that order, and only the first difference found is kept.
    SystemRandom generator = SystemRandom::Reproducible(state);
    const PressRecord record = Press(*line.description, *line.inputs, generator);
    std::optional<std::string> difference =
        FirstDifference(line.json["result"], ResultJson(*line.description, record), "result");
    if (!difference)
        difference = FirstDifference(line.json["error"], ErrorJson(record), "error");
    if (!difference)
        difference = FirstDifference(line.json["steps"], StepsJson(record), "steps");
    if (!difference)
        difference = DrawsDifference(line, record.draws);
    if (difference)
        faults.push_back(std::move(*difference)); // what follows from it would only repeat it
}

void SessionVerifier::CheckWords(const SessionLine& line, std::vector<std::string>& faults) {
    const std::uint64_t count = line.words;
    if (players_.words) {
        const std::vector<std::string>& given = *players_.words;
        // count is 1-based, so words 3 are compared with given[2].
        if (count > given.size()) {
            faults.push_back("words: these are words " + std::to_string(count) +
                             ", but the players gave only " + WordsRange(given.size()));
        } else if (*line.wordsText != given[count - 1]) {
            faults.push_back(
                "words: the line has " + Shown(*line.wordsText, kShownText) +
                ", the players gave " + Shown(given[count - 1], kShownText) + ": " +
                TextDifference(*line.wordsText, given[count - 1], "the players' words"));
        }
    }
    // words_ keeps the first line seen for each count. A later line with the same count passes
    // only when it has the same number and text, as an exact copy of that line does.
    const auto found = words_.find(count);
    if (found == words_.end()) {
        if (words_.size() < kMostKept)
            words_.emplace(count, FoundWords{line.number, *line.wordsText});
        else
            faults.push_back("words: the lines hold more than " + std::to_string(kMostKept) +
                             " words, more than a check keeps");
    } else if (found->second.number != line.number || found->second.text != *line.wordsText) {
        faults.push_back("words: words " + std::to_string(count) + " are also number " +
                         std::to_string(found->second.number) + ", " +
                         Shown(found->second.text, kShownText));
    }
}

std::string SessionVerifier::Add(std::size_t number, const SessionLine& line, const Digest& mac,
                                 const LineDigests& digests) {
    ++lines_;
    // formats_[format - 1] marks each format seen; Finish uses these marks to pick the commitment
    // and to detect mixed formats.
    formats_[line.format - 1] = true;
    // The two lines of a hidden roll take one number.
    if (!line.hidden)
        numbers_.push_back(line.number);
    std::vector<std::string> faults;
    // Format 3 lines carry the tagged commitment, and formats 1 and 2 the plain SHA-256 of the
    // secret. Matches are counted so that Finish can tell a wrong secret from a few altered lines.
    if (line.commitment == (line.format == 3 ? taggedCommitment_ : commitment_))
        ++matchingCommitments_;
    else
        faults.emplace_back(line.format == 3
                                ? "commitment: it is not the secret's commitment of format 3"
                                : "commitment: it is not the SHA-256 of the secret");
    // The chain is checked for format 3 lines only. A roll's call is checked once: on the line the
    // players saw, or on the full line when no shown line with its number has come yet.
    if (line.format == 3) {
        CheckChain(line, digests, faults);
        if (!line.IsWords() && !line.hidden)
            CheckCall(line, faults);
        else if (line.hidden && !hiddenPosted_.contains(line.number))
            CheckCall(line, faults); // its hidden line was not given
    }

    if (line.format == 1) {
        // Format 1 carries one players' text, compared with the players' own when exactly one was
        // given. Without the players' words, each distinct text is counted for Finish, up to
        // kMostKept texts.
        if (players_.words && players_.words->size() == 1 &&
            line.players != players_.words->front())
            faults.push_back("players: the line has " + Shown(line.players, kShownText) +
                             ", the players gave " + Shown(players_.words->front(), kShownText) +
                             ": " +
                             WhereTextsDiffer(line.players, "the line", players_.words->front(),
                                              "the players' text"));
        else if (!players_.words && playersTexts_.size() < kMostKept)
            ++playersTexts_[line.players];
    } else if (line.IsWords()) {
        CheckWords(line, faults);
    } else if (line.IsRoll()) {
        // A roll must follow at least one words line. Its count and digest are checked against the
        // players' chain when they gave it. Each (count, digest) pair is gathered in following_
        // with its roll count and its first and last number, for Finish.
        const std::uint64_t count = line.words;
        if (count == 0)
            faults.emplace_back("words: it was made before the players gave any words");
        else if (players_.words && count > players_.words->size())
            faults.push_back("words: it follows " + WordsRange(count) +
                             ", but the players gave only " + WordsRange(players_.words->size()));
        else if (players_.words && line.wordsDigest != players_.chain[count - 1])
            faults.push_back("words: its words digest is not that of the players' " +
                             WordsRange(count));
        const auto found = following_.find({count, line.wordsDigest});
        if (found != following_.end()) {
            Following& rolls = found->second;
            ++rolls.lines;
            rolls.first = std::min(rolls.first, line.number);
            rolls.last = std::max(rolls.last, line.number);
        } else if (following_.size() < kMostKept) {
            following_.emplace(std::pair(count, line.wordsDigest),
                               Following{1, line.number, line.number});
        } else {
            faults.push_back("words: the lines follow more than " + std::to_string(kMostKept) +
                             " different words, more than a check keeps");
        }
    }
    // The roll is checked after the session checks, so its fault comes last in the verdict.
    if (line.IsRoll())
        CheckRoll(line, mac, faults);

    // The verdict is the heading followed by "holds", or by "does not hold" with every fault
    // joined by "; ". Only a line with no fault adds to held_.
    std::string verdict = Heading(number, line);
    if (faults.empty()) {
        ++held_;
        return verdict + "holds";
    }
    verdict += "does not hold";
    for (std::size_t i = 0; i < faults.size(); ++i)
        verdict += (i == 0 ? ": " : "; ") + faults[i];
    return verdict;
}

std::string SessionVerifier::AddMalformed(std::size_t number, std::string_view reason) {
    // An unreadable line counts toward lines_ and malformed_ but takes no part in the number,
    // chain, words or call checks.
    ++lines_;
    ++malformed_;
    return "line " + std::to_string(number) + ": not a session line: " + std::string(reason) + ".";
}

SessionSummary SessionVerifier::Finish(const WordsChain& chainOf) {
    SessionSummary summary;
    std::vector<std::string>& out = summary.lines;
    // Lines that do not hold are whatever is left: lines_ - held_ - malformed_.
    out.push_back(Plural(lines_, "line", "lines") + ": " + std::to_string(held_) + " hold, " +
                  std::to_string(lines_ - held_ - malformed_) + " do not hold, " +
                  std::to_string(malformed_) +
                  (malformed_ == 1 ? " is not a session line." : " are not session lines."));

    // The commitment: format 3's names its format, so that its lines cannot pass for another's.
    const bool chained = formats_[2];
    // A single format 3 line is enough to treat the session as chained, so the tagged commitment
    // is the one reported and compared.
    const std::string& commitment = chained ? taggedCommitment_ : commitment_;
    if (!players_.commitment)
        out.push_back("commitment: the secret's is " + commitment +
                      "; not compared with the one posted before play (give " + giving_.commitment +
                      ").");
    else if (*players_.commitment == (chained ? taggedHash_ : secretHash_))
        out.push_back("commitment: the secret's is " + commitment + ", the one the players kept.");
    else if (!chained && *players_.commitment == taggedHash_)
        Note("commitment: the players kept the secret's commitment of format 3, but the lines "
             "are of format " +
             std::string(formats_[1] ? "2" : "1") +
             ": they were made again in an older format, and are not the session the players "
             "were shown.");
    else
        Note("commitment: the secret's is " + commitment + ", but the players kept " +
             Hex(*players_.commitment) + ": these lines are not of the session they were shown.");
    // A wrong secret is noted only when readable lines exist and none of them carried its
    // commitment.
    if (lines_ > malformed_ && matchingCommitments_ == 0)
        Note("wrong secret: it matches the commitment of no line.");
    // Two or more marked formats make a mix. Formats 2 and 3 give "formats 2 and 3"; formats 1 and
    // 3 give "formats 1 and 3".
    if (int(formats_[0]) + int(formats_[1]) + int(formats_[2]) > 1)
        Note("formats: the lines mix lines of formats " + std::string(formats_[0] ? "1" : "") +
             (formats_[0] && formats_[1] ? " and " : "") + (formats_[1] ? "2" : "") +
             (formats_[2] ? " and 3" : "") + ", which are never of one session.");

    // The words: the players' own, or else those the lines hold, up to the first one missing.
    std::vector<std::string> reference;
    // With the players' words given, each count they gave must appear in some words line for
    // formats 2 and 3. A format 1 session expects exactly one text.
    if (players_.words) {
        reference = *players_.words;
        out.push_back(formats_[1] || formats_[2]
                          ? "words: compared with the players' own, " +
                                WordsRange(reference.size()) + "."
                          : "players' text: compared with the players' own.");
        for (std::uint64_t count = 1; count <= reference.size() && (formats_[1] || formats_[2]);
             ++count)
            if (!words_.contains(count))
                Note("words: the players' words " + std::to_string(count) + ", " +
                     Shown(reference[count - 1], kShownText) + ", are in no line.");
        if (formats_[0] && reference.size() != 1)
            Note("players: a session of format 1 has one players' text, but " +
                 Plural(reference.size(), "was", "were") + " given.");
    } else {
        // Without the players' words, the reference is the words lines' texts from count 1 up to
        // the first gap: counts 1, 2 and 4 give a reference of two.
        for (std::uint64_t count = 1; words_.contains(count); ++count)
            reference.push_back(words_.at(count).text);
        if (formats_[1] || formats_[2]) {
            std::string found = "words: not compared with the players' own (give " + giving_.words +
                                "): the lines hold " + WordsRange(reference.size());
            for (std::size_t i = 0; i < reference.size(); ++i)
                found += (i == 0 ? ": " : ", ") + std::to_string(i + 1) + " " +
                         Shown(reference[i], kShownText);
            out.push_back(found + ".");
        }
        if (formats_[0]) {
            std::string found = "players' text: not compared with the players' own (give " +
                                giving_.text + "): the lines carry ";
            std::size_t i = 0;
            for (const auto& [text, count] : playersTexts_)
                found += (i++ == 0 ? "" : ", ") + Shown(text, kShownText) + " (" +
                         Plural(count, "line", "lines") + ")";
            out.push_back(found + ".");
            if (playersTexts_.size() > 1)
                Note("players: the lines carry " + std::to_string(playersTexts_.size()) +
                     " different players' texts; the players' own (give " + giving_.text +
                     ") tells which hold.");
        }
    }
    // The digest chain to compare against is the players' own when given, else chainOf applied to
    // the reference built above.
    const std::vector<Digest> chain = players_.words ? players_.chain : chainOf(reference);

    // Each count of words governs the rolls from its own number to the next words' number.
    for (const auto& [key, rolls] : following_) {
        // For each (count, digest) that rolls followed: without the players' words, count must lie
        // within the chain and the digest must match it. After that, no roll may come before its
        // own words line, and none may come after the next words line while still following only
        // these words.
        const auto& [count, digest] = key;
        const std::string these = rolls.lines == 1
                                      ? "number " + std::to_string(rolls.first)
                                      : "numbers " + std::to_string(rolls.first) + " to " +
                                            std::to_string(rolls.last) + " (" +
                                            std::to_string(rolls.lines) + " rolls)";
        const char* follow = rolls.lines == 1 ? " follows " : " follow ";
        if (count == 0)
            continue; // told on each line
        if (!players_.words && count > chain.size())
            Note("words: " + these + follow + WordsRange(count) + ", but the lines hold only " +
                 WordsRange(chain.size()) + ".");
        else if (!players_.words && digest != chain[count - 1])
            Note("words: " + these + follow + WordsRange(count) +
                 " with a digest that is not that of the words the lines hold.");
        // Suppose words 2 are number 5 and a roll following words 2 is number 4. Then number 4 is
        // noted as following words that came after it.
        if (const auto own = words_.find(count);
            own != words_.end() && own->second.number > rolls.first)
            Note("words: number " + std::to_string(rolls.first) + " follows " + WordsRange(count) +
                 ", but words " + std::to_string(count) + " came after it, as number " +
                 std::to_string(own->second.number) + ".");
        // Suppose words 3 are number 6 and a roll still following words 2 is number 8. Then number
        // 8 is noted as rolled as if words 3 had not been given.
        if (const auto next = words_.find(count + 1);
            next != words_.end() && next->second.number < rolls.last)
            Note("words: number " + std::to_string(rolls.last) + " follows " + WordsRange(count) +
                 " alone, but words " + std::to_string(count + 1) + " came before it, as number " +
                 std::to_string(next->second.number) +
                 ": it was rolled as if the later words had not been given.");
    }

    // The calls, the rolls nobody called for, and the hidden rolls.
    if (chained) {
        if (!players_.calls) {
            out.push_back("calls: not compared with the players' own (give " + giving_.calls +
                          ").");
        } else {
            out.push_back("calls: compared with the players' own, " +
                          Plural(players_.calls->size(), "call", "calls") + ".");
            // Each kept call must have been answered by some line; a count of 0 in callsAnswered_
            // marks a call that never was.
            for (const std::string& call : *players_.calls)
                if (callsAnswered_.at(call) == 0)
                    Note("call in no line: " + Shown(call) +
                         ": the referee refused or delayed it, or rolled it with other words.");
        }
        if (!uncalled_.empty()) {
            // Uncalled numbers are merged into one text, such as "4, 9, 12 to 15" with a count of
            // 6.
            const auto [text, count] = NumbersText(uncalled_);
            out.push_back(Plural(count, "roll", "rolls") + " nobody called for: " + text +
                          ". The referee could foresee " + (count == 1 ? "it." : "them."));
        }
        Ranges neverShown;
        // A number with a posted digest but no full line was never shown. A full line with no
        // posted line never had its number put in numbers_, because Add skips hidden lines, so it
        // is added here.
        for (const auto& [number, digest] : hiddenPosted_)
            if (!hiddenFull_.contains(number))
                neverShown.emplace_back(number, number);
        for (const auto& [number, digest] : hiddenFull_)
            if (!hiddenPosted_.contains(number))
                numbers_.push_back(number); // shown in full alone, it takes its number here
        if (!neverShown.empty())
            Note(Plural(neverShown.size(), "hidden roll", "hidden rolls") +
                 " never shown in full: " + NumbersText(neverShown).first + ".");
    }

    // The numbers of all lines, with one per hidden roll, must run from 1 with no gap and no
    // repeat.
    const RollNumberReport numbers = CheckRollNumbers(std::move(numbers_));
    for (const auto& range : numbers.missing)
        Note("missing number " + RangeText(range) + ".");
    for (const std::uint64_t repeated : numbers.repeated)
        Note("repeated number " + std::to_string(repeated) + ".");
    // Session-wide faults follow the summary lines, in the order they were noted.
    out.insert(out.end(), faults_.begin(), faults_.end());

    // Confirmation needs the commitment and the words the players kept, and their calls as well in
    // a chained session.
    const bool confirmed = players_.commitment && players_.words && (!chained || players_.calls);
    summary.malformed = malformed_;
    // The session fails with no lines, with any failing or malformed line (held_ < lines_) or with
    // any noted fault; summary.verdict is not set then. Otherwise it is Unconfirmed when something
    // was not compared, else Holds.
    if (lines_ == 0) {
        out.emplace_back("The session does not hold: there are no lines.");
    } else if (held_ < lines_ || !faults_.empty()) {
        out.emplace_back("The session does not hold.");
    } else if (!confirmed) {
        summary.verdict = SessionVerdict::Unconfirmed;
        std::vector<std::string> missing;
        if (!players_.commitment)
            missing.emplace_back("the commitment posted before play");
        if (!players_.words)
            missing.emplace_back("the players' words");
        if (chained && !players_.calls)
            missing.emplace_back("the players' calls");
        std::string list;
        // The missing items are joined as "a, b and c". Missing the commitment and the words gives
        // "the commitment posted before play and the players' words were".
        for (std::size_t i = 0; i < missing.size(); ++i)
            list += (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") + missing[i];
        // "Words" and "calls" are plural: only the commitment alone takes "was".
        const bool one = missing.size() == 1 && players_.words && (!chained || players_.calls);
        out.push_back("Every line holds, but the session is not confirmed: " + list +
                      (one ? " was" : " were") + " not compared with what the players kept.");
    } else {
        summary.verdict = SessionVerdict::Holds;
        out.emplace_back("The session holds.");
    }
    return summary;
}

RollNumberReport CheckRollNumbers(std::vector<std::uint64_t> numbers) {
    RollNumberReport report;
    // After sorting, each repeated number is listed once, and each jump past the expected next
    // number is a missing range. For example, 1, 2, 2, 5 gives repeated {2} and missing {3 to 4};
    // nothing past the highest number counts as missing.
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
