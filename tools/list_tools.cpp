// Writes the registry's tools for the scripts (tools/run, the benchmarks), a tool a line: its name,
// then the arguments of referee that make a typical press of it, from its inputs' examples
// ("missiles --attack random --jamming meridian --type medium -- 12").
//
//   list_tools FILE

#include "shell/form/ToolRegistry.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: list_tools FILE\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    for (const Tool* tool : Tools()) {
        std::string options;
        std::string texts;
        for (const ToolInput& input : tool->inputs) {
            if (input.codes != nullptr)
                options += std::string(" --") + input.name + " " + input.example;
            else
                texts += std::string(" ") + input.example;
        }
        out << tool->name << options << (texts.empty() ? "" : " --" + texts) << '\n';
    }
    out.close();
    if (!out) {
        std::cerr << "list_tools: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
