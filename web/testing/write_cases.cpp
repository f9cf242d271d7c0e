// Writes the table of cases computed by the desktop build, for comparison with the page's.
//   write_cases <file>
#include "web/testing/CaseTable.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: write_cases <file>\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << CaseTable();
    return out.good() ? 0 : 1;
}
