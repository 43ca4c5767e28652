#pragma once
// The "crumple profile" command: shows a save file as JSON, writes one from JSON, or
// writes a new profile. Streams are parameters so that the command runs the same under
// test as on the command line.
#include <iosfwd>
#include <string>
#include <vector>

class ProfileFileTool {
public:
    // args are the words after "profile":
    //   show [FILE]   the save file as JSON on out (FILE defaults to defaultFile)
    //   write FILE    JSON from in, saved to FILE
    //   new FILE      a new player's profile saved to FILE
    // Returns 0 on success; 1 with one line on err when the file or the JSON is bad (no
    // file is written then); 2 with the usage line on err for a malformed command.
    static int Run(const std::vector<std::string>& args, const std::string& defaultFile,
                   std::istream& in, std::ostream& out, std::ostream& err);
};
