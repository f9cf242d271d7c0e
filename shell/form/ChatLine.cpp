#include "shell/form/ChatLine.h"

#include <algorithm>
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
            const CodeList& codes = *input.codes;
            const Int16 code = std::get<Int16>(inputs.values()[i]);
            if (codes.Has(code)) {
                shown.push_back(ShownCaption(codes.At(code).caption));
                continue;
            }
            // What no menu entry chooses (a fresh window's code, or one given by number) reads as
            // that, so that nobody takes it for a choice, with the rules it follows.
            const std::string counted =
                "counted as " + ShownCaption(codes.At(codes.fallback).caption) + ")";
            shown.push_back(code == codes.start
                                ? std::string("no ") + codes.noun + " chosen (" + counted
                                : std::string(codes.noun) + " " + std::to_string(code) + " (" +
                                      counted);
        }
    }
    return shown;
}

std::string ShownDraw(float value) {
    // Cut, never rounded: a draw lies in [0, 1), and 0.9958 shown as 1.00 is a draw that cannot
    // be. The digits are the first of the draw's own; below 0.01 they go on to the first that is
    // not 0, so that no draw but 0 shows as 0.00. A float's double is exact, and so is its
    // product with a power of ten small enough to stay within a double's 53 bits.
    const double exact = value;
    int places = 2;
    while (places < 9 && std::floor(exact * std::pow(10.0, places)) == 0 && exact > 0)
        ++places;
    const auto digits = static_cast<long long>(std::floor(exact * std::pow(10.0, places)));
    std::string text = std::to_string(digits);
    text.insert(0, static_cast<std::size_t>(places) - std::min<std::size_t>(text.size(), places),
                '0');
    return "0." + text;
}

std::string ChatLine(const Tool& tool, const PressInputs& inputs, const PressRecord& record,
                     std::optional<std::uint64_t> number, std::string_view mark) {
    std::string line = tool.form.title;
    if (number)
        line += " #" + std::to_string(*number);
    if (!mark.empty())
        line += " · " + std::string(mark);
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
    for (const RecordedDraw& draw : record.draws)
        line += " " + ShownDraw(draw.value);
    return line;
}
