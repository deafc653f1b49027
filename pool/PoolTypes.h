// Registers the pool's data-driven types (the pooler, the pooled-copy marker, the configuration asset).
#pragma once

namespace ObjectPool {

// Call once at start-up (the app and test fixtures do); repeating is harmless.
void RegisterPoolTypes();

}  // namespace ObjectPool
