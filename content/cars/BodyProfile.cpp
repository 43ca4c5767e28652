/*
 * Turns the numbers of a CarDesign into a body shape that can be asked for heights, widths and
 * cross-sections along its length. The constructor checks the numbers and places axles, glass and
 * pillars, then MakeSideView samples the curves on a fine even grid, and MakeStations reads those
 * curves to choose where sections are cut. HalfSection combines the curves at one station into an
 * outline, which Section mirrors and the surface queries search. The order matters, since each
 * stage reads members that the one before it has set.
 */
#include "content/cars/BodyProfile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace content {

using engine::Vector2;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kSillRadius = 0.05f;
constexpr float kSillToWaist = 0.08f;  // least side panel above a wheel arch
constexpr float kDeckCrown = 0.04f;    // a bonnet's middle above its sides
constexpr float kRailWidth = 0.07f;    // a pickup bed's side rails
constexpr float kWellLean = 0.06f;     // a wheel well's inner wall leans in by this at its foot

// The edges may come in falling order: with b below a the ramp rises as v falls, which the tail
// end of the underside relies on. Equal edges would divide by zero.
float Smoothstep(float a, float b, float v) {
    const float t = std::clamp((v - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vector2 Mix(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}

// Values at `samples` points of a polyline of (z, y) keys sorted by z.
void SampleKeys(const std::vector<Vector2>& keys, float z0, float step, std::vector<float>& out) {
    // z only grows, so k moves forward once over all samples. Stopping at the last segment keeps k
    // + 1 valid, and the clamp below holds the end values outside the keys.
    size_t k = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float z = z0 + step * float(i);
        while (k + 2 < keys.size() && keys[k + 1].x < z)
            ++k;
        const Vector2& a = keys[k];
        const Vector2& b = keys[std::min(k + 1, keys.size() - 1)];
        const float t = b.x > a.x ? std::clamp((z - a.x) / (b.x - a.x), 0.0f, 1.0f) : 0.0f;
        out[i] = a.y + (b.y - a.y) * t;
    }
}

// Two passes of a box filter `radius` samples wide each side: rounds corners over about
// four times that.
void Smooth(std::vector<float>& v, int radius) {
    if (radius <= 0 || v.size() < 3) return;
    std::vector<float> tmp(v.size());
    const int n = static_cast<int>(v.size());
    for (int pass = 0; pass < 2; ++pass) {
        // A running sum makes the cost independent of the radius. The window shrinks at both ends
        // of the array, so count varies and the mean there uses fewer samples.
        double sum = 0;
        int count = 0;
        int lo = 0, hi = -1;
        for (int i = 0; i < n; ++i) {
            const int wantLo = std::max(0, i - radius), wantHi = std::min(n - 1, i + radius);
            // Samples enter before old ones leave, so count stays above zero for the division.
            while (hi < wantHi)
                sum += v[++hi], ++count;
            while (lo < wantLo)
                sum -= v[lo++], --count;
            tmp[i] = static_cast<float>(sum / count);
        }
        v.swap(tmp);
    }
}

// `count` + 1 points spaced evenly along the polyline.
void Resample(const std::vector<Vector2>& line, int count, Vector2* out) {
    // Distance along the line up to each point. The line needs at least two points, and out needs
    // room for count + 1; a line of no length gives its first point throughout.
    std::vector<float> at(line.size(), 0.0f);
    for (size_t i = 1; i < line.size(); ++i)
        at[i] = at[i - 1] + glm::length(line[i] - line[i - 1]);
    const float total = at.back();
    size_t k = 0;
    for (int i = 0; i <= count; ++i) {
        const float s = total * float(i) / float(count);
        while (k + 2 < line.size() && at[k + 1] < s)
            ++k;
        const float span = at[k + 1] - at[k];
        const float t = span > 0 ? std::clamp((s - at[k]) / span, 0.0f, 1.0f) : 0.0f;
        out[i] = Mix(line[k], line[k + 1], t);
    }
}

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument("car body: " + what);
}

}  // namespace

