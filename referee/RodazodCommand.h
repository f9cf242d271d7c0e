#pragma once

#include "referee/Subcommand.h"

// referee rodazod: a random variant of the Rodazod mecha, as the generator window shows it after
// Calculate: one "field: text" line per field, in the window's order (the locations top to
// bottom, the weapons, then the equipment, speed, bonuses and the arm-shield answer).
class RodazodCommand final : public Subcommand {
public:
    explicit RodazodCommand(CLI::App& referee);
    int Run(const Streams& streams) const override;
};
