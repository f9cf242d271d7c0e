#pragma once

#include "cli/RunOptions.h"
#include "cli/Subcommand.h"
#include "shell/core/Integer16.h"
#include "shell/form/Tool.h"

#include <string>
#include <vector>

// referee TOOL [OPTIONS] TEXTS...: the results of a tool's Calculate, from the same press as its
// window's, for any tool of the registry. Each text input is an argument (count as COUNT), each
// code an option (--attack), as the tool describes them; then the run options (RunOptions.h).
// The rolls are plain, with --seed, or in the session of --session.
class ToolCommand final : public Subcommand {
public:
    ToolCommand(CLI::App& referee, const Tool& tool);
    int Run(const Streams& streams) const override;

private:
    const Tool& tool_;
    std::vector<std::string> texts_; // a place for each input, the codes' unused
    std::vector<Int16> codes_;       // likewise
    RunOptions options_;
};
