// The repair screen library's entries in the type registry.
#pragma once

namespace Tractor::UI::Repair {

// Registers the repair screen, its widgets and the catalogue's assets for data files.
void RegisterRepairTypes();

}  // namespace Tractor::UI::Repair
