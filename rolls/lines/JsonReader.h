#pragma once

// The project's one JSON reader, as a session's lines are read: verify's, the page's check's, the
// chain of a session's lines as they are written, and the tests'.

#include "rolls/lines/RapidJson.h"

#include <stdexcept>
#include <string_view>

// A line that is not a session line as referee writes it: not JSON, a key repeated, missing, of
// another type or one that a line does not have, or inputs the tool does not take. what() says
// which.
class MalformedLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How deep the objects and lists of a JSON text may nest: a session's line nests 4 levels, and a
// deeper text is refused as soon as it goes deeper, so that no walk over a value read (the
// repeated keys, a verdict's shown values) can run deep.
constexpr int kDeepestJson = 64;

// Reads a JSON text as a session's lines are read: UTF-8 with no byte-order mark, nested
// kDeepestJson levels at most, no key twice in one object, whole numbers kept whole and others
// read as the nearest double. Raises MalformedLine, saying what is wrong.
void ReadJson(std::string_view text, rapidjson::Document& document);
