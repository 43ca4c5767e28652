#include "content/cars/BodyShell.h"

#include <algorithm>
#include <cmath>

#include "content/cars/MeshBuilder.h"

namespace content {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kStickerLift = 0.004f;  // the sticker sheet above the bonnet

enum class Part { Paint, SecondPaint, Glass, Trim, FlagWindow };

// What the quad between stations i and i + 1 and ring points j and j + 1 is made of.
struct Classifier {
    const BodyProfile& profile;
    const std::vector<float>& upper;  // roof above waist at each station
    bool flag;

    // Tests run in order of priority, with second paint last, so a window that lies below
    // secondPaintHeight stays glass. A quad that no test claims gets the main paint.
    Part operator()(int i, int j, float meanY) const {
        const CarDesign& s = profile.design();
        const auto& st = profile.stations();
        const float z = 0.5f * (st[i] + st[i + 1]);
        const float h = 0.5f * (upper[i] + upper[i + 1]);
        // Folds the ring's second half onto the first, so one set of limits serves both sides of
        // the car: quad kRing - 1 counts as quad 0, kRing - 2 as quad 1.
        const int q = j < BodyProfile::kHalfPoints - 1 ? j : BodyProfile::kRing - 1 - j;
        if (q < BodyProfile::kUnderside) return Part::Trim;
        if (q >= BodyProfile::kGlassStart && q < BodyProfile::kRoofEdgeStart) {
            const int row = q - BodyProfile::kGlassStart;
            // Row 0 stays painted as a border under the glass, and no side window is cut where the
            // roof is 0.25 m or less above the waist.
            if (row >= 1 && row <= BodyProfile::kGlass - 2 && h > 0.25f &&
                profile.sideGlass().Holds(z)) {
                for (float p : profile.pillars())
                    if (std::abs(z - p) < BodyProfile::kPillarHalfWidth) return Part::Trim;
                return Part::Glass;
            }
        }
        if (q >= BodyProfile::kRoofStart) {
            // The windscreen is tested first, so only quads of the rear window alone can become
            // the flag's pane.
            if (profile.windscreen().Holds(z, meanY)) return Part::Glass;
            if (profile.hasRearWindow() && profile.rearWindow().Holds(z, meanY))
                return flag ? Part::FlagWindow : Part::Glass;
        }
        switch (s.secondPaint) {
            case SecondPaint::None:
                break;
            case SecondPaint::Doors:
                if (q >= BodyProfile::kSideStart + 2 && q < BodyProfile::kGlassStart &&
                    profile.sideGlass().Holds(z))
                    return Part::SecondPaint;
                break;
            case SecondPaint::Roof:
                if (q >= BodyProfile::kRoofEdgeStart && h > 0.3f && z > profile.rearWindowTop() &&
                    z < profile.windscreenTop())
                    return Part::SecondPaint;
                break;
            case SecondPaint::LowerBody:
                if (meanY < s.secondPaintHeight) return Part::SecondPaint;
                break;
            case SecondPaint::CargoBox:
                if (z < profile.cargoFront()) return Part::SecondPaint;
                break;
        }
        return Part::Paint;
    }
};

// The station nearest z.
int StationAt(const std::vector<float>& stations, float z) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(stations.size()); ++i)
        if (std::abs(stations[i] - z) < std::abs(stations[best] - z)) best = i;
    return best;
}