BodyProfile::BodyProfile(const CarDesign& design) : design_(design) {
    // Reads go through the stored copy, so nothing here depends on how long the caller's design
    // lives.
    const CarDesign& s = design_;
    Require(s.length > 2 && s.width > 1 && s.height > 0.8f, "too small");
    Require(s.axles == 2 || s.axles == 3, "two or three axles");
    Require(s.wheelRadius > 0.15f && s.wheelWidth > 0.1f, "wheels too small");
    const bool boxy = s.width > 2.2f;
    endRadius_ = boxy ? 0.15f : 0.16f;
    shoulderInset_ = boxy ? 0.012f : 0.03f;
    // A negative lowestBody widens the arch by the same amount: a wheel radius of 0.3 with
    // lowestBody at -0.05 gives 0.3 + 0.035 + 0.05 = 0.385.
    archRadius_ = s.wheelRadius + 0.035f + std::max(0.0f, -s.lowestBody);

    // Pushed front to rear, so z falls through the list; the spacing check below and the uses of
    // front() and back() as the end axles need that order.
    axles_.push_back(front() - s.frontOverhang);
    if (s.axles == 3) axles_.push_back(rear() + s.rearOverhang + s.rearAxleSpacing);
    axles_.push_back(rear() + s.rearOverhang);
    const float arch = archRadius_ + 0.02f;
    // Passing these two checks also means both overhangs are positive, which MakeSideView needs
    // when it divides by them.
    Require(axles_.front() + arch + endRadius_ < front(), "front wheels beyond the nose");
    Require(axles_.back() - arch - endRadius_ > rear(), "rear wheels beyond the tail");
    for (size_t i = 1; i < axles_.size(); ++i)
        Require(axles_[i - 1] - axles_[i] > 2 * arch, "axles too close");

    windscreenBase_ = front() - s.bonnetLength;
    // The rake is measured from the vertical: a rise of 0.5 at 60 degrees puts the top about 0.87
    // behind the base.
    windscreenTop_ =
        windscreenBase_ - (s.height - s.bonnetHeight) * std::tan(s.windscreenRake * kPi / 180);
    Require(s.bonnetLength > endRadius_ + 0.1f, "bonnet shorter than the rounded nose");
    if (s.cargo == Cargo::Box) {
        Require(s.cabLength > s.bonnetLength + 0.5f && s.cargoLength > 1, "cab or box too short");
        // A cab in front of a box has an upright back, so top and base share one z.
        rearWindowTop_ = rearWindowBase_ = front() - s.cabLength;
        Require(rearWindowBase_ - cargoFront() > 0.15f, "no gap between cab and box");
        Require(s.cargoHeight > s.waistHeight + 0.5f, "cargo box too low");
    } else {
        // The height at which the rear window meets the body; a bed uses the waist instead of the
        // boot.
        float deck = s.bootHeight;
        if (s.cargo == Cargo::Bed) {
            rearWindowBase_ = cargoFront();
            deck = s.waistHeight;
            Require(s.cargoLength > 0.8f, "bed too short");
            Require(s.cargoHeight < s.waistHeight - 0.15f, "bed floor above its rails");
        } else if (s.bootLength > 0) {
            rearWindowBase_ = rear() + s.bootLength;
            Require(s.bootLength > endRadius_ + 0.1f, "boot shorter than the rounded tail");
        } else {
            // With no boot the glass starts just ahead of the rounded tail, so the window's slope
            // stays clear of the rounding.
            rearWindowBase_ = rear() + endRadius_ + 0.05f;
        }
        rearWindowTop_ =
            rearWindowBase_ + (s.height - deck) * std::tan(s.rearWindowRake * kPi / 180);
    }
    Require(windscreenTop_ - rearWindowTop_ > 0.3f, "no room for the roof");
    // A given glass length counts back from the top of the windscreen; otherwise the glass runs a
    // little past the top of the rear window.
    sideGlassRear_ = s.sideGlassLength > 0
                         ? windscreenTop_ - s.sideGlassLength
                         : rearWindowTop_ - (s.cargo == Cargo::None ? 0.12f : 0.1f);
    Require(sideGlassRear_ < windscreenTop_, "no side glass");
    // Pillars split the stretch from mid-windscreen to the rear of the glass evenly, leaving out
    // both ends: two pillars stand at one third and two thirds.
    const float pillarFrom = 0.5f * (windscreenBase_ + windscreenTop_);
    for (int k = 1; k <= s.sidePillars; ++k)
        pillars_.push_back(pillarFrom +
                           (sideGlassRear_ - pillarFrom) * float(k) / float(s.sidePillars + 1));

    // The stations are spread by the slopes of the sampled curves, so the side view has to exist
    // first.
    MakeSideView();
    MakeStations();
}

