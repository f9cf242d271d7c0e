#include "referee/MissilesCommand.h"

#include <CLI/CLI.hpp>

MissilesCommand::MissilesCommand(CLI::App& referee)
    : Subcommand(referee, "missiles", "How many missiles of a volley hit the target") {
    command_
        ->add_option("COUNT", count_,
                     "The number of missiles fired, read as the window reads it: its leading "
                     "number, 0 when there is none. Put -- before a count that a player typed")
        ->required();
    AddCodeOption(
        "--attack", attackMode_, kAttackCodes,
        "The attack mode: under random each missile reaches the target on an even chance");
    AddCodeOption("--jamming", jammingType_, kJammingCodes,
                  "The electronic jamming that the target carries");
    AddCodeOption("--type", missileType_, kMissileCodes,
                  "The missile type (long: long range, non-reflex)");
    AddRunOptions();
}

int MissilesCommand::Run(const Streams& streams) const {
    return RunRolls({{"count", count_},
                     {"attack", attackMode_},
                     {"jamming", jammingType_},
                     {"type", missileType_}},
                    streams);
}
