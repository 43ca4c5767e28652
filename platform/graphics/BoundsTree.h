#pragma once
// A tree of boxes that follows things as they come, go and move (the usual dynamic
// bounding-volume tree: leaves placed where they add the least surface, kept balanced by
// rotations): a camera finds the renderers it sees by looking at the boxes near its view,
// not at every renderer of the scene. Each leaf keeps a box a little larger than the one
// it was given, so that small moves leave the tree as it is.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/math/Vector.h"

namespace engine {

template <class Item>
class BoundsTree {
public:
    struct Box {
        Vector3 lo{0, 0, 0};
        Vector3 hi{0, 0, 0};
    };

    static constexpr int kNone = -1;

    // A new leaf for `item` around `box`; the number names it until it is removed.
    int Insert(const Box& box, Item item) {
        const int leaf = Allocate();
        nodes_[leaf].box = Fatten(box);
        nodes_[leaf].item = item;
        nodes_[leaf].height = 0;
        InsertLeaf(leaf);
        ++leaves_;
        return leaf;
    }

    void Remove(int leaf) {
        RemoveLeaf(leaf);
        Free(leaf);
        --leaves_;
    }

    // Moves the leaf when `box` is no longer inside the larger box it keeps; true if it moved.
    bool Update(int leaf, const Box& box) {
        const Box& kept = nodes_[leaf].box;
        if (Inside(box, kept) && !TooLoose(box, kept)) return false;
        RemoveLeaf(leaf);
        nodes_[leaf].box = Fatten(box);
        InsertLeaf(leaf);
        return true;
    }

    enum class Side { Outside, Across, Inside };
    // Where a box lies against a convex volume given by planes (x, y, z the normal, w the
    // offset; n·p + w >= 0 is inside). A box with a part that is not a number is never
    // ruled out.
    static Side Classify(std::span<const Vector4> planes, const Box& box) {
        const Vector3 c = (box.lo + box.hi) * 0.5f;
        const Vector3 e = (box.hi - box.lo) * 0.5f;
        Side side = Side::Inside;
        for (const Vector4& p : planes) {
            const float s = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
            const float r = std::abs(p.x) * e.x + std::abs(p.y) * e.y + std::abs(p.z) * e.z;
            if (s + r < 0) return Side::Outside;
            if (!(s - r >= 0)) side = Side::Across;
        }
        return side;
    }

    // Calls visit(item) for each leaf whose kept box is not wholly outside the planes.
    template <class Visit>
    void Query(std::span<const Vector4> planes, Visit&& visit) const {
        if (root_ == kNone) return;
        stack_.clear();
        stack_.push_back({root_, false});
        while (!stack_.empty()) {
            const auto [index, inside] = stack_.back();
            stack_.pop_back();
            const Node& node = nodes_[index];
            bool whollyInside = inside;
            if (!inside) {
                const Side side = Classify(planes, node.box);
                if (side == Side::Outside) continue;
                whollyInside = side == Side::Inside;
            }
            if (node.IsLeaf()) {
                visit(node.item);
            } else {
                stack_.push_back({node.child[1], whollyInside});
                stack_.push_back({node.child[0], whollyInside});
            }
        }
    }

    int size() const { return leaves_; }
    // Levels below the root (0 for a lone leaf): a balanced tree of n leaves has about log2 n.
    int height() const { return root_ == kNone ? 0 : nodes_[root_].height; }

private:
    struct Node {
        Box box;
        int parent = kNone;  // also the next free node while free
        int child[2] = {kNone, kNone};
        int height = 0;
        Item item{};
        bool IsLeaf() const { return child[0] == kNone; }
    };
    struct Pending {
        int index;
        bool inside;  // every leaf below is seen: no more tests
    };

