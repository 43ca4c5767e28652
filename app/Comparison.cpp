#include "app/Comparison.h"

#include <cmath>
#include <sstream>

bool Comparison::Holds(const std::vector<double>& found) const {
    for (size_t i = 0; i < values.size() && i < found.size(); ++i) {
        if (!values[i]) continue;
        const double want = *values[i], got = found[i];
        bool holds = false;
        switch (op) {
            case Op::Equal:
                // Stored as floats: equal to a float's precision of values near 1.
                holds = std::abs(got - want) <= 1e-4;
                break;
            case Op::Within:
                holds = std::abs(got - want) <= tolerance;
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