BodyProfile::Window BodyProfile::windscreen() const {
    constexpr float kRound = 0.08f;  // the roof line's rounding at either end of the glass
    return {{windscreenTop_ - kRound, windscreenBase_ + kRound},
            design_.bonnetHeight + 0.05f,
            design_.height - 0.05f};
}

// The rear window's base lies behind its top, the reverse of the windscreen, so the base comes
// first to keep from below to.
BodyProfile::Window BodyProfile::rearWindow() const {
    constexpr float kRound = 0.08f;
    const float deck = design_.cargo == Cargo::Bed ? design_.waistHeight : design_.bootHeight;
    return {
        {rearWindowBase_ - kRound, rearWindowTop_ + kRound}, deck + 0.05f, design_.height - 0.06f};
}

// Follows a quarter circle at whichever end is nearer. With a radius of 0.16, a z halfway into the
// rounding gives 0.16 * (1 - sqrt(0.75)), about 0.021, and the very end gives the full 0.16.
float BodyProfile::EndInset(float z) const {
    const float intoFront = z - (front() - endRadius_);
    const float intoRear = (rear() + endRadius_) - z;
    const float into = std::max(intoFront, intoRear);
    if (into <= 0) return 0;
    // The cap keeps the square root real when z lies past the end.
    const float u = std::min(1.0f, into / endRadius_);
    return endRadius_ * (1 - std::sqrt(1 - u * u));
}

