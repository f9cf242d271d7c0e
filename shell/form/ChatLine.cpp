#include "shell/form/ChatLine.h"

#include <cmath>
#include <variant>

std::string ShownCaption(const char* caption) {
    std::string shown;
    for (const char* c = caption; *c != '\0'; ++c) {
        if (*c == '&' && c[1] != '\0')
            ++c; // "&&" shows one "&"; "&M" shows "M"
        shown += *c;
    }
    return shown;
}

std::vector<std::string> ShownInputs(const Tool& tool, const PressInputs& inputs) {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < tool.inputs.size(); ++i) {
        const ToolInput& input = tool.inputs[i];
        if (const auto* text = std::get_if<std::string>(&inputs.values()[i]))
            shown.push_back(*text);
        else {
            const Int16 code = std::get<Int16>(inputs.values()[i]);
            // A code the window's menus do not list (what a fresh window holds, say) by the
            // caption of the one whose rules it follows.
            shown.push_back(ShownCaption(input.codes->At(input.codes->RulesOf(code)).caption));
        }
    }
    return shown;
}

std::string ChatLine(const Tool& tool, const PressInputs& inputs, const PressRecord& record,
                     std::optional<std::uint64_t> number) {
    std::string line = tool.form.title;
    if (number)
        line += " #" + std::to_string(*number);
    std::string given;
    for (const std::string& value : ShownInputs(tool, inputs))
        given += (given.empty() ? "" : ", ") + value;
    if (!given.empty())
        line += " · " + given;
    line += " → ";
    if (record.message)
        line += *record.message;
    else if (record.error)
        line += *record.error;
    else
        line += Announcement(tool, record);
    if (record.draws.empty())
        return line + " · no dice";
    line += " · dice";
    for (const RecordedDraw& draw : record.draws) {
        // A draw lies in [0, 1): its hundredths, 0.995 and above showing as 1.00.
        const long cents = std::lround(static_cast<double>(draw.value) * 100);
        line += cents >= 100 ? " 1.00" : cents < 10 ? " 0.0" + std::to_string(cents)
                                                    : " 0." + std::to_string(cents);
    }
    return line;
}
