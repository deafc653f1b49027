// The parsed object description a Template holds. Only the scene layer (the builder, the asset database) and
// tests that compose templates in code include this header; everyone else sees templates through Template.h.
#pragma once

#include "engine/scene/Json.h"

namespace Norix {

struct TemplateDescription {
    Json root;  // the root object's description, as in the template file
};

}  // namespace Norix
