/*
 * Runs one Calculate press through PressCalculate and writes its outcome into the PressRecord: on
 * a rejection only the message, otherwise the damage text for labelOutput, its explanation as that
 * label's tooltip, and the five step values.
 */
#include "nuclear/core/NuclearPress.h"

#include "nuclear/core/PressCalculate.h"

void PressNuclear(const PressInputs& inputs, RandomSource& random, PressRecord& record) {
    const CalculateOutcome outcome = PressCalculate(inputs.Text("yield"), inputs.Text("range"),
                                                    inputs.Code("location"), random);
    // Returning here leaves the label text, the tooltip and the steps unset, so labelOutput keeps
    // what it showed.
    if (outcome.kind == CalculateOutcome::Kind::RejectInput) {
        record.message = outcome.text;
        return;
    }
    const BlastBreakdown& blast = outcome.breakdown;
    record.SetText("labelOutput", outcome.text);
    record.tooltip = FieldWrite{"labelOutput", ExplainBlast(blast)};
    // location and factor are Int16 and go in as integers; the three floats are widened to double.
    record.steps = {{"yield", double{blast.yield}},
                    {"range", double{blast.range}},
                    {"location", std::int64_t{blast.location}},
                    {"factor", std::int64_t{blast.factor}},
                    {"damage", double{blast.damage}}};
}
