// What the layout pass drives: components that size their own rect (content size fitters) or place their
// children (layout groups). LayoutRebuilder calls them in order whenever something layout depends on changed.
#pragma once

namespace Norix {

class Component;

class LayoutController {
public:
    virtual ~LayoutController() = default;

    // Children first (deepest objects first; on one object groups before fitters): work out sizes from the
    // children and the content, and fit the own rect to them.
    virtual void LayoutFromContent() = 0;
    // Parents first: place and size the children in the own rect as it now is.
    virtual void LayoutChildren() = 0;
    // Lower runs first on the same object in LayoutFromContent.
    virtual int LayoutOrder() const = 0;
    // The component that is this controller (for its place in the hierarchy).
    virtual const Component& LayoutComponent() const = 0;
};

}  // namespace Norix
