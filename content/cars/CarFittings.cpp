#include "content/cars/CarFittings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/cars/MeshBuilder.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265f;

bool Boxy(const CarDesign& s) {
    return s.width > 2.2f;
}

// Height and half-height of a bumper at one end.
Vector2 BumperBand(const BodyProfile& p, bool front) {
    const float z = front ? p.front() : p.rear();
    // The band's middle is 0.33 of the way up the end and is returned in x, the half-height in y.
    // With low 0.2 and high 0.8, a car's bumper is centred at 0.398 and spans 0.308 to 0.488.
    const float low = p.Bottom(z), high = std::max(p.Top(z), p.Waist(z));
    const float half = Boxy(p.design()) ? 0.13f : 0.09f;
    return {low + 0.33f * (high - low), half};
}

// A bumper hugging one end of the body at height y: a rounded bar swept round the end's plan
// outline, from one side round the nose (or tail) to the other, with closed ends.
void AddBumper(MeshBuilder& m, int sub, const BodyProfile& p, bool front) {
    const CarDesign& s = p.design();
    const Vector2 band = BumperBand(p, front);
    const float y = band.x;
    const auto& st = p.stations();
    const int n = static_cast<int>(st.size());
    // How far the bar reaches back along the sides: at most 0.5 m, and ending 6 cm short of the
    // wheel arch. An overhang of 0.9 with an arch radius of 0.38 gives 0.46.
    const float wrap =
        std::min(0.5f, (front ? s.frontOverhang : s.rearOverhang) - p.archRadius() - 0.06f);
    // The right side's outline in the end's own frame (z' grows towards the tip).
    std::vector<Vector2> side;  // (half-width, z')
    // Walks from the tip inwards and stops at the first station beyond the wrap, which relies on
    // the stations being sorted rear to front.
    for (int k = 0; k < n; ++k) {
        const int i = front ? n - 1 - k : k;
        const float zl = front ? st[i] : -st[i];
        if (zl < 0.5f * s.length - wrap) break;
        const float hw = p.HalfWidthAt(i, y);
        if (hw > 0.05f) side.push_back({hw, zl});
    }
    std::reverse(side.begin(), side.end());  // wrap start to tip
    // With fewer than three outline points this end gets no bumper at all.
    if (side.size() < 3) return;
    std::vector<Vector2> path;  // (x, z')
    for (const Vector2& q : side)
        path.push_back({-q.x, q.y});
    const Vector2 tip = side.back();
    for (int k = 1; k < 6; ++k)
        path.push_back({-tip.x + 2 * tip.x * float(k) / 6, tip.y});
    for (auto it = side.rbegin(); it != side.rend(); ++it)
        path.push_back({it->x, it->y});

    constexpr int kRing = 16;
    const float inset = 0.012f, depth = 0.036f;  // the bar's middle and half-depth off the body
    // The rear end is turned half round the vertical axis, not mirrored: negating both x and z
    // keeps the triangles' winding, so the same faces serve both ends.
    auto place = [&](const Vector2& q, const Vector3& offset) {
        const Vector3 local{q.x + offset.x, y + offset.y, q.y + offset.z};
        return front ? local : Vector3(-local.x, local.y, -local.z);
    };
    const int first = m.vertexCount();
    const int rows = static_cast<int>(path.size());
    // Raising cosine and sine to 0.35 pushes them towards 1, which squares the circle into a bar
    // with rounded corners: 0.707 becomes about 0.886. The sign is put back separately, since pow
    // of a negative base with this exponent is not a number.
    auto shaped = [](float v) { return std::copysign(std::pow(std::abs(v), 0.35f), v); };
    std::vector<Vector3> middles;
    for (int r = 0; r < rows; ++r) {
        const Vector2 t2 =
            glm::normalize(path[std::min(r + 1, rows - 1)] - path[std::max(r - 1, 0)]);
        const Vector3 t{t2.x, 0, t2.y};
        // Points outwards only because the path runs from the left side over the tip to the right:
        // heading for the tip on the left gives -x.
        const Vector3 out = glm::cross(t, Vector3(0, 1, 0));  // the side away from the body
        middles.push_back(place(path[r], out * inset));
        for (int k = 0; k < kRing; ++k) {
            const float psi = -2 * kPi * float(k) / kRing;  // clockwise seen along the bar
            // At its middle height the section reaches from 0.024 m inside the body's outline to
            // 0.048 m outside it, so the bar overlaps the body.
            const Vector3 offset = out * (inset + depth * shaped(std::cos(psi))) +
                                   Vector3(0, band.y * shaped(std::sin(psi)), 0);
            m.AddVertex(place(path[r], offset), {float(r) / rows, float(k) / kRing});
        }
    }
    m.AddGrid(sub, first, rows, kRing, true);
    const int startCap = m.AddVertex(middles.front());
    const int endCap = m.AddVertex(middles.back());
    const int last = first + (rows - 1) * kRing;
    for (int k = 0; k < kRing; ++k) {
        m.AddTriangle(sub, startCap, first + (k + 1) % kRing, first + k);
        m.AddTriangle(sub, endCap, last + k, last + (k + 1) % kRing);
    }
}

}  // namespace