void BodyProfile::MakeSideView() {
    const CarDesign& s = design_;
    // Above 4 m of length the step is about 2 mm; shorter cars keep 2001 samples and get a finer
    // one.
    const int n = std::max(2001, static_cast<int>(s.length * 500) + 1);
    sampleStep_ = s.length / float(n - 1);
    for (auto* v : {&top_, &waist_, &bottom_, &arch_, &halfWidth_, &bed_})
        v->assign(n, 0);
    const float z0 = rear();
    auto zAt = [&](int i) { return z0 + sampleStep_ * float(i); };
    // Turns a smoothing radius in metres into whole samples, rounding down, so the rounding keeps
    // its size whatever the step.
    auto samples = [&](float metres) { return static_cast<int>(metres / sampleStep_); };

    // The roof line, rear to front.
    std::vector<Vector2> top;
    const float H = s.height;
    if (s.cargo == Cargo::Box) {
        // The gap between box and cab shows the chassis. The constructor demands more than 0.15
        // there, so the two 0.02 steps cannot cross and the keys stay sorted, as SampleKeys needs.
        const float chassis = s.waistHeight - 0.12f;
        top = {{rear(), s.cargoHeight},           {cargoFront(), s.cargoHeight},
               {cargoFront() + 0.02f, chassis},   {rearWindowBase_ - 0.02f, chassis},
               {rearWindowBase_, H - 0.02f},      {windscreenTop_, H},
               {windscreenBase_, s.bonnetHeight}, {front(), s.noseHeight}};
    } else {
        // For a pickup the roof line runs flat at rail height over the bed; the hollow itself is
        // cut later, in HalfSection, by the bed_ weight.
        const float deck = s.cargo == Cargo::Bed ? s.waistHeight : s.bootHeight;
        const float tail = s.cargo == Cargo::Bed ? deck : deck - 0.03f;
        top = {{rear(), tail},
               {rearWindowBase_, deck},
               {rearWindowTop_, H - 0.015f},
               {0.5f * (rearWindowTop_ + windscreenTop_), H},
               {windscreenTop_, H - 0.01f},
               {windscreenBase_, s.bonnetHeight},
               {front(), s.noseHeight}};
    }
    SampleKeys(top, z0, sampleStep_, top_);
    Smooth(top_, samples(0.035f));

    // The waist rises a little towards the tail, never above the deck it borders.
    for (int i = 0; i < n; ++i) {
        // 0 at the nose and 1 at the tail, so the full 0.02 rise is reached only at the rear.
        const float t = (front() - zAt(i)) / s.length;
        waist_[i] = std::min(s.waistHeight + 0.02f * t, top_[i] - kDeckCrown);
    }
    Smooth(waist_, samples(0.03f));

    // Underside: the ground clearance, rising at both ends.
    const float frontAxle = axles_.front(), rearAxle = axles_.back();
    for (int i = 0; i < n; ++i) {
        const float z = zAt(i);
        // Each rise starts at the outer edge of an end arch, so the underside stays level between
        // them. The second ramp has its edges in falling order and grows towards the tail.
        const float up = 0.12f * Smoothstep(frontAxle + archRadius_, front(), z) +
                         0.10f * Smoothstep(rearAxle - archRadius_, rear(), z);
        bottom_[i] = s.groundClearance + up;
    }

    // Plan view: narrower towards the ends.
    const float taper = s.width > 2.2f ? 0.03f : 0.09f;
    for (int i = 0; i < n; ++i) {
        const float z = zAt(i);
        // 0 up to a point just behind the front axle, 1 at the nose. Squaring it below makes the
        // narrowing start gently; at the nose a narrow car loses 0.09 a side, at the tail 0.054.
        const float f = std::clamp(
            (z - (front() - 1.1f * s.frontOverhang)) / (1.1f * s.frontOverhang), 0.0f, 1.0f);
        const float r = std::clamp(((rear() + 1.1f * s.rearOverhang) - z) / (1.1f * s.rearOverhang),
                                   0.0f, 1.0f);
        halfWidth_[i] = 0.5f * s.width - taper * f * f - 0.6f * taper * r * r;
    }

    // Wheel arches: the sides of the underside rise over each wheel.
    float narrowest = 1e9f;
    // HalfWidth reads halfWidth_, so the plan view has to be filled before this. All axles share
    // one track, set by the narrowest place.
    for (float a : axles_)
        narrowest = std::min(narrowest, HalfWidth(a));
    // The wheel's outer face sits 0.015 inside the body. With a half-width of 0.88 and wheels 0.2
    // wide, the half track is 0.765 and the well's inner wall is at 0.605.
    halfTrack_ = narrowest - 0.5f * s.wheelWidth - 0.015f;
    archInner_ = halfTrack_ - 0.5f * s.wheelWidth - 0.06f;
    Require(archInner_ > kWellLean + 0.15f, "wheels too wide for the body");
    const float ramp = 0.03f;
    for (int i = 0; i < n; ++i) {
        float y = bottom_[i];
        for (float a : axles_) {
            // The arch is a half circle round a centre at wheelRadius height; past its edge a 0.03
            // ramp leads back to the underside, so the line has no jump. Taking the larger value
            // keeps the underside where it is already higher.
            const float dz = std::abs(zAt(i) - a);
            if (dz <= archRadius_)
                y = std::max(y, s.wheelRadius + std::sqrt(archRadius_ * archRadius_ - dz * dz));
            else if (dz < archRadius_ + ramp)
                y = std::max(
                    y, s.wheelRadius + (bottom_[i] - s.wheelRadius) * (dz - archRadius_) / ramp);
        }
        arch_[i] = y;
    }

    // The side panel keeps some height above every arch: the waist (and with it a bonnet's
    // edges) humps over the wheels where it would come too low.
    for (int i = 0; i < n; ++i)
        waist_[i] = std::max(waist_[i], arch_[i] + kSillRadius + kSillToWaist);
    // Smoothing can pull the humps down again, so the check that follows tests the final curve and
    // accepts a margin of 0.04 instead of the 0.08 asked for above.
    Smooth(waist_, samples(0.02f));
    for (int i = 0; i < n; ++i)
        Require(waist_[i] > arch_[i] + kSillRadius + 0.04f && top_[i] > bottom_[i] + 0.2f,
                "body too low over its wheels");

    // A pickup's bed, between the tailgate and the cab.
    if (s.cargo == Cargo::Bed) {
        // Leaves walls at the tailgate and behind the cab. The 0 or 1 mask is then smoothed
        // slightly, and HalfSection uses it as a blend weight, which makes those walls steep but
        // not a jump.
        const float from = rear() + endRadius_ + 0.06f, to = cargoFront() - 0.05f;
        for (int i = 0; i < n; ++i)
            bed_[i] = zAt(i) > from && zAt(i) < to ? 1.0f : 0.0f;
        Smooth(bed_, samples(0.008f));
        Require(s.cargoHeight > s.wheelRadius * 2 + 0.05f, "bed floor below the wheel tops");
    }
}

