// A mock-up of a skin for review by eye: an active and an inactive window around a 400 x 300
// client area with a sample of skinned controls, composed from the pictures of a skin folder
// the way the painters use them.
#pragma once

#include <string>

#include "core/image/bitmap.h"

namespace skinart {

// Reads the default skin's pictures from `skinDir` (by the names the generator gives them).
// Throws core::Error when a picture is missing or unreadable.
core::Bitmap composePreview(const std::string& skinDir);

}  // namespace skinart
