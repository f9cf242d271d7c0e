#include "referee/Rolls.h"

#include "referee/SessionLine.h"

#include "missiles/core/ResolveVolley.h"
#include "nuclear/core/PressCalculate.h"
#include "rodazod/core/FieldTexts.h"
#include "rodazod/core/RollVariant.h"
#include "rodazod/form/frmRodazod1Form.h"
#include "shell/core/ErrorMessage.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/MessageTexts.h"
#include "shell/core/NumberText.h"

#include <limits>
#include <stdexcept>
#include <vector>

namespace {

using nlohmann::ordered_json;

// The generator window's fields in the order of its table: frame by frame, each frame top to
// bottom and left to right.
const std::vector<std::string>& WindowOrder() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> names;
        for (const Control& row : kRodazodForm.controls)
            if (row.kind == ControlKind::TextField)
                names.emplace_back(row.name);
        return names;
    }();
    return order;
}

// The inputs object must hold exactly these keys.
void RequireKeys(const ordered_json& inputs, std::initializer_list<const char*> keys) {
    if (!inputs.is_object() || inputs.size() != keys.size())
        throw std::invalid_argument("the inputs are not those of the tool");
    for (const char* key : keys)
        if (!inputs.contains(key))
            throw std::invalid_argument(std::string("the inputs have no ") + key);
}

std::string TextInput(const ordered_json& inputs, const char* key) {
    const ordered_json& value = inputs.at(key);
    if (!value.is_string())
        throw std::invalid_argument(std::string("the input ") + key + " is not text");
    return value.get<std::string>();
}

Int16 CodeInput(const ordered_json& inputs, const char* key) {
    const ordered_json& value = inputs.at(key);
    if (!value.is_number_integer() ||
        value.get<std::int64_t>() < std::numeric_limits<Int16>::min() ||
        value.get<std::int64_t>() > std::numeric_limits<Int16>::max())
        throw std::invalid_argument(std::string("the input ") + key + " is not a code");
    return static_cast<Int16>(value.get<std::int64_t>());
}

RollFunction MissilesRoll(std::string count, Int16 attack, Int16 jamming, Int16 type) {
    return [=](RandomSource& random, bool withJson) {
        const VolleyBreakdown volley = BreakDownVolley(count, attack, jamming, type, random);
        const std::string hits = IntegerText(volley.hits);
        if (!withJson)
            return Roll{hits, {}, {}};
        return Roll{hits, hits,
                    ordered_json{{"fired", volley.size},
                                 {"random_attack", volley.randomAttack},
                                 {"came_through", volley.reachedTarget},
                                 {"jammed", volley.jammed},
                                 {"jamming_chance", JsonNumber(volley.jammingChance)},
                                 {"hits", volley.hits}}};
    };
}

RollFunction NuclearRoll(std::string yield, std::string range, Int16 location) {
    return [=](RandomSource& random, bool withJson) {
        const CalculateOutcome outcome = PressCalculate(yield, range, location, random);
        if (outcome.kind == CalculateOutcome::Kind::RejectInput)
            throw InputRejected(outcome.text);
        if (!withJson)
            return Roll{outcome.text, {}, {}};
        const BlastBreakdown& blast = outcome.breakdown;
        return Roll{outcome.text, outcome.text,
                    ordered_json{{"yield", JsonNumber(blast.yield)},
                                 {"range", JsonNumber(blast.range)},
                                 {"location", blast.location},
                                 {"factor", blast.factor},
                                 {"damage", JsonNumber(blast.damage)}}};
    };
}

Roll RodazodRoll(RandomSource& random, bool withJson) {
    FieldTexts fields;
    RollVariant(random, fields);
    Roll variant{{}, withJson ? ordered_json::object() : ordered_json(), ordered_json::object()};
    for (const std::string& name : WindowOrder()) {
        const std::string text = fields.Text(name);
        if (!variant.text.empty())
            variant.text += '\n';
        variant.text += name + ": " + text;
        if (withJson) // in window order, each name once: no search for the name is needed
            variant.result.get_ref<ordered_json::object_t&>().emplace_back(name, text);
    }
    return variant;
}

} // namespace

RollFunction RollFor(std::string_view tool, const ordered_json& inputs) {
    if (tool == "missiles") {
        RequireKeys(inputs, {"count", "attack", "jamming", "type"});
        return MissilesRoll(TextInput(inputs, "count"), CodeInput(inputs, "attack"),
                            CodeInput(inputs, "jamming"), CodeInput(inputs, "type"));
    }
    if (tool == "nuclear") {
        RequireKeys(inputs, {"yield", "range", "location"});
        return NuclearRoll(TextInput(inputs, "yield"), TextInput(inputs, "range"),
                           CodeInput(inputs, "location"));
    }
    if (tool == "rodazod") {
        RequireKeys(inputs, {});
        return RodazodRoll;
    }
    throw std::invalid_argument("no tool is called " + std::string(tool));
}

RollOutcome RollOnce(const RollFunction& roll, RandomSource& random, bool withJson) {
    ClearFloatFlags();
    RollOutcome outcome;
    try {
        outcome.roll = roll(random, withJson);
    } catch (const InputRejected& rejected) {
        outcome.error = rejected.what();
    } catch (...) {
        outcome.error = CurrentErrorMessage();
        if (outcome.error == kUnexpectedMessage)
            throw; // not the calculation's: the program's own guard reports it
    }
    return outcome;
}

ordered_json DrawsJson(const std::vector<RecordedDraw>& draws) {
    ordered_json list = ordered_json::array();
    for (const RecordedDraw& draw : draws)
        list.push_back({{"reseeded", draw.reseeded}, {"value", JsonNumber(draw.value)}});
    return list;
}

double JsonNumber(double value) {
    return value == 0 ? 0.0 : value;
}

ordered_json ResultLine(std::string_view tool, std::uint64_t index, const ordered_json& inputs,
                        const std::optional<std::uint64_t>& seed, const ordered_json& session,
                        const RollOutcome& outcome, const std::vector<RecordedDraw>& draws) {
    ordered_json line{{"format", kLineFormat}, {"tool", tool}, {"index", index}, {"inputs", inputs}};
    line["seed"] = seed ? ordered_json(std::to_string(*seed)) : ordered_json(nullptr);
    line["session"] = session;
    line["result"] = LineResult(outcome);
    line["error"] = LineError(outcome);
    line["steps"] = LineSteps(outcome);
    line["draws"] = DrawsJson(draws);
    return line;
}

const ordered_json& LineResult(const RollOutcome& outcome) {
    static const ordered_json none;
    return outcome.roll ? outcome.roll->result : none;
}

ordered_json LineError(const RollOutcome& outcome) {
    return outcome.roll ? ordered_json() : ordered_json(outcome.error);
}

const ordered_json& LineSteps(const RollOutcome& outcome) {
    static const ordered_json none = ordered_json::object();
    return outcome.roll && outcome.roll->steps.is_object() ? outcome.roll->steps : none;
}

std::string JsonText(const ordered_json& value) {
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
