// TSkinObjImage: check boxes and radio buttons of other component libraries that draw their
// box from a glyph strip of their own. Nothing of the control's message path changes: the skin
// object builds the strip from the skin's check or radio cells and hands it to the control's
// published picture, which the control then draws as it always does.
//
// The strips, cell by cell (each cell one frame of the skin's strip, magenta transparent):
// - radio mode: unchecked, checked, unchecked pressed, checked pressed, unchecked disabled,
//   checked disabled (the skin's radio cells 1, 2, 1, 2, 3, 4, or the matching cells of an
//   eight-cell strip), into CustomGlyphs;
// - check-box mode: unchecked, checked, indeterminate; the same pressed; the same disabled,
//   into CustomGlyphs. A four-cell check strip has no indeterminate look and lends its checked
//   disabled cell; a fifth cell is the indeterminate look and is used for all three;
// - glyph mode: the radio order from the check cells, into Properties.Glyph.
#pragma once

#include "core/image/bitmap.h"
#include "skinengine/controls/containers.h"

namespace skinengine {

enum TObjImageMode { oiCheckBox = 1, oiRadio = 2, oiGlyph = 3 };

// Attached the way a box is (no hook, recoloured only inside groups that ask for it).
class TSkinObjImage : public TSkinBox {
    TOOLKIT_CLASS(TSkinObjImage)
public:
    TSkinObjImage(toolkit::TComponent* owner, TObjImageMode mode);

    // Attaches as a box and gives the control the skin's strip.
    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    // Switches the control back to its own glyphs.
    void Unskin() override;
    void SkinChange() override;

    TObjImageMode FMode;

private:
    void AssignGlyphs();
};

// The strip the mode builds from the skin's cells; empty when the skin has no such cells.
core::Bitmap BuildGlyphStrip(const TSkinData* skinData, TObjImageMode mode);

}  // namespace skinengine
