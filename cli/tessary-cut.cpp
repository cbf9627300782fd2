#include <iostream>
#include <string>
#include <vector>

#include "CliMain.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = RunCli(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
