#pragma once
// What is wrong with a level file, and where: one message "<file>: <place>: <problem>",
// the place a JSON pointer into the file (or a line and column for a file that is no JSON).
#include <stdexcept>
#include <string>

namespace content {

class LevelError : public std::runtime_error {
public:
    LevelError(std::string file, std::string place, std::string problem)
        : std::runtime_error(Message(file, place, problem)),
          file(std::move(file)),
          place(std::move(place)),
          problem(std::move(problem)) {}

    const std::string file, place, problem;

private:
    static std::string Message(const std::string& file, const std::string& place,
                               const std::string& problem) {
        return file + ": " + (place.empty() ? "" : place + ": ") + problem;
    }
};

}  // namespace content
