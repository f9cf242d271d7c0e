/*
 * Implements the session subcommand: the constructor registers the action, the file, the optional
 * players' text and two options on referee's app. Run, called once CLI11 has parsed into those
 * fields, checks which pieces go with the chosen action before handing the work to SessionStore.
 * Every action but lines prints the one text the store returns, then a newline; lines streams each
 * kept line itself. Misuse raises UsageError, and a format-2 session asked for its head raises
 * SessionError, leaving the report to the caller.
 */
#include "cli/SessionCommand.h"

#include "cli/ExitStatus.h"
#include "rolls/lines/EscapedText.h"
#include "rolls/store/SessionStore.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <optional>

// Positionals are matched in the order they are added, so the words read as ACTION FILE TEXT. TEXT
// is not required here, because only words and players need it; Run enforces that.
SessionCommand::SessionCommand(CLI::App& referee)
    : Subcommand(referee, "session",
                 "Start a session of rolls that the table can check afterwards, record the "
                 "players' words, reveal it, or print its lines again") {
    command_
        ->add_option("ACTION", action_,
                     "start: make a session in FILE and print its commitment; words (or "
                     "players): record the players' TEXT and print its line, at any time "
                     "before the reveal; head: print where the session's log is, as a player "
                     "names it in a call (@17:ab12cd34); reveal: print the secret and close the "
                     "session; lines: print every line of the session again, in the order of "
                     "their numbers, the full line of each hidden roll once the session is "
                     "revealed")
        ->required();
    command_->add_option("FILE", path_, "The session file, readable by its owner alone")
        ->required();
    // CLI11 refuses any value but 2 or 3 during the parse, before Run sees it.
    command_
        ->add_option("--format", format_,
                     "With start: the format of the session's lines: 3 (left out) chains them, "
                     "takes the players' calls and hidden rolls; 2 as earlier referees made them, "
                     "which proves less (see What a session proves)")
        ->check(CLI::IsMember({2, 3}));
    command_->add_flag("--referee-copy", refereeCopy_,
                       "With lines: the full lines of hidden rolls even before the reveal, for "
                       "the referee's eyes alone: never post them before the reveal");
    command_->add_option("TEXT", text_,
                         "The players' words, one line of text, for words alone; put -- before "
                         "them");
    command_->footer(
        "Steps: referee session start FILE, and post the commitment; referee session words FILE "
        "-- TEXT with the words the players choose, before the first roll and whenever they give "
        "more; roll with --session FILE and post every JSON line. A player calls for a roll with "
        "the head that referee session head FILE prints and their words, as in @17:ab12cd34 fire "
        "at the bridge; roll it with --call and the call as they wrote it. --hidden makes a roll "
        "that only you see, whose line for the players holds only its place and a digest. At the "
        "end, referee session reveal FILE and post the secret, so that anyone "
        "can run referee verify. The session file keeps every line: referee session lines FILE "
        "prints them again after a failed output.\n\n" +
        SessionProof());
}

std::string SessionProof() {
    return "What a session proves, to players who kept the commitment posted before play, the "
           "words they gave and the calls they made, and check the lines with them (referee "
           "verify --commitment --players --calls): the secret was fixed before any words were "
           "given, and its commitment names the session's format; each line carries the digest "
           "of the one before, so a line put in, taken out, changed or moved breaks the chain; "
           "every roll follows from the secret, the words before it, its head and its call, so a "
           "changed result, draw, input, number or call does not hold; a call names the head "
           "its caller saw, so nothing done after it moves its roll, and a call rolled with "
           "other words is named; a hidden roll's full line is the one whose digest was posted. "
           "What it does not prove: that the referee rolled every call (a refused or delayed "
           "call shows as a call in no line), that the rolls nobody called for could not be "
           "foreseen (verify lists them), or that the secret stayed secret until the reveal.";
}

int SessionCommand::Run(const Streams& streams) const {
    // TEXT is tested by count, so an empty text given after -- still counts as given and reaches
    // the blank check below.
    const bool hasText = command_->count("TEXT") > 0;
    const bool isWords = action_ == "words" || action_ == "players";
    if (isWords && !hasText)
        throw UsageError("session " + action_ + " needs the players' words after the FILE.");
    // These pairings come before the dispatch, so an unknown action given with TEXT is refused as
    // taking only the FILE. --format is tested by count, so giving it with its default value still
    // counts.
    if (!isWords && hasText)
        throw UsageError("session " + action_ + " takes only the FILE.");
    if (command_->count("--format") > 0 && action_ != "start")
        throw UsageError("--format goes with session start alone.");
    if (refereeCopy_ && action_ != "lines")
        throw UsageError("--referee-copy goes with session lines alone.");

    std::string said;
    if (action_ == "start") {
        said = SessionStore::Start(path_, format_);
    } else if (isWords) {
        // Blank words are refused first, then text that a session line cannot hold.
        if (ShowsNothing(text_))
            throw UsageError("the players' words are empty or blank; give the words they said.");
        if (const std::optional<std::string> problem = LineTextProblem(text_))
            throw UsageError("the players' words: " + *problem + ".");
        said = SessionStore(path_).AddWords(text_);
    } else if (action_ == "reveal") {
        said = SessionStore(path_).Reveal();
    } else if (action_ == "head") {
        const SessionStore::Summary summary = SessionStore(path_).Describe();
        // An empty head marks a format-2 session, which is refused as a SessionError; referee
        // reports that with the usage status.
        if (summary.head.empty())
            throw SessionError("the session " + path_ +
                               " is of format 2, whose lines have no heads: its rolls are "
                               "called with --words.");
        said = summary.head;
    } else if (action_ == "lines") {
        SessionStore store(path_);
        // With neither --referee-copy nor a reveal, each line prints as posted() gives it, hiding
        // hidden rolls' full lines.
        const bool full = refereeCopy_ || store.Describe().revealed;
        // Cleared just before writing, so whatever errno holds when the flush fails was set during
        // these writes.
        errno = 0;
        store.ForEachLine([&](const KeptLine& line) {
            streams.out << (full ? line.line : line.posted()) << '\n';
        });
        // A failed write of any line leaves the stream failed, so this single flush reports it.
        if (!streams.out.flush()) {
            streams.err << CannotWriteMessage("lines");
            return kExitCannotWrite;
        }
        return kExitResults;
    } else {
        throw UsageError(Shown(action_, 40) +
                         " is not a session action; the actions are start, words, head, reveal "
                         "and lines.");
    }
    // Cleared after the store's file work, for the same reason.
    errno = 0;
    if (!(streams.out << said << '\n').flush()) {
        streams.err << CannotWriteMessage("output");
        return kExitCannotWrite;
    }
    return kExitResults;
}
