#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    return app::runMain(args, std::cout, std::cerr);
}
