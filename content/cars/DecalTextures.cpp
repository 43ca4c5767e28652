/*
 * Draws each sticker or flag as a small RGBA image in memory. A switch on the number picks a stack
 * of shapes, each a test that says whether a point (u, v) in 0..1 lies inside it, and
 * Canvas::Paint lays them down in code order, so a later shape covers an earlier one. The helpers
 * build those tests as lambdas that own their data; one-off patterns are written as lambdas in
 * place. Finish then rounds the float pixels to bytes and hands them to a new texture. Nothing is
 * cached here: a second call with the same number draws again.
 */
#include "content/cars/DecalTextures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace content {

using engine::Color;
using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;

// An image painted shape over shape, each edge smoothed by four samples a pixel.
class Canvas {
public:
    // Pixels are stored row by row, row 0 at v = 0. The size_t cast makes the product of the sizes
    // a size_t rather than an int.
    Canvas(int width, int height, Color background)
        : width_(width), height_(height), pixels_(size_t(width) * height, background) {}

    // `inside` is asked four times for each pixel of the image, whatever the size of the shape,
    // and gets u and v as fractions of the width and height. It has to return something that
    // counts as 0 or 1, since the answers are summed.
    template <class Inside>
    void Paint(const Inside& inside, Color c) {
        // The samples are the middles of the pixel's four quarters, so u and v stay strictly
        // between 0 and 1.
        static constexpr float kSamples[4][2] = {
            {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                int hits = 0;
                for (const auto& s : kSamples)
                    hits += inside((float(x) + s[0]) / float(width_),
                                   (float(y) + s[1]) / float(height_));
                if (hits == 0) continue;
                // Coverage scales the opacity: two hits of four with an alpha of 0.9 give a =
                // 0.45.
                const float a = c.a * float(hits) / 4;
                Color& d = pixels_[size_t(y) * width_ + x];
                // The usual "over" blend with alpha not premultiplied, hence the division by
                // `out`. On a clear pixel at a = 0.5, out is 0.5 and the colour comes out as the
                // shape's own, so soft edges on a clear background get no dark fringe. Skipping
                // pixels without hits also avoids 0 / 0 there; c.a has to be above zero for the
                // same reason.
                const float out = a + d.a * (1 - a);
                auto mix = [&](float src, float dst) {
                    return (src * a + dst * d.a * (1 - a)) / out;
                };
                d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out};
            }
    }

    std::shared_ptr<engine::Texture> Finish(std::string name) const {
        std::vector<uint8_t> rgba(pixels_.size() * 4);
        // Clamped before rounding, because a value outside 0..255 would wrap round in the byte.
        // 0.5 becomes 127.5 and rounds to 128.
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        for (size_t i = 0; i < pixels_.size(); ++i) {
            rgba[4 * i] = byte(pixels_[i].r);
            rgba[4 * i + 1] = byte(pixels_[i].g);
            rgba[4 * i + 2] = byte(pixels_[i].b);
            rgba[4 * i + 3] = byte(pixels_[i].a);
        }
        auto texture = std::make_shared<engine::Texture>();
        texture->name = std::move(name);
        texture->SetPixels(width_, height_, std::move(rgba));
        return texture;
    }

private:
    int width_, height_;
    std::vector<Color> pixels_;
};

