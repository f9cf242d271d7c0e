#include "referee/NuclearCommand.h"

#include <CLI/CLI.hpp>

NuclearCommand::NuclearCommand(CLI::App& referee)
    : Subcommand(referee, "nuclear", "The damage in MDC of a nuclear warhead at a range") {
    command_->add_option("YIELD", yield_, "The yield in kilotons, read as the window reads it")
        ->required();
    command_->add_option("RANGE", range_, "The range in metres, read as the window reads it")
        ->required();
    AddCodeOption("--location", blastLocation_, kLocationCodes, "Where the blast happens");
    AddRunOptions();
}

int NuclearCommand::Run(const Streams& streams) const {
    return RunRolls({{"yield", yield_}, {"range", range_}, {"location", blastLocation_}}, streams);
}
