// A dynamic bounding-volume tree over axis-aligned boxes: inserts by the surface-area heuristic and keeps
// itself height-balanced by rotations, so queries stay logarithmic as leaves come, go and move.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace Norix {

class AabbTree {
public:
    static constexpr int kNull = -1;

    // Adds a leaf holding `item`; returns its id, valid until Remove.
    int Insert(const Aabb& box, std::uint32_t item);
    void Remove(int leaf);
    // Gives a leaf a new box (the leaf keeps its id).
    void Move(int leaf, const Aabb& box);

    const Aabb& Box(int leaf) const { return nodes_[leaf].box; }
    // Leaves only; 0 for an empty tree.
    int Height() const { return root_ == kNull ? 0 : nodes_[root_].height; }
    bool Empty() const { return root_ == kNull; }

    // Calls visit(item) for every leaf whose box overlaps `box`. `visit` must not change the tree.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const {
        if (root_ == kNull) return;
        stack_.clear();
        stack_.push_back(root_);
        while (!stack_.empty()) {
            const Node& node = nodes_[stack_.back()];
            stack_.pop_back();
            if (!node.box.Overlaps(box)) continue;
            if (node.IsLeaf()) {
                visit(node.item);
            } else {
                stack_.push_back(node.left);
                stack_.push_back(node.right);
            }
        }
    }

private:
    struct Node {
        Aabb box;
        int parent = kNull;  // the next free node while on the free list
        int left = kNull;
        int right = kNull;
        int height = 0;  // 0 for a leaf
        std::uint32_t item = 0;
        bool IsLeaf() const { return left == kNull; }
    };

    int Allocate();
    void Release(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    // Refits boxes and heights from `node` to the root, rebalancing on the way.
    void RefitUpwards(int node);
    // Rotates the taller child of `node` up when the children's heights differ by more than one; returns the
    // node now at that place.
    int Balance(int node);
    int RotateUp(int node, int child, int otherChild);
    void ReplaceChild(int parent, int oldChild, int newChild);
    // Cost of placing `box` below `node` in the insertion descent.
    float DescentCost(int node, const Aabb& box) const;

    std::vector<Node> nodes_;
    int root_ = kNull;
    int freeList_ = kNull;
    mutable std::vector<int> stack_;
};

}  // namespace Norix
