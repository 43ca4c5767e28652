#pragma once
// The shape of a car body worked out from its numbers: the side view (roof, waist and
// underside heights along the length), the plan view (half-widths), where the wheels, glass
// and bonnet are, and a cross-section of the body at every station along its length.
//
// A cross-section is a closed ring of points in the (x, y) plane, the same number at every
// station and in the same order, so that the stations join into one closed shell: from the
// middle of the underside along the right half of the underside (rising into the wheel
// arches), round the sill, up the right side to the waist, up the glass (or across the outer
// bonnet), round the roof edge, across the roof to its middle; then the left half back down.
#include <array>
#include <vector>

#include "content/cars/CarDesign.h"
#include "platform/math/Vector.h"

namespace content {

class BodyProfile {
public:
    // Points of each run of the right half of a section; the half has kHalfPoints points
    // from the middle of the underside (0) to the middle of the roof (kHalfPoints - 1).
    static constexpr int kUnderside = 8;  // underside and wheel-arch wells
    static constexpr int kSill = 5;       // round the sill
    static constexpr int kSide = 10;      // the side up to the waist
    static constexpr int kGlass = 10;     // side glass (or the outer bonnet)
    static constexpr int kRoofEdge = 5;   // round the roof edge
    static constexpr int kRoof = 8;       // the roof (or the middle of the bonnet)
    static constexpr int kHalfPoints = 1 + kUnderside + kSill + kSide + kGlass + kRoofEdge + kRoof;
    static constexpr int kRing = 2 * (kHalfPoints - 1);
    // First point of each run in the right half.
    static constexpr int kSillStart = kUnderside;
    static constexpr int kSideStart = kSillStart + kSill;
    static constexpr int kGlassStart = kSideStart + kSide;
    static constexpr int kRoofEdgeStart = kGlassStart + kGlass;
    static constexpr int kRoofStart = kRoofEdgeStart + kRoofEdge;

    // Throws std::invalid_argument when the numbers do not make a car (wheels that do not fit
    // under the body, a cabin longer than the car, ...).
    explicit BodyProfile(const CarDesign& design);

    const CarDesign& design() const { return design_; }
    float front() const { return 0.5f * design_.length; }
    float rear() const { return -0.5f * design_.length; }
    float endRadius() const { return endRadius_; }

    // Axle positions along the length, front first; the arch radius over their wheels.
    const std::vector<float>& axles() const { return axles_; }
    float archRadius() const { return archRadius_; }
    // The wheel centres' half track (distance from the middle to each wheel's centre plane).
    float halfTrack() const { return halfTrack_; }

    // Key positions along the length (z).
    float windscreenBase() const { return windscreenBase_; }
    float windscreenTop() const { return windscreenTop_; }
    float rearWindowTop() const { return rearWindowTop_; }
    float rearWindowBase() const { return rearWindowBase_; }
    bool hasRearWindow() const { return design_.cargo != Cargo::Box; }
    float cargoFront() const { return rear() + design_.cargoLength; }

    // Stretches of the length (from < to) where the side glass and the bonnet's sticker lie.
    struct Span {
        float from, to;
        bool Holds(float z) const { return z > from && z < to; }
    };
    Span sideGlass() const { return {sideGlassRear_, windscreenBase_}; }
    Span bonnet() const { return {windscreenBase_ + 0.06f, front() - endRadius_ - 0.04f}; }
    // The windscreen and the rear window: where the roof line runs between these heights
    // within this stretch, however steep it is.
    struct Window {
        Span along;
        float low, high;
        bool Holds(float z, float y) const { return along.Holds(z) && y > low && y < high; }
    };
    Window windscreen() const;
    Window rearWindow() const;
    // The pillars between side windows.
    const std::vector<float>& pillars() const { return pillars_; }
    static constexpr float kPillarHalfWidth = 0.045f;

    // The side view at z: roof line, waist line (the shoulder), underside, wheel-arch height
    // at the sides (the underside where there is no arch), and the half-widths.
    float Top(float z) const { return Sample(top_, z); }
    float Waist(float z) const { return Sample(waist_, z); }
    float Bottom(float z) const { return Sample(bottom_, z); }
    float Arch(float z) const { return Sample(arch_, z); }
    float HalfWidth(float z) const { return Sample(halfWidth_, z); }
    float WaistHalfWidth(float z) const { return HalfWidth(z) - shoulderInset_; }
    // How far the section is drawn in at the rounded ends of the body (0 elsewhere).
    float EndInset(float z) const;
    // 0..1: the open bed of a pickup.
    float Bed(float z) const { return Sample(bed_, z); }

    // Stations along the length, rear to front, denser where the shape changes, with the
    // ends of the side glass, the pillars and the bonnet's sticker on stations.
    const std::vector<float>& stations() const { return stations_; }
    // The right half of the section at station i (kHalfPoints points).
    std::array<engine::Vector2, kHalfPoints> HalfSection(int station) const;
    // The whole ring (kRing points) at station i, right half then left half.
    void Section(int station, engine::Vector2* ring) const;

    // The first station from the front (or the rear) whose section holds (x, y): where the
    // body's surface is for a part mounted on its end.
    float FrontSurface(float x, float y) const;
    float RearSurface(float x, float y) const;
    // The half-width of the section at station i at height y (0 when y misses it).
    float HalfWidthAt(int station, float y) const;

private:
    float Sample(const std::vector<float>& values, float z) const;
    void MakeSideView();
    void MakeStations();
    bool SectionHolds(int station, float x, float y) const;

    CarDesign design_;
    float endRadius_ = 0.16f;
    float shoulderInset_ = 0.03f;
    float archRadius_ = 0;
    float halfTrack_ = 0;
    float archInner_ = 0;  // x of the inner wall of the wheel wells
    std::vector<float> axles_;
    float windscreenBase_ = 0, windscreenTop_ = 0, rearWindowTop_ = 0, rearWindowBase_ = 0;
    float sideGlassRear_ = 0;
    std::vector<float> pillars_;

    // The side view sampled finely along the length.
    float sampleStep_ = 0;
    std::vector<float> top_, waist_, bottom_, arch_, halfWidth_, bed_;
    std::vector<float> stations_;
};

}  // namespace content
