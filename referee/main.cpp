#include "referee/RunReferee.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false); // streams of their own: a run of results writes a lot
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunReferee(args, std::cout, std::cerr);
}
