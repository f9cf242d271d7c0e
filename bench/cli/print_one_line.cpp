// The baseline of referee's start-up: a C++ program that prints one line through iostreams and
// exits, built with the same compiler and flags.
#include <iostream>

int main() {
    std::cout << "12\n";
    return 0;
}
