/*
 * Runs the session subcommand. The constructor declares the ACTION and FILE positionals and an
 * optional TEXT. Run checks the action and whether TEXT was given, then makes the file, records
 * the players' text or closes the session through ChangeSession, and prints one line: the
 * commitment, a confirmation, or the secret in hex. Usage problems and session problems leave as
 * thrown UsageError and SessionError; a failed write returns kExitCannotWrite.
 */
#include "referee/SessionCommand.h"

#include "referee/ExitStatus.h"
#include "referee/SessionFile.h"

#include <CLI/CLI.hpp>

#include <cerrno>

namespace {

// Dumping with ignore drops invalid bytes, while replace puts a replacement character in their
// place. The two dumps are equal only when no byte is invalid; e.g. "caf\xE9" gives "caf" against
// "caf" plus a replacement.
bool IsUtf8(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore) ==
           nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

SessionCommand::SessionCommand(CLI::App& referee)
    : Subcommand(referee, "session",
                 "Start, set up and reveal a session of rolls that the table "
                 "can check afterwards") {
    command_
        ->add_option("ACTION", action_,
                     "start: make a session in FILE and print its commitment; players: record "
                     "the players' TEXT, once; reveal: print the secret and close the session")
        ->required();
    command_->add_option("FILE", path_, "The session file, readable by its owner alone")
        ->required();
    command_->add_option("TEXT", text_,
                         "The players' text, for players alone; put -- before it, and give '' "
                         "for an empty one");
}

std::string SessionCommand::HelpNotes() const {
    return "A session proves that no result was chosen after its commitment was published: "
           "every roll made with --session FILE comes from the secret, the players' text and "
           "the roll's number. Steps: referee session start FILE, publish the commitment; let "
           "the players choose a text and record it with referee session players FILE -- TEXT; "
           "roll with --session FILE and post every JSON line; at the end, referee session "
           "reveal FILE and publish the secret, so that anyone can run referee verify --secret "
           "SECRET on the lines.";
}

int SessionCommand::Run(const Streams& streams) const {
    // Counting the option tells an absent TEXT from an empty '' one, which text_ alone cannot.
    const bool hasText = command_->count("TEXT") > 0;
    std::string said;
    if (action_ == "start") {
        if (hasText)
            throw UsageError("session start takes only the FILE.");
        said = StartSession(path_).Commitment();
    } else if (action_ == "players") {
        if (!hasText)
            throw UsageError("session players needs the players' TEXT after the FILE; give '' "
                             "for an empty text.");
        if (!IsUtf8(text_))
            throw UsageError("the players' text is not UTF-8.");
        // The checks run inside ChangeSession, under its lock, so of two players commands racing
        // on one file only the first sets the text; the second finds it set.
        ChangeSession(path_, [this](SessionState& session) {
            if (session.closed)
                throw SessionError("the session " + path_ + " is closed: its secret was revealed.");
            if (session.players)
                throw SessionError("the session " + path_ +
                                   " has its players' text already; it is set once, before the "
                                   "first roll.");
            session.players = text_;
        });
        said = "players' text recorded";
    } else if (action_ == "reveal") {
        if (hasText)
            throw UsageError("session reveal takes only the FILE.");
        // Closing an already closed session still succeeds and prints the secret again.
        const SessionState state =
            ChangeSession(path_, [](SessionState& session) { session.closed = true; });
        said = Hex(state.secret);
    } else {
        throw UsageError("'" + action_ +
                         "' is not a session action; the actions are start, "
                         "players and reveal.");
    }
    // Cleared so that the reason reported for a failed write is this write's.
    errno = 0;
    // The flush is checked so that an error in buffered output is caught before success is
    // returned.
    if (!(streams.out << said << '\n').flush()) {
        streams.err << CannotWriteMessage("output");
        return kExitCannotWrite;
    }
    return kExitResults;
}