// Even-odd test: counts the edges crossed on the way from the point towards larger u, and an odd
// count means inside. The winding of the points doesn't matter, and concave outlines such as stars
// and bolts work. The last point is joined to the first, so callers don't repeat it.
bool InPolygon(const std::vector<Vector2>& poly, float u, float v) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // The first comparison lets through just the edges with ends on different sides of v,
        // which also keeps b.y - a.y from being zero. For the edge (0, 0) to (0.45, 0.5) at v =
        // 0.25 the crossing is at u = 0.225, so a point at u = 0.1 flips `in`.
        if ((a.y > v) != (b.y > v) && u < (b.x - a.x) * (v - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Gives 2 * points corners, outer and inner by turns, starting with an outer one straight towards
// larger v when `turn` is 0. Five points make ten corners, 36 degrees apart.
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner, int points, float turn = 0) {
    std::vector<Vector2> p;
    for (int k = 0; k < 2 * points; ++k) {
        const float a = turn + kPi / 2 + kPi * float(k) / float(points);
        const float r = k % 2 ? inner : outer;
        p.push_back(c + r * Vector2(std::cos(a), std::sin(a)));
    }
    return p;
}

// Points stretched upwards about height v0 by `aspect`, so that a shape drawn on a square
// keeps its proportions on a flag `aspect` times as wide as it is high.
std::vector<Vector2> Squashed(std::vector<Vector2> points, float v0, float aspect) {
    // With aspect 1.5 a tip 0.28 above v0 moves to 0.42 above it. On a 96 x 64 flag that is 27
    // pixels, the same as 0.28 of the width.
    for (Vector2& p : points)
        p.y = v0 + (p.y - v0) * aspect;
    return points;
}

// The lambda takes the points over, so it stays valid after the argument list it was made from is
// gone.
auto Polygon(std::vector<Vector2> poly) {
    return [poly = std::move(poly)](float u, float v) { return InPolygon(poly, u, v); };
}
auto Rect(float u0, float v0, float u1, float v1) {
    return [=](float u, float v) { return u >= u0 && u <= u1 && v >= v0 && v <= v1; };
}
// r is a fraction of the height; `aspect` turns distances in u into the same unit. A radius of
// 0.12 at aspect 1.5 reaches 0.08 in u, which is 7.7 pixels both ways on a 96 x 64 flag.
auto Disc(float cu, float cv, float r, float aspect = 1) {
    return [=](float u, float v) { return std::hypot((u - cu) * aspect, v - cv) <= r; };
}
auto Ring(float cu, float cv, float r0, float r1, float aspect = 1) {
    return [=](float u, float v) {
        const float d = std::hypot((u - cu) * aspect, v - cv);
        return d >= r0 && d <= r1;
    };
}

const Color kWhite{1, 1, 1}, kBlack{0.05f, 0.05f, 0.05f};

}  // namespace

std::shared_ptr<engine::Texture> MakeStickerTexture(int number) {
    Canvas c(128, 128, Color::clear());
    switch (number) {
        case 0:  // twin stripes, nose to windscreen
            c.Paint(Rect(0.3f, 0, 0.42f, 1), kWhite);
            c.Paint(Rect(0.58f, 0, 0.7f, 1), kWhite);
            break;
        case 1:  // one broad stripe with pinstripes
            c.Paint(Rect(0.34f, 0, 0.66f, 1), kWhite);
            // Covers the middle of the white stripe and leaves 0.03 of it on either side, about 4
            // of the 128 pixels.
            c.Paint(Rect(0.37f, 0, 0.63f, 1), {0.8f, 0.1f, 0.1f});
            break;
        case 2:  // chevrons pointing forwards
            for (int k = 0; k < 3; ++k)
                c.Paint(
                    [k](float u, float v) {
                        // w is the height above a bent line that peaks at u = 0.5 and falls by 0.7
                        // per unit of u to both sides. The tips start at v = 0.22, 0.42 and 0.62,
                        // and the band above the line is 0.08 thick.
                        const float w = v - (0.22f + 0.2f * float(k)) + 0.7f * std::abs(u - 0.5f);
                        return std::abs(u - 0.5f) < 0.36f && w > 0 && w < 0.08f;
                    },
                    {1, 0.8f, 0.1f});
            break;
        case 3:  // roundel
            c.Paint(Disc(0.5f, 0.5f, 0.3f), kWhite);
            // The ring stops short of the white disc's edge at 0.3, which leaves a white rim, and
            // a white gap from 0.1 to 0.2 separates it from the centre dot.
            c.Paint(Ring(0.5f, 0.5f, 0.2f, 0.27f), {0.1f, 0.3f, 0.8f});
            c.Paint(Disc(0.5f, 0.5f, 0.1f), {0.1f, 0.3f, 0.8f});
            break;
        case 4:  // star
            c.Paint(Polygon(StarPoints({0.5f, 0.5f}, 0.36f, 0.15f, 5)), {1, 0.45f, 0.05f});
            break;
        case 5:  // lightning bolt
            c.Paint(Polygon({{0.55f, 0.95f},
                             {0.3f, 0.45f},
                             {0.48f, 0.47f},
                             {0.4f, 0.05f},
                             {0.72f, 0.58f},
                             {0.53f, 0.56f},
                             {0.68f, 0.95f}}),
                    {1, 0.9f, 0.1f});
            break;
        case 6:  // chequered band across
            c.Paint(Rect(0, 0.4f, 1, 0.6f), kWhite);
            c.Paint(
                [](float u, float v) {
                    // Squares of 0.1 in ten columns and two rows. At u = 0.25, v = 0.45 the sum is
                    // 2 + 0, even, so black; at u = 0.35 it is 3 and the white band below shows.
                    return v >= 0.4f && v <= 0.6f && (int(u * 10) + int((v - 0.4f) * 10)) % 2 == 0;
                },
                kBlack);
            break;
        case 7:  // three slashes
            for (int k = 0; k < 3; ++k)
                c.Paint(
                    [k](float u, float v) {
                        // w is the distance to the right of a line that leans towards larger u as
                        // v grows. At v = 0.5 the first slash covers u from 0.5 to 0.58, and each
                        // further one starts 0.17 later.
                        const float w = u - v * 0.6f - (0.2f + 0.17f * float(k));
                        return w > 0 && w < 0.08f && v > 0.15f && v < 0.85f;
                    },
                    {0.1f, 0.75f, 0.3f});
            break;
        default:
            throw std::out_of_range("no sticker " + std::to_string(number));
    }
    return c.Finish("Sticker " + std::to_string(number));
}

