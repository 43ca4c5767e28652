#include "app/Comparison.h"

#include <algorithm>
#include <cmath>
#include <sstream>

bool Comparison::Holds(const std::vector<double>& found) const {
    for (size_t i = 0; i < values.size() && i < found.size(); ++i) {
        if (!values[i]) continue;
        // The game's numbers are floats: a value written in the script is read as one too,
        // and a tolerance allows for the float's own rounding.
        const double want = static_cast<float>(*values[i]), got = static_cast<float>(found[i]);
        const double rounding = 1e-6 * std::max(1.0, std::abs(want));
        bool holds = false;
        switch (op) {
            case Op::Equal:
                // Stored as floats: equal to a float's precision of values near 1.
                holds = std::abs(got - want) <= 1e-4;
                break;
            case Op::Within:
                holds = std::abs(got - want) <= tolerance + rounding;
                break;
            case Op::Below:
                holds = got < want;
                break;
            case Op::Above:
                holds = got > want;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

std::string Comparison::Found(const std::vector<double>& found) {
    std::ostringstream text;
    text << "found";
    for (double v : found)
        text << ' ' << static_cast<float>(v);
    return text.str();
}
