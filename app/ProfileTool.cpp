/*
 * Packs the command-line words into strings and passes them to ProfileFileTool with the standard
 * streams.
 */
#include "app/ProfileTool.h"

#include <iostream>
#include <vector>

#include "profile/ProfileFileTool.h"

int RunProfileTool(int argc, char** argv, const std::string& defaultFile) {
    std::vector<std::string> args(argv, argv + argc);
    return ProfileFileTool::Run(args, defaultFile, std::cin, std::cout, std::cerr);
}
