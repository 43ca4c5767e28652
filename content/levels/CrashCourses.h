#pragma once
// The crash courses: the game's course files (course-1.json .. course-6.json in its levels
// folder), and their set-up in the level host. The host builds the chosen course's frame
// (its spawn, camera, ground and drive controls), the course's win and lose panels, and
// every course's props and pieces as a template of StartLvlBeam ("Courses"), which places
// the chosen one at the origin.
//
// Where scripts find things, besides the level host's:
//   <course name>(Clone)          the course placed, its props and pieces by their names
//   Canvas/Drive/Start            the catapult's start button, shown in a catapult's zone
//   Canvas/Win, Canvas/Lose       the panels at the course's end: Again, Garage
#include <array>
#include <string>
#include <vector>

#include "content/levels/LevelDescription.h"

namespace content {

class CrashCourses {
public:
    static constexpr std::array<const char*, 6> kFiles = {"course-1.json", "course-2.json",
                                                          "course-3.json", "course-4.json",
                                                          "course-5.json", "course-6.json"};
    static constexpr int Count() { return int(kFiles.size()); }

    // Every course, read from the game's levels folder; throws LevelError.
    static std::vector<LevelDescription> Read();
    // Builds the set-up of course `course` (0 .. Count() - 1) into the scene being built;
    // throws LevelError for a course the game does not have or a damaged course file.
    static void Build(int course);
};

}  // namespace content
