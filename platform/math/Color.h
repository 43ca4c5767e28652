/*
 * A plain value type of four floats whose constructors, comparison and named colours can be
 * evaluated at compile time. Nothing clamps a channel, so values outside the range are stored as
 * given.
 */
#pragma once
// RGBA colour, floats 0..1.

namespace engine {

struct Color {
    // A default-constructed colour is opaque black, not the transparent clear().
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Component-wise interpolation, t clamped to [0, 1].
Color Lerp(const Color& a, const Color& b, float t);

}  // namespace engine