float BodyProfile::Sample(const std::vector<float>& values, float z) const {
    // Positions past either end take the end value. At the front z the index is held at the last
    // pair with t = 1, so i + 1 stays in range.
    const float at = std::clamp((z - rear()) / sampleStep_, 0.0f, float(values.size() - 1));
    const size_t i = std::min(static_cast<size_t>(at), values.size() - 2);
    const float t = at - float(i);
    return values[i] + (values[i + 1] - values[i]) * t;
}

void BodyProfile::MakeStations() {
    const CarDesign& s = design_;
    const int n = static_cast<int>(top_.size());
    const float bedDepth = s.waistHeight - s.cargoHeight;
    // Density: one per metre of length plus one per metre of height change of any line.
    std::vector<double> measure(n, 0.0);
    auto slope = [&](const std::vector<float>& v, int i) {
        // The cap stops a nearly upright step, such as the back of a cab, from drawing most of the
        // stations to itself.
        return std::min(6.0f, std::abs(v[i] - v[i - 1]) / sampleStep_);
    };
    for (int i = 1; i < n; ++i) {
        // Midway between samples i - 1 and i, so the inset is compared at the same two positions
        // as the other curves.
        const float z = rear() + sampleStep_ * (float(i) - 0.5f);
        const float inset =
            std::abs(EndInset(z + 0.5f * sampleStep_) - EndInset(z - 0.5f * sampleStep_)) /
            sampleStep_;
        float rho = 1 + slope(top_, i) + slope(waist_, i) + slope(bottom_, i) + slope(arch_, i) +
                    1.5f * std::min(6.0f, inset);
        // The drop to the bed floor is not in the roof line, so its walls are weighted separately.
        if (s.cargo == Cargo::Bed)
            rho += std::min(8.0f, bedDepth * std::abs(bed_[i] - bed_[i - 1]) / sampleStep_);
        measure[i] = measure[i - 1] + rho * sampleStep_;
    }
    // A 4.5 m car gets 80 + 72 = 152 stations.
    const int count = static_cast<int>(std::lround(80 + 16 * s.length));
    stations_.resize(count);
    int k = 0;
    for (int j = 0; j < count; ++j) {
        // Each station takes an equal share of the total measure. The density is at least 1, so
        // the measure keeps rising and flat stretches get stations too.
        const double want = measure.back() * j / (count - 1);
        while (k + 2 < n && measure[k + 1] < want)
            ++k;
        const double span = measure[k + 1] - measure[k];
        const double t = span > 0 ? (want - measure[k]) / span : 0.0;
        stations_[j] = rear() + sampleStep_ * float(k + t);
    }
    // Set exactly, so that rounding in the interpolation cannot leave the shell short of its ends.
    stations_.front() = rear();
    stations_.back() = front();

    // Window and bonnet edges go onto the nearest station, so that they run straight.
    std::vector<float> edges = {sideGlass().from, sideGlass().to, bonnet().from, bonnet().to};
    for (float p : pillars_) {
        // Both sides of a pillar get a station, so its width is kept.
        edges.push_back(p - kPillarHalfWidth);
        edges.push_back(p + kPillarHalfWidth);
    }
    for (float e : edges) {
        // Finds the first station at or past the edge, then steps back if the one before is
        // nearer. With stations at 0.98 and 1.02, an edge at 1.01 moves the second to 1.01.
        auto it = std::lower_bound(stations_.begin(), stations_.end(), e);
        if (it == stations_.end()) continue;
        if (it != stations_.begin() && e - *(it - 1) < *it - e) --it;
        const auto i = it - stations_.begin();
        // The end stations stay put, since they fix the body's length.
        if (i <= 0 || i >= count - 1) continue;
        // Moving only when the edge lies at least 1 mm inside both neighbours keeps the stations
        // sorted, which the next lower_bound relies on.
        if (stations_[i - 1] < e - 1e-3f && stations_[i + 1] > e + 1e-3f) stations_[i] = e;
    }
}