Details AddDetails(MeshBuilder& m, int first, const BodyProfile& p) {
    const CarDesign& s = p.design();
    const bool boxy = Boxy(s);
    AddBumper(m, first + Details::kBumpers, p, true);
    AddBumper(m, first + Details::kBumpers, p, false);

    Details d;
    const Vector2 frontBand = BumperBand(p, true), rearBand = BumperBand(p, false);
    const float bumperFace = 0.012f + 0.036f;
    d.plateFront = {0, frontBand.x, p.front() + bumperFace + 0.004f};
    d.plateBack = {0, rearBand.x, p.rear() - bumperFace - 0.004f};

    // Lamps sit on the ends above the bumpers, as far out as the rounded corners allow.
    const float lampY = frontBand.x + frontBand.y + (boxy ? 0.16f : 0.07f);
    const float lampX = (boxy ? 0.74f : 0.62f) * p.HalfWidth(p.front() - 0.3f);
    const Vector3 lamp = boxy ? Vector3(0.16f, 0.08f, 0.04f) : Vector3(0.14f, 0.05f, 0.05f);
    for (float side : {-1.0f, 1.0f}) {
        const float z = p.FrontSurface(lampX, lampY);
        m.AddRoundedBox(first + Details::kHeadlamps, {side * lampX, lampY, z - 0.6f * lamp.z}, lamp,
                        0.03f, 4);
    }
    const float grilleY = frontBand.x + frontBand.y + 0.05f;
    m.AddRoundedBox(first + Details::kGrille, {0, grilleY, p.FrontSurface(0, grilleY) - 0.02f},
                    {0.6f * lampX - 0.05f, boxy ? 0.1f : 0.045f, 0.04f}, 0.02f, 4);

    const float tailY = rearBand.x + rearBand.y + (boxy ? 0.25f : 0.09f);
    const float tailX = 0.7f * p.HalfWidth(p.rear() + 0.3f);
    const Vector3 tail = boxy ? Vector3(0.1f, 0.14f, 0.04f) : Vector3(0.13f, 0.055f, 0.05f);
    for (float side : {-1.0f, 1.0f}) {
        const float z = p.RearSurface(tailX, tailY);
        m.AddRoundedBox(first + Details::kTailLamps, {side * tailX, tailY, z + 0.6f * tail.z}, tail,
                        0.025f, 4);
    }
    return d;
}

std::shared_ptr<engine::Mesh> MakeMirrors(const BodyProfile& p, const std::string& name) {
    MeshBuilder m(2);
    const float z = p.windscreenBase() - (Boxy(p.design()) ? 0.25f : 0.12f);
    const float y = p.Waist(z) + 0.08f;
    const float x = p.WaistHalfWidth(z);
    const Vector3 housing =
        Boxy(p.design()) ? Vector3(0.05f, 0.16f, 0.06f) : Vector3(0.06f, 0.045f, 0.07f);
    for (float side : {-1.0f, 1.0f}) {
        const float out = x + 0.04f + housing.x;
        // The stub overlaps both the body's side and the housing, whose inner face is 0.04 m out
        // from the waist.
        m.AddRoundedBox(0, {side * (x + 0.02f), y - 0.03f, z}, {0.035f, 0.015f, 0.025f}, 0.01f, 2);
        m.AddRoundedBox(0, {side * out, y, z}, housing, 0.025f, 4);
        m.AddRoundedBox(1, {side * out, y, z - housing.z - 0.004f},
                        {housing.x - 0.012f, housing.y - 0.012f, 0.006f}, 0.004f, 2);
    }
    return std::move(m).Build(name + " mirrors");
}

