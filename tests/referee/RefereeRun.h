#pragma once

#include "cli/RunReferee.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

// What one run of the referee program printed.
struct RefereeRun {
    int status = -1;
    std::string out;
    std::string err;

    // Each line of out as a JSON object; a line that does not parse throws.
    std::vector<nlohmann::json> JsonLines() const {
        std::vector<nlohmann::json> objects;
        std::istringstream text(out);
        for (std::string line; std::getline(text, line);)
            objects.push_back(nlohmann::json::parse(line));
        return objects;
    }
};

// Runs the program's entry with the given arguments, as main does, into strings.
inline RefereeRun RunWith(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    RefereeRun run;
    run.status = RunReferee(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}
