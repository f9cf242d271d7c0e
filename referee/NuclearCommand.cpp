/*
 * The nuclear subcommand: two required positional texts and a location code go through
 * PressCalculate once per roll, just as the window's Calculate press does. The damage text becomes
 * the Roll, with the press's BlastBreakdown as JSON on request.
 */
#include "referee/NuclearCommand.h"

#include "nuclear/core/PressCalculate.h"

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

int NuclearCommand::Run(std::ostream& out, std::ostream& err) const {
    // The yield and the range are recorded as the texts given, and the location as its code.
    const nlohmann::ordered_json inputs{
        {"yield", yield_}, {"range", range_}, {"location", blastLocation_}};
    const auto roll = [this](RandomSource& random, bool withJson) {
        const CalculateOutcome outcome = PressCalculate(yield_, range_, blastLocation_, random);
        // A zero range or yield is rejected by throwing InputRejected with PressCalculate's
        // message, so no Roll is returned for that call.
        if (outcome.kind == CalculateOutcome::Kind::RejectInput)
            throw InputRejected(outcome.text);
        if (!withJson)
            return Roll{outcome.text, {}, {}};
        const BlastBreakdown& blast = outcome.breakdown;
        // With JSON, the damage text fills both text fields, and the breakdown copies the five
        // BlastBreakdown values under keys of the same names.
        return Roll{outcome.text, outcome.text,
                    nlohmann::ordered_json{{"yield", blast.yield},
                                           {"range", blast.range},
                                           {"location", blast.location},
                                           {"factor", blast.factor},
                                           {"damage", blast.damage}}};
    };
    return RunRolls(inputs, roll, out, err);
}