// The cabin's lining: the body's own sections from the dashboard's face (at the windscreen's
// foot) back to the rear seats' back (the rear window's foot), drawn in a little and facing
// inwards, with the glass left open and both ends closed. The shell faces outwards only, so
// without it a look from the seats would see through the roof, the pillars and the floor.
void AddLining(MeshBuilder& b, int sub, const BodyProfile& profile, const Classifier& classify) {
    constexpr float kInset = 0.01f;
    constexpr int R = BodyProfile::kRing;
    const auto& st = profile.stations();
    const int front = StationAt(st, profile.windscreenBase());
    const int rear = StationAt(st, profile.rearWindowBase());
    if (front <= rear) return;
    // The glass is left open; round it the lining meets the shell, so that no gap between
    // the two shows past the window's edge.
    auto isGlass = [&](int i, int j) {
        const int a = i * R + j, c = i * R + (j + 1) % R, d = (i + 1) * R + (j + 1) % R,
                  e = (i + 1) * R + j;
        const float meanY =
            0.25f * (b.position(a).y + b.position(c).y + b.position(d).y + b.position(e).y);
        const Part part = classify(i, j, meanY);
        return part == Part::Glass || part == Part::FlagWindow;
    };
    std::vector<bool> open(size_t(front - rear) * R), edge(size_t(front - rear + 1) * R, false);
    for (int i = rear; i < front; ++i)
        for (int j = 0; j < R; ++j)
            if ((open[size_t(i - rear) * R + j] = isGlass(i, j)))
                for (int di : {0, 1})
                    for (int dj : {0, 1})
                        edge[size_t(i - rear + di) * R + (j + dj) % R] = true;
    Vector2 ring[R];
    const int first = b.vertexCount();
    for (int i = rear; i <= front; ++i) {
        profile.Section(i, ring);
        const float v = (st[i] - profile.rear()) / profile.design().length;
        for (int j = 0; j < R; ++j) {
            // The ring runs anticlockwise seen from the front: outwards is to the right.
            const Vector2 along = ring[(j + 1) % R] - ring[(j + R - 1) % R];
            const float length = glm::length(along);
            const Vector2 out = length > 1e-6f ? Vector2(along.y, -along.x) / length : Vector2(0);
            const Vector2 q = ring[j] - out * (edge[size_t(i - rear) * R + j] ? 0 : kInset);
            b.AddVertex({q.x, q.y, st[i]}, {float(j) / R, v});
        }
    }
    auto at = [&](int i, int j) { return first + (i - rear) * R + (j % R); };
    for (int i = rear; i < front; ++i)
        for (int j = 0; j < R; ++j) {
            if (open[size_t(i - rear) * R + j]) continue;
            b.AddQuad(sub, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    // The ends, facing into the cabin.
    for (const int i : {rear, front}) {
        Vector3 mid{0, 0, 0};
        for (int j = 0; j < R; ++j)
            mid += b.position(at(i, j));
        const int centre = b.AddVertex(mid / float(R), {0.5f, 0.5f});
        for (int j = 0; j < R; ++j) {
            if (i == front)
                b.AddTriangle(sub, centre, at(i, j + 1), at(i, j));
            else
                b.AddTriangle(sub, centre, at(i, j), at(i, j + 1));
        }
    }
}

}  // namespace

BodyShell MakeBodyShell(const BodyProfile& profile, bool withSticker, bool withFlag,
                        const std::string& name) {
    const CarDesign& s = profile.design();
    const auto& st = profile.stations();
    const int S = static_cast<int>(st.size());
    constexpr int R = BodyProfile::kRing;

    BodyShell shell;
    if (s.secondPaint != SecondPaint::None) shell.secondPaint = shell.subMeshCount++;
    if (withSticker) shell.sticker = shell.subMeshCount++;
    shell.details = shell.subMeshCount;
    shell.subMeshCount += Details::kSubMeshes;
    shell.lining = shell.subMeshCount++;
    MeshBuilder b(shell.subMeshCount);
    b.Reserve(S * R + 2, (S - 1) * R * 2 + 2 * R);

    // The stations' rings, rear to front.
    std::vector<float> upper(S);
    Vector2 ring[R];
    for (int i = 0; i < S; ++i) {
        profile.Section(i, ring);
        upper[i] = profile.Top(st[i]) - profile.Waist(st[i]);
        const float v = (st[i] - profile.rear()) / s.length;
        for (int j = 0; j < R; ++j)
            b.AddVertex({ring[j].x, ring[j].y, st[i]}, {float(j) / R, v});
    }
    auto at = [&](int i, int j) { return i * R + (j % R); };

    // The sides, facing out; the rear window's quads are kept for its pane.
    const Classifier classify{profile, upper, withFlag};
    auto slotOf = [&](Part part) {
        switch (part) {
            case Part::Glass:
                return BodyShell::kGlass;
            case Part::Trim:
                return BodyShell::kTrim;
            case Part::SecondPaint:
                return shell.secondPaint;
            default:
                return BodyShell::kPaint;
        }
    };
    std::vector<std::array<int, 4>> pane;
    for (int i = 0; i + 1 < S; ++i)
        for (int j = 0; j < R; ++j) {
            const int a = at(i, j), c = at(i, j + 1), d = at(i + 1, j + 1), e = at(i + 1, j);
            const float meanY =
                0.25f * (b.position(a).y + b.position(c).y + b.position(d).y + b.position(e).y);
            const Part part = classify(i, j, meanY);
            if (part == Part::FlagWindow) {
                pane.push_back({a, c, d, e});
                continue;
            }
            b.AddQuad(slotOf(part), a, c, d, e);
        }

    // The flat ends: rings drawn in towards the middle, then a fan round it, so that a hit on
    // an end finds vertices to dent wherever it lands.
    auto cap = [&](int i, bool front) {
        constexpr int kRings = 6;
        Vector3 mid{0, 0, 0};
        for (int j = 0; j < R; ++j)
            mid += b.position(at(i, j));
        mid /= float(R);
        auto partOf = [&](float meanY) {
            if (s.secondPaint == SecondPaint::LowerBody && meanY < s.secondPaintHeight)
                return Part::SecondPaint;
            if (s.secondPaint == SecondPaint::CargoBox && !front) return Part::SecondPaint;
            return Part::Paint;
        };
        std::vector<int> outer(R), inner(R);
        for (int j = 0; j < R; ++j)
            outer[j] = at(i, j);
        for (int k = 1; k < kRings; ++k) {
            const float keep = 1 - float(k) / kRings;
            for (int j = 0; j < R; ++j)
                inner[j] =
                    b.AddVertex(mid + (b.position(outer[j]) - mid) * keep,
                                {0.5f + 0.5f * keep * (float(j) / R - 0.5f), front ? 1.0f : 0.0f});
            for (int j = 0; j < R; ++j) {
                const int o0 = outer[j], o1 = outer[(j + 1) % R];
                const int n0 = inner[j], n1 = inner[(j + 1) % R];
                const float meanY = 0.25f * (b.position(o0).y + b.position(o1).y +
                                             b.position(n0).y + b.position(n1).y);
                if (front)
                    b.AddQuad(slotOf(partOf(meanY)), n0, o0, o1, n1);
                else
                    b.AddQuad(slotOf(partOf(meanY)), n0, n1, o1, o0);
            }
            outer.swap(inner);
        }
        const int centre = b.AddVertex(mid, {0.5f, front ? 1.0f : 0.0f});
        for (int j = 0; j < R; ++j) {
            const int p = outer[j], q = outer[(j + 1) % R];
            const float meanY = (mid.y + b.position(p).y + b.position(q).y) / 3;
            if (front)
                b.AddTriangle(slotOf(partOf(meanY)), centre, p, q);
            else
                b.AddTriangle(slotOf(partOf(meanY)), centre, q, p);
        }
    };
    cap(S - 1, true);
    cap(0, false);
    AddLining(b, shell.lining, profile, classify);
    shell.detailPlaces = AddDetails(b, shell.details, profile);

    // The sticker sheet: a copy of the bonnet's middle, lifted a little, mapped 0..1 across
    // and along the bonnet.
    if (withSticker) {
        const auto span = profile.bonnet();
        std::vector<int> copy(size_t(S) * R, -1);
        float reach = 0;
        std::vector<std::array<int, 4>> quads;
        for (int i = 0; i + 1 < S; ++i) {
            const float z = 0.5f * (st[i] + st[i + 1]);
            if (!span.Holds(z)) continue;
            for (int j = 0; j < R; ++j) {
                const int q = j < BodyProfile::kHalfPoints - 1 ? j : R - 1 - j;
                if (q < BodyProfile::kGlassStart + 2) continue;
                quads.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
                for (int v : quads.back())
                    reach = std::max(reach, std::abs(b.position(v).x));
            }
        }
        for (const auto& quad : quads) {
            int made[4];
            for (int k = 0; k < 4; ++k) {
                int& m = copy[quad[k]];
                if (m < 0) {
                    const Vector3 p = b.position(quad[k]);
                    m = b.AddVertex(
                        p + Vector3(0, kStickerLift, 0),
                        {0.5f + 0.5f * p.x / reach, (p.z - span.from) / (span.to - span.from)});
                }
                made[k] = m;
            }
            b.AddQuad(shell.sticker, made[0], made[1], made[2], made[3]);
        }
    }

    // The rear window's pane: the same corners, mapped 0..1 across and from its foot up.
    if (withFlag && !pane.empty()) {
        MeshBuilder w(1);
        std::vector<int> copy(size_t(S) * R, -1);
        int lowest = S, highest = 0;
        float reach = 0;
        for (const auto& quad : pane)
            for (int v : quad) {
                lowest = std::min(lowest, v / R);
                highest = std::max(highest, v / R);
                reach = std::max(reach, std::abs(b.position(v).x));
            }
        for (const auto& quad : pane) {
            int made[4];
            for (int k = 0; k < 4; ++k) {
                int& m = copy[quad[k]];
                if (m < 0) {
                    const Vector3 p = b.position(quad[k]);
                    m = w.AddVertex(p, {0.5f + 0.5f * p.x / reach,
                                        float(quad[k] / R - lowest) / float(highest - lowest)});
                }
                made[k] = m;
            }
            w.AddQuad(0, made[0], made[1], made[2], made[3]);
        }
        shell.flagWindow = std::move(w).Build(name + " rear window");
    }
    shell.body = std::move(b).Build(name + " body");
    return shell;
}

}  // namespace content
