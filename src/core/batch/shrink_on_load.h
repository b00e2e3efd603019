// `--fast`: how far a JPEG may be shrunk while it is decoded, before the exact resampling.
//
// libjpeg can decode at 1/2, 1/4 or 1/8 of the full size (rounded up) by a smaller inverse
// transform per block, skipping most of the decoding work. The rule: the largest reduction that
// still leaves the region the conversion uses at least 1.25 times as large as the size it is
// resampled to, in both directions; the Lanczos filter then always reduces. No reduction applies
// when even 1/2 would be too small, and the conversion is then exactly the full-size one.
//
// Why 1.25 and not 1, as shrink-on-load thumbnailers take it: the scaled transform is a plainer
// low-pass filter than Lanczos-3, and its difference shows in the finest detail the target can
// hold. Measured against the full-size conversion (PSNR): smooth photographs stay above 45 dB
// at any margin, but a noise-like picture (strong sensor noise) falls from 46 dB at a margin of
// 2 to 39 dB at 1.25 and 36 dB at 1. A margin of 1.25 keeps both above 38 dB. (Synthetic
// patterns of parallel lines near the target's finest detail alias differently in the two and
// stay far apart (18 to 24 dB at margins of 1.04 to 1.3); the README says so.)
#pragma once

#include "core/batch/framing.h"

namespace core {

// The decoded size of one side at 1/denominator: libjpeg rounds up.
inline int scaledSide(int side, int denominator) { return (side + denominator - 1) / denominator; }

// 1, 2, 4 or 8 for a stored picture of width x height that is turned upright (exchanging width
// and height when `swapsAxes`) and then framed into targetWidth x targetHeight.
int shrinkDenominator(FitMode fit, bool swapsAxes, int width, int height, int targetWidth, int targetHeight);

}  // namespace core
