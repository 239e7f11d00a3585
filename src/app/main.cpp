/*
 * Passes the arguments and standard streams on and returns the result.
 */
#include <iostream>

#include "app/App.h"

int main(int argc, char** argv) {
    return wf::RunWrenfield(argc, argv, std::cin, std::cout, std::cerr);
}