std::shared_ptr<engine::Texture> MakeFlagTexture(int number) {
    // Opacity builds up where shapes overlap: 0.9 over 0.9 gives 0.99, and the new colour then
    // weighs 0.9 / 0.99, about 91 percent, so a little of the colour below shows through.
    constexpr float kSeeThrough = 0.9f;  // how opaque a flag on glass is
    auto rgb = [](float r, float g, float b) { return Color(r, g, b, kSeeThrough); };
    // Has to match the canvas size, 96 / 64; change the two together or the discs and stars turn
    // oval.
    const float aspect = 1.5f;  // the flag's width over its height, for round shapes
    Canvas c(96, 64, Color::clear());
    auto all = [](float, float) { return true; };
    switch (number) {
        case 0:  // split on the diagonal, a star over it
            // Each flag starts by painting `all`, so no pixel keeps the clear background.
            c.Paint(all, rgb(0.45f, 0.2f, 0.6f));
            c.Paint([](float u, float v) { return v < u; }, rgb(0.6f, 0.85f, 0.2f));
            c.Paint(Polygon(Squashed(StarPoints({0.5f, 0.5f}, 0.28f, 0.12f, 5), 0.5f, aspect)),
                    rgb(1, 1, 1));
            break;
        case 1:  // three bands with a dot at the hoist
            c.Paint(all, rgb(0.85f, 0.2f, 0.55f));
            // The base colour stays visible as the top band, above v = 0.67.
            c.Paint(Rect(0, 0.33f, 1, 0.67f), rgb(0.95f, 0.95f, 0.9f));
            c.Paint(Rect(0, 0, 1, 0.33f), rgb(0.1f, 0.55f, 0.55f));
            c.Paint(Disc(0.17f, 0.5f, 0.12f, aspect), rgb(0.1f, 0.1f, 0.1f));
            break;
        case 2:  // quartered
            c.Paint(all, rgb(0.95f, 0.55f, 0.1f));
            c.Paint([](float u, float v) { return (u < 0.5f) != (v < 0.5f); },
                    rgb(0.1f, 0.15f, 0.35f));
            break;
        case 3:  // wedge from the hoist over stripes
            c.Paint(all, rgb(0.9f, 0.85f, 0.8f));
            for (int k = 0; k < 5; ++k)
                c.Paint(Rect(0, k / 5.0f, 1, (k + 1) / 5.0f),
                        k % 2 ? rgb(0.9f, 0.85f, 0.8f) : rgb(0.95f, 0.6f, 0.7f));
            c.Paint(Polygon({{0, 0}, {0.45f, 0.5f}, {0, 1}}), rgb(0.4f, 0.4f, 0.42f));
            break;
        case 4:  // vertical stripes and a diamond
            c.Paint(all, rgb(1, 1, 1));
            for (int k = 0; k < 5; ++k)
                c.Paint(Rect(k / 5.0f, 0, (k + 1) / 5.0f, 1),
                        k % 2 ? rgb(1, 1, 1) : rgb(0.2f, 0.75f, 0.85f));
            c.Paint(Polygon({{0.5f, 0.15f}, {0.72f, 0.5f}, {0.5f, 0.85f}, {0.28f, 0.5f}}),
                    rgb(0.85f, 0.15f, 0.1f));
            break;
        case 5:  // diagonal cross
            c.Paint(all, rgb(0.4f, 0.15f, 0.5f));
            c.Paint([](float u,
                       float v) { return std::abs(u - v) < 0.09f || std::abs(u + v - 1) < 0.09f; },
                    rgb(1, 0.85f, 0.1f));
            break;
        case 6:  // target
            c.Paint(all, rgb(0.55f, 0.8f, 0.2f));
            c.Paint(Disc(0.5f, 0.5f, 0.4f, aspect), rgb(1, 1, 1));
            // Painting the base colour again over the white disc leaves a white ring between 0.28
            // and 0.4.
            c.Paint(Disc(0.5f, 0.5f, 0.28f, aspect), rgb(0.55f, 0.8f, 0.2f));
            c.Paint(Disc(0.5f, 0.5f, 0.14f, aspect), rgb(0.15f, 0.15f, 0.15f));
            break;
        case 7:  // chequerboard
            c.Paint(all, rgb(0.95f, 0.5f, 0.1f));
            c.Paint([](float u, float v) { return (int(u * 4) + int(v * 4)) % 2 == 0; },
                    rgb(0.08f, 0.08f, 0.08f));
            break;
        case 8:  // waves
            c.Paint(all, rgb(0.95f, 0.95f, 1));
            c.Paint(
                [](float u, float v) {
                    // Four waves up the flag, with the lower half of each period blue. The sine
                    // shifts the edges by up to 0.15 / 4, about 0.04 of the height.
                    return std::fmod(v * 4 + 0.15f * std::sin(u * 12), 1.0f) < 0.5f;
                },
                rgb(0.15f, 0.35f, 0.8f));
            break;
        case 9:  // mountain under a sun
            c.Paint(all, rgb(0.55f, 0.75f, 0.95f));
            c.Paint(Disc(0.72f, 0.72f, 0.12f, aspect), rgb(1, 0.8f, 0.2f));
            c.Paint(Polygon({{0.05f, 0}, {0.45f, 0.75f}, {0.85f, 0}}), rgb(0.45f, 0.3f, 0.2f));
            // The cap's lower corners lie on the mountain's sides: at v = 0.54 those are at u =
            // 0.338 and 0.562.
            c.Paint(Polygon({{0.34f, 0.54f}, {0.45f, 0.75f}, {0.56f, 0.54f}}), rgb(1, 1, 1));
            break;
        case 10:  // off-centre cross
            c.Paint(all, rgb(0.55f, 0.55f, 0.58f));
            c.Paint(
                [](float u, float v) {
                    return std::abs(u - 0.36f) < 0.07f || std::abs(v - 0.5f) < 0.1f;
                },
                rgb(0.95f, 0.45f, 0.65f));
            break;
        case 11:  // racing diagonals
            c.Paint(all, rgb(1, 1, 1));
            // 0.67 is about 1 / aspect, so the stripes run at 45 degrees in pixels. They repeat
            // every 0.25 of the width, red for 0.12 of it.
            c.Paint([](float u, float v) { return std::fmod(u + v * 0.67f, 0.25f) < 0.12f; },
                    rgb(0.85f, 0.1f, 0.1f));
            break;
        case 12:  // lightning on black
            c.Paint(all, rgb(0.08f, 0.08f, 0.08f));
            c.Paint(Polygon({{0.55f, 0.95f},
                             {0.35f, 0.45f},
                             {0.5f, 0.47f},
                             {0.42f, 0.05f},
                             {0.68f, 0.58f},
                             {0.53f, 0.56f},
                             {0.66f, 0.95f}}),
                    rgb(1, 0.9f, 0.1f));
            break;
        case 13:  // six-pointed star over a band
            c.Paint(all, rgb(0.1f, 0.55f, 0.55f));
            c.Paint(Rect(0, 0, 1, 0.22f), rgb(0.95f, 0.55f, 0.15f));
            // Stretched about the star's own centre height, 0.58; another v0 would also move the
            // star. The lowest tip ends at 0.58 - 0.33 = 0.25, just above the band.
            c.Paint(Polygon(Squashed(StarPoints({0.5f, 0.58f}, 0.22f, 0.12f, 6), 0.58f, aspect)),
                    rgb(1, 1, 1));
            break;
        case 14:  // chequered racing flag
            c.Paint(all, rgb(1, 1, 1));
            c.Paint([](float u, float v) { return (int(u * 6) + int(v * 4)) % 2 == 0; },
                    rgb(0.05f, 0.05f, 0.05f));
            break;
        default:
            throw std::out_of_range("no flag " + std::to_string(number));
    }
    return c.Finish("Flag " + std::to_string(number));
}

}  // namespace content
