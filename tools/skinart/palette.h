// The colours of the default skin: its colour scheme (written into the INI) and the few extra
// tones the pictures are drawn with, all from one light blue family.
#pragma once

#include "core/image/colour.h"

namespace skinart::palette {

using core::rgb;

// The colour scheme, as the [Colours] section gives it.
constexpr core::Colour kFace = rgb(227, 238, 253);
constexpr core::Colour kLight = rgb(209, 228, 243);
constexpr core::Colour kHighlight = rgb(255, 255, 255);
constexpr core::Colour kShadow = rgb(168, 204, 234);
constexpr core::Colour kDarkShadow = rgb(64, 131, 185);
constexpr core::Colour kMenu = rgb(240, 245, 251);
constexpr core::Colour kMenuText = rgb(0, 0, 0);
constexpr core::Colour kMenuBarText = rgb(69, 95, 133);
constexpr core::Colour kSelection = rgb(158, 177, 205);
constexpr core::Colour kSelectionText = rgb(255, 255, 255);
constexpr core::Colour kTitleText = rgb(122, 133, 169);
constexpr core::Colour kTitleTextInactive = rgb(250, 250, 255);

// Tones of the pictures.
constexpr core::Colour kEdge = rgb(116, 168, 210);      // outline of light controls
constexpr core::Colour kWhite = rgb(255, 255, 255);
constexpr core::Colour kAccent = rgb(52, 112, 170);      // the filled progress bar
constexpr core::Colour kAccentLight = rgb(122, 178, 226);
constexpr core::Colour kInk = rgb(50, 82, 124);          // glyphs on light faces
constexpr core::Colour kInkDisabled = rgb(160, 178, 202);
constexpr core::Colour kFieldTop = rgb(250, 252, 255);   // the top of light gradients
constexpr core::Colour kFaceDeep = rgb(212, 227, 246);   // the bottom of face gradients
constexpr core::Colour kPressedTop = rgb(196, 218, 241);
constexpr core::Colour kPressedBottom = rgb(176, 206, 236);
constexpr core::Colour kDisabledFace = rgb(236, 240, 246);
constexpr core::Colour kDisabledEdge = rgb(196, 208, 224);
constexpr core::Colour kCloseHotTop = rgb(234, 104, 88);
constexpr core::Colour kCloseHotBottom = rgb(200, 52, 38);
constexpr core::Colour kCloseEdge = rgb(150, 38, 28);
constexpr core::Colour kClosePressedTop = rgb(190, 52, 38);
constexpr core::Colour kClosePressedBottom = rgb(160, 36, 26);

// The inactive window frame is a calm slate, dark enough to carry the near-white inactive title
// text of the scheme.
constexpr core::Colour kSlateEdge = rgb(104, 124, 154);
constexpr core::Colour kSlateHighlight = rgb(186, 198, 216);
constexpr core::Colour kSlateTop = rgb(160, 176, 200);
constexpr core::Colour kSlateBottom = rgb(128, 146, 174);

}  // namespace skinart::palette
