/*
 * The missiles subcommand: CLI11 fills the count text and three codes, and Run passes them to
 * RunRolls with a roll function. Each call of that function resolves one volley through
 * BreakDownVolley and returns its hits as IntegerText, adding a JSON breakdown only when withJson
 * is set.
 */
#include "referee/MissilesCommand.h"

#include "missiles/core/ResolveVolley.h"
#include "shell/core/NumberText.h"

#include <CLI/CLI.hpp>

MissilesCommand::MissilesCommand(CLI::App& referee)
    : Subcommand(referee, "missiles", "How many missiles of a volley hit the target") {
    // COUNT is required and kept as a string, which BreakDownVolley receives unchanged.
    command_
        ->add_option("COUNT", count_,
                     "The number of missiles fired, read as the window reads it: its leading "
                     "number, 0 when there is none")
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

int MissilesCommand::Run(std::ostream& out, std::ostream& err) const {
    // These inputs are the same for every roll of the run and are given to RunRolls once.
    const nlohmann::ordered_json inputs{{"count", count_},
                                        {"attack", attackMode_},
                                        {"jamming", jammingType_},
                                        {"type", missileType_}};
    const auto roll = [this](RandomSource& random, bool withJson) {
        const VolleyBreakdown volley =
            BreakDownVolley(count_, attackMode_, jammingType_, missileType_, random);
        const std::string hits = IntegerText(volley.hits);
        // Without JSON, the second and third Roll fields are left empty. With JSON, the hits text
        // fills both text fields, and the breakdown holds the volley size, the random-attack flag,
        // how many reached the target, how many were jammed, the jamming chance and the hits.
        if (!withJson)
            return Roll{hits, {}, {}};
        return Roll{hits, hits,
                    nlohmann::ordered_json{{"fired", volley.size},
                                           {"random_attack", volley.randomAttack},
                                           {"came_through", volley.reachedTarget},
                                           {"jammed", volley.jammed},
                                           {"jamming_chance", volley.jammingChance},
                                           {"hits", volley.hits}}};
    };
    return RunRolls(inputs, roll, out, err);
}
