// The installed DejaVu Sans fonts (fonts-dejavu-core), loaded once per test program and kept for its run.
#pragma once

#include "engine/render/Font.h"

namespace NorixTest {

// Fails the calling test (and returns null) when the font is not installed or does not load.
const Norix::Font* RegularFont();
const Norix::Font* BoldFont();

}  // namespace NorixTest
