#include "referee/Rolls.h"

#include "referee/SessionLine.h"

#include <limits>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

using nlohmann::ordered_json;

Int16 CodeInput(const ordered_json& value, const std::string& name) {
    if (!value.is_number_integer() ||
        value.get<std::int64_t>() < std::numeric_limits<Int16>::min() ||
        value.get<std::int64_t>() > std::numeric_limits<Int16>::max())
        throw std::invalid_argument("the input " + name + " is not a code");
    return static_cast<Int16>(value.get<std::int64_t>());
}

} // namespace

PressInputs InputsFromJson(const Tool& tool, const ordered_json& inputs) {
    if (!inputs.is_object() || inputs.size() != tool.inputs.size())
        throw std::invalid_argument("the inputs are not those of the tool");
    std::vector<InputValue> values;
    for (const ToolInput& input : tool.inputs) {
        const std::string name = input.name;
        if (!inputs.contains(name))
            throw std::invalid_argument("the inputs have no " + name);
        const ordered_json& value = inputs.at(name);
        if (input.codes != nullptr) {
            values.emplace_back(CodeInput(value, name));
        } else {
            if (!value.is_string())
                throw std::invalid_argument("the input " + name + " is not text");
            values.emplace_back(value.get<std::string>());
        }
    }
    return PressInputs(tool.inputs, std::move(values));
}

ordered_json InputsJson(const PressInputs& inputs) {
    ordered_json json = ordered_json::object();
    for (std::size_t i = 0; i < inputs.inputs().size(); ++i)
        std::visit([&](const auto& value) { json[inputs.inputs()[i].name] = value; },
                   inputs.values()[i]);
    return json;
}

std::string ResultText(const Tool& tool, const PressRecord& record) {
    const std::vector<FieldWrite> fields = ResultFields(tool, record);
    if (fields.size() == 1)
        return fields.front().text;
    std::string text;
    for (const FieldWrite& field : fields)
        text += (text.empty() ? "" : "\n") + field.field + ": " + field.text;
    return text;
}

ordered_json ResultJson(const Tool& tool, const PressRecord& record) {
    const std::vector<FieldWrite> fields = ResultFields(tool, record);
    if (!record.HasResult())
        return nullptr;
    if (fields.size() == 1)
        return fields.front().text;
    ordered_json result = ordered_json::object();
    for (const FieldWrite& field : fields) // in window order, each name once: no search needed
        result.get_ref<ordered_json::object_t&>().emplace_back(field.field, field.text);
    return result;
}

ordered_json ErrorJson(const PressRecord& record) {
    if (record.message)
        return *record.message;
    if (record.error)
        return *record.error;
    return nullptr;
}

ordered_json StepsJson(const PressRecord& record) {
    ordered_json steps = ordered_json::object();
    if (!record.HasResult())
        return steps;
    for (const Step& step : record.steps) {
        if (const double* real = std::get_if<double>(&step.value))
            steps[step.name] = JsonNumber(*real);
        else
            std::visit([&](const auto& value) { steps[step.name] = value; }, step.value);
    }
    return steps;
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

ordered_json ResultLine(const Tool& tool, std::uint64_t index, const ordered_json& inputs,
                        const std::optional<std::uint64_t>& seed, const ordered_json& session,
                        const PressRecord& record) {
    ordered_json line{{"format", kLineFormat}, {"tool", tool.name}, {"index", index}, {"inputs", inputs}};
    line["seed"] = seed ? ordered_json(std::to_string(*seed)) : ordered_json(nullptr);
    line["session"] = session;
    line["result"] = ResultJson(tool, record);
    line["error"] = ErrorJson(record);
    line["steps"] = StepsJson(record);
    line["draws"] = DrawsJson(record.draws);
    return line;
}

std::string JsonText(const ordered_json& value) {
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
