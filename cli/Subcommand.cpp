/*
 * Registers each subcommand under referee and keeps the CLI11 subcommand created for it.
 */
#include "cli/Subcommand.h"

#include <CLI/CLI.hpp>

Subcommand::Subcommand(CLI::App& referee, const std::string& name, const std::string& description)
    : command_(referee.add_subcommand(name, description)) {}
