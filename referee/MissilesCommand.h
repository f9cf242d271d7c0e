#pragma once

#include "missiles/core/SelectionCodes.h"
#include "referee/Subcommand.h"

#include <string>

// referee missiles COUNT [--attack A] [--jamming J] [--type T]: the hits of a volley, as the
// missile calculator's Calculate shows them (IntegerText), from the same core.
class MissilesCommand final : public Subcommand {
public:
    explicit MissilesCommand(CLI::App& referee);
    int Run(std::ostream& out, std::ostream& err) const override;

private:
    std::string count_;
    // Each set to its list's start value by AddCodeOption.
    Int16 attackMode_ = 0;
    Int16 jammingType_ = 0;
    Int16 missileType_ = 0;
};