std::array<Vector2, BodyProfile::kHalfPoints> BodyProfile::HalfSection(int station) const {
    const CarDesign& s = design_;
    const float z = stations_[station];
    // Away from the wheels Arch equals Bottom, so the well flattens out while the number of points
    // stays the same.
    const float yb = Bottom(z), yn = Arch(z), hw = HalfWidth(z), hwb = hw - shoulderInset_;
    const float yw = Waist(z), yt = Top(z);
    std::array<Vector2, kHalfPoints> p;

    // Underside: flat to the wheel well, up its inner wall, across its roof to the sill.
    const float inner = archInner_;
    const std::vector<Vector2> well = {
        {0, yb}, {inner - kWellLean, yb}, {inner, yn}, {hw - kSillRadius, yn}};
    const std::vector<Vector2> flat(well.begin(), well.begin() + 2);
    const std::vector<Vector2> wall(well.begin() + 1, well.begin() + 3);
    const std::vector<Vector2> roof(well.begin() + 2, well.end());
    // Neighbouring runs share their end point: each run writes its first point over the previous
    // run's last, at the same place. A change to one run's end must be matched in the next, or the
    // outline gets a kink.
    Resample(flat, 4, &p[0]);
    Resample(wall, 2, &p[4]);
    Resample(roof, 2, &p[6]);
    // Round the sill.
    const Vector2 sill{hw - kSillRadius, yn + kSillRadius};
    for (int k = 0; k <= kSill; ++k) {
        const float a = -0.5f * kPi + 0.5f * kPi * float(k) / kSill;
        p[kSillStart + k] = sill + kSillRadius * Vector2(std::cos(a), std::sin(a));
    }
    // The side, bulging a little, up to the waist.
    for (int k = 0; k <= kSide; ++k) {
        // The sine is zero at both ends, so the bulge of up to 0.015 leaves the joins with the
        // sill and the waist alone.
        const float t = float(k) / kSide;
        p[kSideStart + k] = {hw + (hwb - hw) * t + 0.015f * std::sin(kPi * t),
                             yn + kSillRadius + (yw - yn - kSillRadius) * t};
    }

    // Above the waist: a cabin (glass, roof edge, roof), a bonnet or boot lid, or a bed.
    constexpr int kUpper = kGlass + kRoofEdge + kRoof;
    // Three candidate shapes with matching point numbers, all starting at the waist point, so they
    // can be blended point by point.
    std::array<Vector2, kUpper + 1> deck, cabin, bed;
    const float h = yt - yw;
    for (int k = 0; k <= kUpper; ++k) {
        float x;
        if (k <= kGlass)
            x = hwb * (1 - 0.28f * float(k) / kGlass);
        else if (k <= kGlass + kRoofEdge)
            x = hwb * (0.72f - 0.22f * float(k - kGlass) / kRoofEdge);
        else
            x = hwb * 0.5f * (1 - float(k - kGlass - kRoofEdge) / kRoof);
        const float u = x / hwb;
        // A parabola across the width: the full height in the middle, down to the waist at the
        // edge where u is 1.
        deck[k] = {x, yt - h * u * u};
    }
    {
        // The cargo box gets nearly upright sides, a tighter roof edge and a flatter roof than the
        // cab in front of it.
        const bool box = s.cargo == Cargo::Box && z < cargoFront() + 0.01f;
        const float xr = hwb - (box ? 0.02f : s.tumblehome);
        // The radius shrinks with a low or narrow cabin: at h = 0.1 it is at most 0.035. The floor
        // of 0.01 keeps it positive where there is no height left.
        const float rr = std::min({box ? 0.08f : 0.12f, 0.35f * std::max(h, 0.01f), 0.3f * xr});
        const float crown = box ? 0.01f : 0.025f;
        const float edgeY = yt - crown;
        for (int k = 0; k <= kGlass; ++k) {
            const float t = float(k) / kGlass;
            cabin[k] = {hwb + (xr - hwb) * t + 0.012f * std::sin(kPi * t),
                        yw + (edgeY - rr - yw) * t};
        }
        // Centre of the roof edge's quarter circle, which starts where the glass ends and finishes
        // where the roof's curve begins.
        const Vector2 c{xr - rr, edgeY - rr};
        for (int k = 0; k <= kRoofEdge; ++k) {
            const float a = 0.5f * kPi * float(k) / kRoofEdge;
            cabin[kGlass + k] = c + rr * Vector2(std::cos(a), std::sin(a));
        }
        const float xf = xr - rr;
        for (int k = 0; k <= kRoof; ++k) {
            const float x = xf * (1 - float(k) / kRoof);
            cabin[kGlass + kRoofEdge + k] = {x, yt - crown * (x / xf) * (x / xf)};
        }
    }
    const float bedWeight = Bed(z);
    if (bedWeight > 0) {
        const float floor = s.cargoHeight;
        const float railIn = hwb - kRailWidth;
        // The glass points lie flat across the rail's top, the roof edge points go down the inner
        // wall, and the roof points cover the floor.
        for (int k = 0; k <= kGlass; ++k)
            bed[k] = {hwb + (railIn - hwb) * float(k) / kGlass, yw};
        for (int k = 0; k <= kRoofEdge; ++k) {
            const float t = float(k) / kRoofEdge;
            bed[kGlass + k] = {railIn - 0.015f * t, yw + (floor - yw) * t};
        }
        for (int k = 0; k <= kRoof; ++k)
            bed[kGlass + kRoofEdge + k] = {(railIn - 0.015f) * (1 - float(k) / kRoof), floor};
    }
    // Up to 0.05 above the waist the section is purely bonnet or boot lid, from 0.28 purely cabin;
    // at 0.165 it is half of each. This carries the shape smoothly up the windscreen.
    const float cabinWeight = Smoothstep(0.05f, 0.28f, h);
    for (int k = 0; k <= kUpper; ++k) {
        Vector2 q = Mix(deck[k], cabin[k], cabinWeight);
        // Applied last, so at full weight the bed replaces whatever the other two gave.
        if (bedWeight > 0) q = Mix(q, bed[k], bedWeight);
        p[kGlassStart + k] = q;
    }
    // Exactly on the middle line, where Section joins the two halves.
    p[kHalfPoints - 1].x = 0;

    // Rounded ends: the section draws in towards its middle.
    if (const float d = EndInset(z); d > 0) {
        const float hi = std::max(yt, yw);
        const float mid = 0.5f * (yb + hi), half = 0.5f * (hi - yb);
        // The side moves in by the whole inset and the top and bottom by 0.65 of it. With d = 0.16
        // and a half-width of 0.8, x is scaled by 0.8.
        const float kx = 1 - d / hw, ky = 1 - 0.65f * d / half;
        for (Vector2& q : p)
            q = {q.x * kx, mid + (q.y - mid) * ky};
    }
    return p;
}