Interior MakeInterior(const BodyProfile& p, const std::string& name) {
    const CarDesign& s = p.design();
    MeshBuilder m(2);
    const float front = p.windscreenTop() - 0.35f;  // the front seats' cushions
    const float seatY = p.Waist(front) - 0.42f;
    const float inside = p.WaistHalfWidth(front) - 0.1f;
    // Keeps a front seat, 0.23 in half-width, at least 2 cm from the inner side: with inside at
    // 0.55 the seats are centred at 0.30 and end at 0.53.
    const float across = std::min(0.37f, inside - 0.25f);
    auto seat = [&](float x, float z, float halfWidth) {
        m.AddRoundedBox(Interior::kUpholstery, {x, seatY - 0.06f, z}, {halfWidth, 0.06f, 0.24f},
                        0.04f, 3);
        m.AddRoundedBox(Interior::kUpholstery, {x, seatY + 0.26f, z - 0.25f},
                        {halfWidth, 0.3f, 0.06f}, 0.04f, 3, engine::AngleAxis(-12, {1, 0, 0}));
    };
    auto headrest = [&](float x, float z) {
        m.AddRoundedBox(Interior::kUpholstery, {x, seatY + 0.66f, z - 0.33f}, {0.12f, 0.08f, 0.05f},
                        0.03f, 3);
    };
    for (float side : {-1.0f, 1.0f}) {
        seat(side * across, front, 0.23f);
        headrest(side * across, front);
    }
    const float lastRow = p.rearWindowBase() + 0.35f;
    // Vehicles with cargo get front seats only, since both branches ask for Cargo::None. With
    // front at 3.0 and lastRow at 0, a bus has rows at 2.1, 1.25 and 0.4.
    if (s.width > 2.2f && s.cargo == Cargo::None) {
        // A bus: pairs of seats down both sides.
        for (float z = front - 0.9f; z > lastRow; z -= 0.85f)
            for (float side : {-1.0f, 1.0f})
                seat(side * (inside - 0.42f), z, 0.4f);
    } else if (front - 0.85f > lastRow && s.cargo == Cargo::None) {
        seat(0, front - 0.85f, across + 0.2f);
    }
    // Dashboard under the windscreen, and the steering wheel before the left seat.
    const float dashZ = p.windscreenBase() - 0.12f;
    m.AddRoundedBox(Interior::kTrim, {0, p.Waist(dashZ) - 0.1f, dashZ},
                    {p.WaistHalfWidth(dashZ) - 0.08f, 0.12f, 0.2f}, 0.05f, 3);
    const float wheelZ = std::min(front + 0.5f, dashZ - 0.2f);
    m.AddTorus(Interior::kTrim, {-across, p.Waist(wheelZ) + 0.02f, wheelZ}, {0, 0.45f, -1}, 0.17f,
               0.022f, 32, 8);

    Interior interior;
    // The anchor stays at least 0.12 m below the roof. It is subtracted from every vertex below,
    // so parts have to be added before that loop, and the mesh belongs at the anchor when placed
    // in the car.
    interior.anchor = {0, std::min(p.Waist(front) + 0.45f, s.height - 0.12f), front - 0.55f};
    // Into the anchor's space.
    for (int i = 0; i < m.vertexCount(); ++i)
        m.position(i) -= interior.anchor;
    interior.mesh = std::move(m).Build(name + " interior");
    return interior;
}

std::shared_ptr<engine::Mesh> MakeExtra(const BodyProfile& p, const std::string& name) {
    const CarDesign& s = p.design();
    MeshBuilder m(1);
    switch (s.extra) {
        case Extra::RoofSign: {
            const float z = 0.5f * (p.windscreenTop() + p.rearWindowTop());
            m.AddRoundedBox(0, {0, p.Top(z) + 0.07f, z}, {0.3f, 0.08f, 0.11f}, 0.04f, 4);
            break;
        }
        case Extra::RearWing: {
            const float z = p.rear() + 0.2f;
            const float top = p.Top(z);
            for (float side : {-1.0f, 1.0f})
                m.AddRoundedBox(0, {side * 0.45f, top + 0.08f, z}, {0.02f, 0.09f, 0.05f}, 0.01f, 2);
            m.AddRoundedBox(0, {0, top + 0.17f, z - 0.02f}, {p.HalfWidth(z) - 0.1f, 0.018f, 0.14f},
                            0.015f, 4, engine::AngleAxis(-6, {1, 0, 0}));
            break;
        }
        // Extra::SpareWheel ends here as well: it gets a position from SpareWheelPlace but no
        // mesh.
        default:
            return nullptr;
    }
    return std::move(m).Build(name + " extra");
}

Vector3 SpareWheelPlace(const BodyProfile& p) {
    const CarDesign& s = p.design();
    // The hub takes the higher of two heights: one that puts the tyre's foot level with the
    // bumper's middle, and one 0.1 m under the waist. Radius 0.35, bumper at 0.5 and waist at 1.0
    // give 0.85 and 0.9, so 0.9.
    const float y = std::max(s.wheelRadius + BumperBand(p, false).x, p.Waist(p.rear()) - 0.1f);
    return {0, y, p.RearSurface(0, y) - 0.5f * s.wheelWidth - 0.01f};
}

RoofKitPlace MakeRoofKitPlace(const BodyProfile& p, float kitWidth) {
    const CarDesign& s = p.design();
    const float z = 0.5f * (p.windscreenTop() + p.rearWindowTop());
    // The roof is flat between its rounded edges, which start a roof-edge radius in from
    // the top of the side glass; the bar keeps a margin from them.
    constexpr float kEdgeRadius = 0.12f, kMargin = 0.85f;
    const float flat = 2 * (p.WaistHalfWidth(z) - s.tumblehome - kEdgeRadius);
    RoofKitPlace place;
    // The kit is shrunk to fit but never enlarged, and kitWidth must be above zero. With a flat
    // width of 1.16, a 1.2 m kit gets 0.85 * 1.16 / 1.2, about 0.82.
    place.scale = std::min(1.0f, kMargin * flat / kitWidth);
    // A little into the roof, which crowns towards its middle.
    place.position = {0, p.Top(z) - 0.004f, z};
    return place;
}

}  // namespace content
