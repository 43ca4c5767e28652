#include "content/ui/CarPictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/AssetCache.h"
#include "content/cars/BodyProfile.h"
#include "content/cars/CarLibrary.h"
#include "content/cars/CarModels.h"

namespace content {

namespace {

using engine::Color;

constexpr Color kGlass{0.12f, 0.17f, 0.24f, 1};
constexpr Color kTyre{0.06f, 0.06f, 0.07f, 1};
constexpr Color kRim{0.7f, 0.72f, 0.75f, 1};
constexpr Color kShadow{0, 0, 0, 0.35f};
constexpr int kSamples = 2;  // columns per pixel, for smooth edges across

// One column of the picture, one pixel wide, from the bottom up: premultiplied colours.
using Column = std::vector<Color>;

// Lays colour c over the pixels of the column between heights y0 and y1 (in pixels),
// partly over the pixels at either end, so that edges come out smooth.
void Lay(Column& column, float y0, float y1, const Color& c) {
    y0 = std::max(y0, 0.0f);
    y1 = std::min(y1, float(column.size()));
    for (int p = int(std::floor(y0)); p < int(std::ceil(y1)); ++p) {
        const float a = c.a * (std::min(y1, float(p + 1)) - std::max(y0, float(p)));
        Color& out = column[size_t(p)];
        out = {out.r * (1 - a) + c.r * a, out.g * (1 - a) + c.g * a, out.b * (1 - a) + c.b * a,
               out.a * (1 - a) + a};
    }
}

// The side view at z along the car (metres, the front to the right), laid into a column:
// the shadow on the floor, the body with its glass, the wheels in front. `px` turns metres
// into pixels above the picture's floor.
void DrawColumn(const BodyProfile& body, const Color& paint, float z, Column& column,
                const std::function<float(float)>& px) {
    const CarDesign& design = body.design();
    if (std::abs(z) < 0.5f * design.length + 0.2f) Lay(column, px(-0.06f), px(0.04f), kShadow);
    if (z > body.rear() && z < body.front()) {
        const float bottom = body.Arch(z), top = body.Top(z);
        Lay(column, px(bottom), px(top), paint);
        const auto glass = [&](float from, float to) {
            from = std::max(from, bottom), to = std::min(to, top);
            if (from < to) Lay(column, px(from), px(to), kGlass);
        };
        if (body.sideGlass().Holds(z)) glass(body.Waist(z) + 0.04f, top - 0.05f);
        const auto window = [&](const BodyProfile::Window& w) {
            if (w.along.Holds(z)) glass(w.low, w.high);
        };
        window(body.windscreen());
        if (body.hasRearWindow()) window(body.rearWindow());
    }
    const float r = design.wheelRadius;
    for (float axle : body.axles()) {
        const float dz = z - axle;
        if (std::abs(dz) >= r) continue;
        const float tyre = std::sqrt(r * r - dz * dz);
        Lay(column, px(r - tyre), px(r + tyre), kTyre);
        if (const float rim2 = 0.36f * r * r - dz * dz; rim2 > 0)
            Lay(column, px(r - std::sqrt(rim2)), px(r + std::sqrt(rim2)), kRim);
    }
}

std::shared_ptr<engine::Sprite> Draw(int carIndex) {
    const CarModel& model = CarModels().at(static_cast<size_t>(carIndex));
    const BodyProfile body(model.design);
    // The car fills the picture's width (less a margin) or its height, whichever comes first.
    constexpr int kW = CarPictures::kWidth, kH = CarPictures::kHeight;
    constexpr float kMargin = 0.06f;
    const float scale = std::min(kW * (1 - 2 * kMargin) / (model.design.length + 0.4f),
                                 kH * (1 - 2 * kMargin) / (model.design.height + 0.1f));
    const float floor = kH * kMargin;
    const std::function<float(float)> px = [&](float y) { return floor + y * scale; };

    // Each pixel is the mean of kSamples columns across it.
    std::vector<Color> pixels(size_t{kW} * kH, Color{0, 0, 0, 0});
    Column column(kH);
    for (int x = 0; x < kW; ++x)
        for (int k = 0; k < kSamples; ++k) {
            std::fill(column.begin(), column.end(), Color{0, 0, 0, 0});
            const float z = (float(x) + (float(k) + 0.5f) / kSamples - 0.5f * kW) / scale;
            DrawColumn(body, model.paint, z, column, px);
            // Only the rows the car can reach: from below the shadow to above the roof.
            const int rows = std::min(kH, int(std::ceil(px(model.design.height + 0.05f))));
            for (int y = std::max(0, int(px(-0.1f))); y < rows; ++y) {
                Color& p = pixels[size_t(y) * kW + x];
                const Color& c = column[size_t(y)];
                p = {p.r + c.r / kSamples, p.g + c.g / kSamples, p.b + c.b / kSamples,
                     p.a + c.a / kSamples};
            }
        }
    std::vector<uint8_t> rgba(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Color& p = pixels[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        const float channel[4] = {a > 0 ? p.r / a : 0, a > 0 ? p.g / a : 0, a > 0 ? p.b / a : 0, a};
        for (int k = 0; k < 4; ++k)
            rgba[i * 4 + k] = uint8_t(std::lround(255 * std::clamp(channel[k], 0.0f, 1.0f)));
    }
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "Picture " + model.name;
    texture->SetPixels(kW, kH, std::move(rgba));
    return std::make_shared<engine::Sprite>(texture, engine::Rect{}, texture->name);
}

}  // namespace

std::shared_ptr<engine::Sprite> CarPictures::Of(int carIndex) {
    if (carIndex < 0 || carIndex >= CarLibrary::kCarCount)
        throw std::out_of_range("no car " + std::to_string(carIndex));
    // Drawn once per process: a picture never changes.
    static AssetCache<std::shared_ptr<engine::Sprite>> pictures(Draw);
    return pictures[carIndex];
}

}  // namespace content
