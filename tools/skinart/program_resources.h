// The program's own bitmap resources, drawn by code: the default track channels "TRACK" and
// "TRACKVERT" (16-colour, for skins without track pictures) and the four menu glyphs
// "DURUDUREROR" (monochrome, white is the mask).
#pragma once

#include <vector>

#include "core/image/bitmap.h"
#include "skinart/generated_file.h"

namespace skinart {

// 16 x 4: a white groove, a grey line along its top side, and a grey and a silver column at its
// left end. Only colours of the VGA palette.
core::Bitmap drawTrack();
// 4 x 16: the same groove standing up (grey line along its left side, grey and silver rows at
// its top end).
core::Bitmap drawTrackVert();
// 64 x 16, black on white: restore, maximise, minimise and close, 16 x 16 each.
core::Bitmap drawMenuGlyphs();

// track.bmp (4-bit), trackvert.bmp (4-bit) and durudureror.bmp (1-bit).
std::vector<GeneratedFile> programResources();

}  // namespace skinart