// The two middle points belong to both halves and are written once: of 92 points, 0 to 46 are the
// right half, then 47 mirrors 45 and 91 mirrors 1. The caller's ring must hold kRing points.
void BodyProfile::Section(int station, Vector2* ring) const {
    const auto half = HalfSection(station);
    for (int k = 0; k < kHalfPoints; ++k)
        ring[k] = half[k];
    for (int k = kHalfPoints; k < kRing; ++k) {
        const Vector2& q = half[kRing - k];
        ring[k] = {-q.x, q.y};
    }
}

float BodyProfile::HalfWidthAt(int station, float y) const {
    const auto half = HalfSection(station);
    // Keeps the outermost crossing, so hollows further in, such as an open bed below its rails,
    // count as part of the width.
    float best = 0;
    for (int k = 0; k + 1 < kHalfPoints; ++k) {
        const Vector2 a = half[k], b = half[k + 1];
        if ((y < std::min(a.y, b.y)) || (y > std::max(a.y, b.y))) continue;
        // A level segment gives only its first point, which is enough: its second point is the
        // start of the next segment, and the last segment ends at x = 0.
        const float t = b.y != a.y ? (y - a.y) / (b.y - a.y) : 0.0f;
        best = std::max(best, a.x + (b.x - a.x) * t);
    }
    return best;
}

bool BodyProfile::SectionHolds(int station, float x, float y) const {
    return std::abs(x) <= HalfWidthAt(station, y);
}

float BodyProfile::FrontSurface(float x, float y) const {
    // Walks back from the nose and rebuilds a section at each step, so the answer is a station's
    // z, not a point between two. Because the ends are rounded, a point far out to the side is
    // found further back than one near the middle.
    for (int i = static_cast<int>(stations_.size()) - 1; i >= 0; --i)
        if (SectionHolds(i, x, y)) return stations_[i];
    return rear();
}

float BodyProfile::RearSurface(float x, float y) const {
    for (int i = 0; i < static_cast<int>(stations_.size()); ++i)
        if (SectionHolds(i, x, y)) return stations_[i];
    // When no section holds the point the result is the opposite end of the body, just as
    // FrontSurface falls back to rear().
    return front();
}

}  // namespace content
