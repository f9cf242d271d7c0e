// Writes the registry's tools for the scripts and tests (tools/run, the benchmarks, the install,
// launch and start checks, the page's tests, the package's description) as a JSON list, in the
// registry's order: each tool's name, its summary line, its window's object name ("frmMissiles"),
// title and client size in pixels at 96 dots per inch (its twips / 15), whether its window has a
// menu bar and an About entry, the control that has the focus when it opens, its calculate
// button's name, its exit button's name and box in twips (the controls whose roles are Calculate
// and Exit), and the arguments of referee that make a typical press of it, from its inputs'
// examples (["--attack", "random", ..., "--", "12"]).
//
//   list_tools FILE

#include "shell/form/ToolRegistry.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: list_tools FILE\n";
        return 2;
    }
    nlohmann::ordered_json tools = nlohmann::ordered_json::array();
    for (const Tool* tool : Tools()) {
        std::vector<std::string> options;
        std::vector<std::string> texts;
        for (const ToolInput& input : tool->inputs) {
            if (input.codes != nullptr)
                options.insert(options.end(), {std::string("--") + input.name, input.example});
            else
                texts.emplace_back(input.example);
        }
        if (!texts.empty()) {
            options.emplace_back("--");
            options.insert(options.end(), texts.begin(), texts.end());
        }
        nlohmann::ordered_json exitButton = nlohmann::ordered_json::array();
        std::string calculate;
        std::string exit;
        for (const Control& control : tool->form.controls)
            if (control.role == ButtonRole::Calculate)
                calculate = control.name;
            else if (control.role == ButtonRole::Exit) {
                exit = control.name;
                exitButton = {control.box.left, control.box.top, control.box.width,
                              control.box.height};
            }
        const Control* focus = FirstTabStop(tool->form);
        tools.push_back({{"name", tool->name},
                         {"summary", tool->summary},
                         {"window", tool->form.name},
                         {"title", tool->form.title},
                         {"width", tool->form.clientWidth / 15},
                         {"height", tool->form.clientHeight / 15},
                         {"about", FindMenuItem(tool->form, "mnuAbout") != nullptr},
                         {"focus", focus != nullptr ? focus->name : ""},
                         {"calculate", calculate},
                         {"exit", exit},
                         {"exitButton", exitButton},
                         {"menuBar", tool->form.hasMenuBar}, // above that client area
                         {"example", options}});
    }
    std::ofstream out(argv[1]);
    out << tools.dump(2) << '\n';
    out.close();
    if (!out) {
        std::cerr << "list_tools: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
