/*
 * Runs one press of the missile calculator: it breaks the volley down from the count text and its
 * three codes, then writes the hits, their explanation as a tooltip and the step values to the
 * record.
 */
#include "missiles/core/MissilesPress.h"

#include "missiles/core/ResolveVolley.h"
#include "shell/core/NumberText.h"

void PressMissiles(const PressInputs& inputs, RandomSource& random, PressRecord& record) {
    const VolleyBreakdown volley =
        BreakDownVolley(inputs.Text("count"), inputs.Code("attack"), inputs.Code("jamming"),
                        inputs.Code("type"), random);
    record.SetText("Output", IntegerText(volley.hits));
    record.tooltip = FieldWrite{"Output", ExplainVolley(volley)};
    // Counts are widened to std::int64_t and the float chance to double for the step values.
    record.steps = {{"fired", std::int64_t{volley.size}},
                    {"random_attack", volley.randomAttack},
                    {"came_through", std::int64_t{volley.reachedTarget}},
                    {"jammed", volley.jammed},
                    {"jamming_chance", double{volley.jammingChance}},
                    {"hits", std::int64_t{volley.hits}}};
}
