// Path bookkeeping mirrors JsonFieldReader: "a.b" for members, "a[2]" for elements.
#include "engine/scene/ReferenceBinder.h"

namespace Norix {

// Rebuilds field paths during a walk from a stack of open containers: Next joins the top frame's
// path with a name or an index. The bottom frame has an empty path and is never popped, so Next
// has a frame to read.
ReferenceBinder::ReferenceBinder(Callback onReference) : onReference_(std::move(onReference)) {
    stack_.push_back(Frame{});
}

std::string ReferenceBinder::Next(std::string_view name) {
    Frame& top = stack_.back();
    // Each call uses up one element, so plain values must call Next too: the third call inside "a"
    // gives "a[2]".
    if (top.isArray)
        return top.path + "[" + std::to_string(top.next++) + "]";
    if (top.path.empty())
        return std::string(name);
    return top.path + "." + std::string(name);
}

bool ReferenceBinder::BeginObject(std::string_view name) {
    stack_.push_back(Frame{Next(name)});
    return true;
}

void ReferenceBinder::EndObject() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

bool ReferenceBinder::BeginArray(std::string_view name, std::size_t& /*size*/) {
    stack_.push_back(Frame{Next(name), true});
    return true;
}

void ReferenceBinder::EndArray() {
    if (stack_.size() > 1)
        stack_.pop_back();
}

void ReferenceBinder::VisitReference(std::string_view name, const ReferenceBinding& binding) {
    onReference_(Next(name), binding);
}

}  // namespace Norix
