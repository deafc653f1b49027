// Registers the data-driven types of the diagnostics library (and the performance monitor they switch) with
// the TypeRegistry (call once at start-up; repeating is harmless).
#pragma once

namespace General {

void RegisterDiagnosticsTypes();

}  // namespace General
