/*
 * Builds the chat lines that a roll log shows for a session's rolls and players' words. Each line
 * carries a mark made of the first 8 characters of the commitment and the line's number in the
 * session. SessionPlaceOf reads that same place back out of a written JSON line.
 */
#include "rolls/lines/SessionChat.h"

#include "rolls/lines/EscapedText.h"
#include "rolls/lines/JsonReader.h"
#include "shell/form/ChatLine.h"

std::string SessionMark(std::string_view commitment, std::uint64_t number) {
    // substr(0, 8) takes the whole commitment when it is shorter than 8 characters, so a short
    // commitment gives a short mark rather than an error.
    return "session " + std::string(commitment.substr(0, 8)) + ", number " + std::to_string(number);
}

std::optional<SessionPlace> SessionPlaceOf(std::string_view line) {
    rapidjson::Document read;
    try {
        ReadJson(line, read);
    } catch (const MalformedLine&) {
        return std::nullopt;
    }
    // A line counts only when its session is an object with a text commitment and a number that
    // fits an unsigned 64-bit integer.
    if (!read.IsObject() || !read.HasMember("session") || !read["session"].IsObject())
        return std::nullopt;
    const rapidjson::Value& session = read["session"];
    if (!session.HasMember("commitment") || !session["commitment"].IsString() ||
        !session.HasMember("number") || !session["number"].IsUint64())
        return std::nullopt;
    return SessionPlace{session["commitment"].GetString(), session["number"].GetUint64()};
}

std::string SessionRollChat(const Tool& tool, const PressInputs& inputs, const PressRecord& record,
                            std::uint64_t logNumber, const ChatRoll& roll) {
    const std::string mark = SessionMark(roll.commitment, roll.number);
    // A hidden roll's line shows only its log number and mark, with no tool, inputs or result.
    // Either kind of line ends with the call, shown with its escapes, when there is one.
    return (roll.hidden ? "Hidden roll #" + std::to_string(logNumber) + " · " + mark +
                              " · the referee rolled"
                        : ChatLine(tool, inputs, record, logNumber, mark)) +
           (roll.call ? " · called: " + Shown(*roll.call) : "");
}

std::string SessionWordsChat(std::string_view words, std::uint64_t logNumber,
                             std::string_view commitment, std::uint64_t number) {
    return "Players' words #" + std::to_string(logNumber) + " · " +
           SessionMark(commitment, number) + " · " + Shown(words);
}