    static Box Union(const Box& a, const Box& b) {
        return {glm::min(a.lo, b.lo), glm::max(a.hi, b.hi)};
    }
    static float Area(const Box& b) {
        const Vector3 d = b.hi - b.lo;
        return 2 * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
    static bool Inside(const Box& inner, const Box& outer) {
        return outer.lo.x <= inner.lo.x && outer.lo.y <= inner.lo.y && outer.lo.z <= inner.lo.z &&
               inner.hi.x <= outer.hi.x && inner.hi.y <= outer.hi.y && inner.hi.z <= outer.hi.z;
    }
    // A leaf that shrank to well inside its kept box is refitted, so culling stays tight.
    static bool TooLoose(const Box& box, const Box& kept) {
        return Area(Fatten(Fatten(box))) < Area(kept);
    }
    // A tenth of its size and ten centimetres more on every side.
    static Box Fatten(const Box& b) {
        const Vector3 margin = (b.hi - b.lo) * 0.1f + Vector3(0.1f);
        return {b.lo - margin, b.hi + margin};
    }

    int Allocate() {
        if (free_ != kNone) {
            const int n = free_;
            free_ = nodes_[n].parent;
            nodes_[n] = Node{};
            return n;
        }
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    void Free(int n) {
        nodes_[n] = Node{};
        nodes_[n].parent = free_;
        nodes_[n].height = -1;
        free_ = n;
    }

    void InsertLeaf(int leaf) {
        if (root_ == kNone) {
            root_ = leaf;
            nodes_[leaf].parent = kNone;
            return;
        }
        // The sibling where the leaf adds the least surface to the tree.
        const Box box = nodes_[leaf].box;
        int index = root_;
        while (!nodes_[index].IsLeaf()) {
            const Node& node = nodes_[index];
            const float area = Area(node.box);
            const float combined = Area(Union(node.box, box));
            const float here = 2 * combined;  // a new parent of this node and the leaf
            const float inherited = 2 * (combined - area);  // what going lower adds here
            float below[2];
            for (int k = 0; k < 2; ++k) {
                const Node& c = nodes_[node.child[k]];
                const float grown = Area(Union(c.box, box));
                below[k] = (c.IsLeaf() ? grown : grown - Area(c.box)) + inherited;
            }
            if (here < below[0] && here < below[1]) break;
            index = below[0] < below[1] ? node.child[0] : node.child[1];
        }
        const int sibling = index;
        const int oldParent = nodes_[sibling].parent;
        const int parent = Allocate();
        nodes_[parent].parent = oldParent;
        nodes_[parent].box = Union(box, nodes_[sibling].box);
        nodes_[parent].height = nodes_[sibling].height + 1;
        nodes_[parent].child[0] = sibling;
        nodes_[parent].child[1] = leaf;
        nodes_[sibling].parent = parent;
        nodes_[leaf].parent = parent;
        if (oldParent == kNone)
            root_ = parent;
        else
            Replace(oldParent, sibling, parent);
        Refit(nodes_[leaf].parent);
    }

    void RemoveLeaf(int leaf) {
        if (leaf == root_) {
            root_ = kNone;
            return;
        }
        const int parent = nodes_[leaf].parent;
        const int grand = nodes_[parent].parent;
        const int sibling =
            nodes_[parent].child[0] == leaf ? nodes_[parent].child[1] : nodes_[parent].child[0];
        nodes_[sibling].parent = grand;
        if (grand == kNone) {
            root_ = sibling;
        } else {
            Replace(grand, parent, sibling);
            Refit(grand);
        }
        Free(parent);
        nodes_[leaf].parent = kNone;
    }

    void Replace(int parent, int oldChild, int newChild) {
        Node& p = nodes_[parent];
        (p.child[0] == oldChild ? p.child[0] : p.child[1]) = newChild;
    }

    // Heights and boxes from `index` up to the root, balancing on the way.
    void Refit(int index) {
        while (index != kNone) {
            index = Balance(index);
            Node& n = nodes_[index];
            const Node& a = nodes_[n.child[0]];
            const Node& b = nodes_[n.child[1]];
            n.height = 1 + std::max(a.height, b.height);
            n.box = Union(a.box, b.box);
            index = n.parent;
        }
    }

    // Lifts the taller grandchild when one side of `a` is two or more levels taller than
    // the other; returns the node now in a's place.
    int Balance(int a) {
        if (nodes_[a].IsLeaf() || nodes_[a].height < 2) return a;
        for (int side = 0; side < 2; ++side) {
            const int up = nodes_[a].child[side];        // the taller child, lifted
            const int stay = nodes_[a].child[1 - side];  // stays below a
            if (nodes_[up].height - nodes_[stay].height <= 1) continue;
            const int f = nodes_[up].child[0];
            const int g = nodes_[up].child[1];
            // `up` takes a's place, with a as one child and the taller of f, g as the other.
            nodes_[up].parent = nodes_[a].parent;
            if (nodes_[up].parent == kNone)
                root_ = up;
            else
                Replace(nodes_[up].parent, a, up);
            nodes_[a].parent = up;
            const bool fTaller = nodes_[f].height > nodes_[g].height;
            const int keep = fTaller ? f : g;
            const int moved = fTaller ? g : f;
            nodes_[up].child[0] = a;
            nodes_[up].child[1] = keep;
            nodes_[a].child[side] = moved;
            nodes_[moved].parent = a;
            Node& na = nodes_[a];
            na.box = Union(nodes_[na.child[0]].box, nodes_[na.child[1]].box);
            na.height = 1 + std::max(nodes_[na.child[0]].height, nodes_[na.child[1]].height);
            Node& nu = nodes_[up];
            nu.box = Union(na.box, nodes_[keep].box);
            nu.height = 1 + std::max(na.height, nodes_[keep].height);
            return up;
        }
        return a;
    }

    std::vector<Node> nodes_;
    mutable std::vector<Pending> stack_;
    int root_ = kNone;
    int free_ = kNone;
    int leaves_ = 0;
};

}  // namespace engine
