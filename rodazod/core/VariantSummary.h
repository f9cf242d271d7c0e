#pragma once

#include <functional>
#include <string>
#include <string_view>

// A variant in one sentence, for a screen reader to speak after a press: "New variant rolled:
// 5 weapons, with an arm shield." textOf gives what a field shows, by its name (FieldNames.h). A
// weapon counts when its field holds anything but "None"; the shield, when txtShield2 says "Yes".
std::string VariantSummary(const std::function<std::string(std::string_view field)>& textOf);
