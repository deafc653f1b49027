// Leaves sit at the bottom; every inner node has two children and a box enclosing both.
#include "engine/physics/AabbTree.h"

#include <algorithm>

namespace Norix {

// Maintains a binary tree of boxes in one vector, its nodes linked by index and its released nodes
// chained through their parent field. Insert and Move end in InsertLeaf, which picks a sibling by
// area cost and puts a new inner node above the two; Remove and Move begin with RemoveLeaf, which
// takes that inner node out again. If other leaves exist, both then climb through RefitUpwards to
// correct the ancestors. Taking a node may grow the vector, so hold indices across it, not
// references.
int AabbTree::Allocate() {
    if (freeList_ == kNull) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size() - 1);
    }
    const int node = freeList_;
    freeList_ = nodes_[node].parent;
    nodes_[node] = Node{};
    return node;
}

// The last node released is the first reused: after releasing 5 and then 3, Allocate returns 3,
// then 5. The node must be unlinked beforehand, since its neighbours are not touched here.
void AabbTree::Release(int node) {
    nodes_[node] = Node{};
    nodes_[node].parent = freeList_;
    nodes_[node].height = -1;
    freeList_ = node;
}

int AabbTree::Insert(const Aabb& box, std::uint32_t item) {
    const int leaf = Allocate();
    nodes_[leaf].box = box;
    nodes_[leaf].item = item;
    InsertLeaf(leaf);
    return leaf;
}

void AabbTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Release(leaf);
}

// The leaf's node never passes through the free list, which is what keeps its id; it may still
// land beside a different sibling.
void AabbTree::Move(int leaf, const Aabb& box) {
    RemoveLeaf(leaf);
    nodes_[leaf].box = box;
    InsertLeaf(leaf);
}

// Pairing with a leaf needs a new box around both, so its whole area counts; an inner node exists
// already, so its growth counts. For a unit cube (half area 3) joined with the cube next to it
// (2x1x1, half area 5), a leaf costs 5 and an inner node 2.
float AabbTree::DescentCost(int node, const Aabb& box) const {
    const Aabb merged = nodes_[node].box.Union(box);
    if (nodes_[node].IsLeaf()) return merged.HalfArea();
    return merged.HalfArea() - nodes_[node].box.HalfArea();
}

void AabbTree::InsertLeaf(int leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        nodes_[leaf].parent = kNull;
        return;
    }
    // Descend towards the sibling that adds the least area, stopping where pairing with the node itself is
    // cheaper than going on.
    const Aabb box = nodes_[leaf].box;
    int sibling = root_;
    while (!nodes_[sibling].IsLeaf()) {
        const float area = nodes_[sibling].box.HalfArea();
        const float mergedArea = nodes_[sibling].box.Union(box).HalfArea();
        const float hereCost = 2.0f * mergedArea;
        // Going deeper enlarges this node whichever child is taken, so both child costs carry that
        // growth.
        const float inherited = 2.0f * (mergedArea - area);
        const float leftCost = DescentCost(nodes_[sibling].left, box) + inherited;
        const float rightCost = DescentCost(nodes_[sibling].right, box) + inherited;
        if (hereCost < leftCost && hereCost < rightCost) break;
        sibling = leftCost < rightCost ? nodes_[sibling].left : nodes_[sibling].right;
    }

    const int oldParent = nodes_[sibling].parent;
    // May reallocate nodes_, which is why the box was copied above and oldParent is an index.
    const int parent = Allocate();
    nodes_[parent].parent = oldParent;
    nodes_[parent].box = nodes_[sibling].box.Union(box);
    nodes_[parent].height = nodes_[sibling].height + 1;
    nodes_[parent].left = sibling;
    nodes_[parent].right = leaf;
    nodes_[sibling].parent = parent;
    nodes_[leaf].parent = parent;
    if (oldParent == kNull) {
        root_ = parent;
    } else {
        ReplaceChild(oldParent, sibling, parent);
    }
    RefitUpwards(oldParent);
}

// The sibling moves up into the parent's place, so no inner node is left with one child. The leaf
// stays allocated for the caller to release or insert again.
void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    const int parent = nodes_[leaf].parent;
    const int grandParent = nodes_[parent].parent;
    const int sibling = nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
    nodes_[sibling].parent = grandParent;
    if (grandParent == kNull) {
        root_ = sibling;
    } else {
        ReplaceChild(grandParent, parent, sibling);
    }
    Release(parent);
    nodes_[leaf].parent = kNull;
    RefitUpwards(grandParent);
}

// Changes the downward link alone; the caller sets newChild's parent. oldChild must be a child of
// parent, because whatever is not on the left is taken to be on the right.
void AabbTree::ReplaceChild(int parent, int oldChild, int newChild) {
    if (nodes_[parent].left == oldChild) {
        nodes_[parent].left = newChild;
    } else {
        nodes_[parent].right = newChild;
    }
}

void AabbTree::RefitUpwards(int node) {
    while (node != kNull) {
        // Rotating may put another node here, so the climb goes on from the returned one. It does
        // not allocate, so the reference below stays valid.
        node = Balance(node);
        Node& current = nodes_[node];
        current.height = 1 + std::max(nodes_[current.left].height, nodes_[current.right].height);
        current.box = nodes_[current.left].box.Union(nodes_[current.right].box);
        node = current.parent;
    }
}

int AabbTree::Balance(int node) {
    const int left = nodes_[node].left;
    const int right = nodes_[node].right;
    const int difference = nodes_[right].height - nodes_[left].height;
    // Heights 1 and 2 are left alone, 1 and 3 rotate. The taller side then has height 2 or more,
    // so it is an inner node whose children RotateUp can read.
    if (difference > 1) return RotateUp(node, right, left);
    if (difference < -1) return RotateUp(node, left, right);
    return node;
}

int AabbTree::RotateUp(int node, int child, int otherChild) {
    // `child` takes `node`'s place; `node` keeps `otherChild` and adopts the shorter of child's children,
    // and child keeps the taller one beside `node`.
    const int grandA = nodes_[child].left;
    const int grandB = nodes_[child].right;
    const int taller = nodes_[grandA].height > nodes_[grandB].height ? grandA : grandB;
    const int shorter = taller == grandA ? grandB : grandA;

    const int parent = nodes_[node].parent;
    nodes_[child].parent = parent;
    if (parent == kNull) {
        root_ = child;
    } else {
        ReplaceChild(parent, node, child);
    }

    nodes_[node].left = otherChild;
    nodes_[node].right = shorter;
    nodes_[shorter].parent = node;
    // The lowered node comes first, because the box and height of child are computed from it. With
    // otherChild at height 0 and grandchildren at 1 and 0, node ends at 1 and child at 2, where
    // node stood at 3 before.
    nodes_[node].box = nodes_[otherChild].box.Union(nodes_[shorter].box);
    nodes_[node].height = 1 + std::max(nodes_[otherChild].height, nodes_[shorter].height);

    nodes_[child].left = node;
    nodes_[child].right = taller;
    nodes_[node].parent = child;
    nodes_[child].box = nodes_[node].box.Union(nodes_[taller].box);
    nodes_[child].height = 1 + std::max(nodes_[node].height, nodes_[taller].height);
    return child;
}

}  // namespace Norix
