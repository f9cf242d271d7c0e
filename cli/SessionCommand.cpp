#include "cli/SessionCommand.h"

#include "cli/ExitStatus.h"
#include "rolls/lines/EscapedText.h"
#include "rolls/store/SessionStore.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <optional>

SessionCommand::SessionCommand(CLI::App& referee)
    : Subcommand(referee, "session",
                 "Start a session of rolls that the table can check afterwards, record the "
                 "players' words, reveal it, or print its lines again") {
    command_
        ->add_option("ACTION", action_,
                     "start: make a session in FILE and print its commitment; words (or "
                     "players): record the players' TEXT and print its line, at any time "
                     "before the reveal; reveal: print the secret and close the session; lines: "
                     "print every line of the session again, in the order of their numbers")
        ->required();
    command_->add_option("FILE", path_, "The session file, readable by its owner alone")
        ->required();
    command_->add_option("TEXT", text_,
                         "The players' words, one line of text, for words alone; put -- before "
                         "them");
    command_->footer(
        "Steps: referee session start FILE, and post the commitment; referee session words FILE "
        "-- TEXT with the words the players choose, before the first roll and whenever they give "
        "more; roll with --session FILE (and --words TEXT for the caller's words) and post every "
        "JSON line; at the end, referee session reveal FILE and post the secret, so that anyone "
        "can run referee verify. The session file keeps every line: referee session lines FILE "
        "prints them again after a failed output.\n\n" +
        SessionProof());
}

std::string SessionProof() {
    return "What a session proves, to players who kept the commitment posted before play and "
           "the words they gave, and check the lines with them (referee verify --commitment "
           "--players): the secret was fixed before any words were given, so the referee could "
           "not choose it to suit them; every roll follows from the secret, all the words given "
           "before it, the words of its caller and its number, so a changed result, draw, input "
           "or number does not hold; and every number from 1 to the last is there once, so a roll "
           "made and not posted shows as a gap. What it does not prove: that the referee could "
           "not foresee a roll. From the players' last words to a roll, the referee can work the "
           "roll out in advance, and could make other rolls first to move a bad one along. Such "
           "filler rolls are visible, as rolls that nobody called for; a roll called with its "
           "caller's words (--words) cannot be foreseen before they are said. Nor does it keep "
           "the secret: whoever reads the session file before the reveal can foresee every roll.";
}

int SessionCommand::Run(const Streams& streams) const {
    const bool hasText = command_->count("TEXT") > 0;
    const bool isWords = action_ == "words" || action_ == "players";
    if (isWords && !hasText)
        throw UsageError("session " + action_ + " needs the players' words after the FILE.");
    if (!isWords && hasText)
        throw UsageError("session " + action_ + " takes only the FILE.");

    std::string said;
    if (action_ == "start") {
        said = SessionStore::Start(path_);
    } else if (isWords) {
        if (ShowsNothing(text_))
            throw UsageError("the players' words are empty or blank; give the words they said.");
        if (const std::optional<std::string> problem = LineTextProblem(text_))
            throw UsageError("the players' words: " + *problem + ".");
        said = SessionStore(path_).AddWords(text_);
    } else if (action_ == "reveal") {
        said = SessionStore(path_).Reveal();
    } else if (action_ == "lines") {
        errno = 0;
        SessionStore(path_).ForEachLine(
            [&](const std::string& line) { streams.out << line << '\n'; });
        if (!streams.out.flush()) {
            streams.err << CannotWriteMessage("lines");
            return kExitCannotWrite;
        }
        return kExitResults;
    } else {
        throw UsageError(Shown(action_, 40) +
                         " is not a session action; the actions are start, words, reveal and "
                         "lines.");
    }
    errno = 0;
    if (!(streams.out << said << '\n').flush()) {
        streams.err << CannotWriteMessage("output");
        return kExitCannotWrite;
    }
    return kExitResults;
}
