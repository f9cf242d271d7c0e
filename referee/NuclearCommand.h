#pragma once

#include "nuclear/core/BlastLocation.h"
#include "referee/Subcommand.h"

#include <string>

// referee nuclear YIELD RANGE [--location L]: the damage of a blast, as the nuclear calculator's
// Calculate shows it (SingleText), or its message for a missing range or yield.
class NuclearCommand final : public Subcommand {
public:
    explicit NuclearCommand(CLI::App& referee);
    int Run(std::ostream& out, std::ostream& err) const override;

private:
    std::string yield_;
    std::string range_;
    Int16 blastLocation_ = 0; // set to the list's start value by AddCodeOption
};
