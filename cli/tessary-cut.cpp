#include <iostream>
#include <string>
#include <vector>

#include "CliMain.h"
#include "TempLeftovers.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    // Where the tool is started: a killed save's temporary files there go now (each save's
    // output folder is cleaned so too, on its first use).
    RemoveTempLeftoversOnce(".");
    int status = RunCli(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
