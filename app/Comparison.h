#pragma once
// What a numeric expectation asks of the numbers it finds (one, or the three of a
// position): "VALUE" or "= VALUE" equal to a float's precision near 1, "~ VALUE TOL" within
// TOL, "< VALUE" below, "> VALUE" above. A value "_" asks nothing of its number. Numbers
// compare as the floats the game holds: 0.7 is the float nearest 0.7.
#include <optional>
#include <string>
#include <vector>

struct Comparison {
    enum class Op { Equal, Within, Below, Above };
    Op op = Op::Equal;
    std::vector<std::optional<double>> values;
    double tolerance = 0;

    bool Holds(const std::vector<double>& found) const;
    // "found 1 2 3", for a failure line.
    static std::string Found(const std::vector<double>& found);
};
