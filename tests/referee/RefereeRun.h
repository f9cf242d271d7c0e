#pragma once

#include "cli/RunReferee.h"
#include "rolls/lines/LineReader.h"

#include <sstream>
#include <string>
#include <vector>

// What one run of the referee program printed.
struct RefereeRun {
    int status = -1;
    std::string out;
    std::string err;

    // Each line of out.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(out);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // Each line of out as JSON, read as verify reads a line (ReadJson); a line that does not read
    // throws MalformedLine.
    std::vector<rapidjson::Document> JsonLines() const {
        std::vector<rapidjson::Document> values;
        for (const std::string& line : Lines())
            ReadJson(line, values.emplace_back());
        return values;
    }
};

// A value of a line that must be text (RapidJson.h throws when it is not), as a string.
inline std::string Text(const rapidjson::Value& value) {
    return {value.GetString(), value.GetStringLength()};
}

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
