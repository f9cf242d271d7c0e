/*
 * Registers the rodazod subcommand with the shared run options and runs it without inputs of its
 * own.
 */
#include "referee/RodazodCommand.h"

#include <CLI/CLI.hpp>

RodazodCommand::RodazodCommand(CLI::App& referee)
    : Subcommand(referee, "rodazod", "A random variant of the Rodazod mecha") {
    AddRunOptions();
}

int RodazodCommand::Run(const Streams& streams) const {
    return RunRolls(nlohmann::ordered_json::object(), streams);
}
