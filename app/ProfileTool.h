#pragma once
// "crumple profile ...": argv starts at the word after "profile"; defaultFile is the save
// file in the data folder, shown when no file is named.
#include <string>

int RunProfileTool(int argc, char** argv, const std::string& defaultFile);
