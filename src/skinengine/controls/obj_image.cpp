// TSkinObjImage: the glyph strips built from the skin's check and radio cells.
#include "skinengine/controls/obj_image.h"

#include <array>
#include <span>

#include "core/image/blit.h"
#include "core/image/nine_slice.h"
#include "skinengine/controls/check_radio.h"
#include "skinengine/skin_data.h"
#include "skinengine/ver_oruz_form.h"
#include "toolkit/bitmap.h"
#include "toolkit/graphics.h"

namespace skinengine {

namespace {

// Cells of the skin's strip, 1-based, in the order the control's strip wants them.
constexpr std::array<int, 6> kRadioCells = {1, 2, 1, 2, 3, 4};

// Builds a horizontal strip with one cell per entry of `order`, each cell copied from the skin
// strip's frame of that number. Every cell takes the size of frame 1.
core::Bitmap stripOf(const core::Bitmap& cells, int frames, std::span<const int> order)
{
    if (cells.empty() || frames < 1) return {};
    const core::Rect first = core::frameRect(cells.width(), cells.height(), false, frames, 1);
    // A skin strip too small to give a cell of positive size yields no strip.
    if (first.width() <= 0 || first.height() <= 0) return {};
    core::Bitmap strip(first.width() * static_cast<int>(order.size()), first.height());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Cell numbers past the last frame are clamped to it; for example, 5 with a four-frame
        // strip takes frame 4.
        const int cell = std::min(order[i], frames);
        const core::Rect area = core::frameRect(cells.width(), cells.height(), false, frames, cell);
        core::copyPixels(core::subView(cells.ref(), area), strip.ref(), first.width() * static_cast<int>(i), 0);
    }
    return strip;
}

// The check cells for unchecked, checked and indeterminate, normal then pressed then disabled.
std::array<int, 9> checkCells(int frames)
{
    std::array<int, 9> cells{};
    // The three groups differ only in the disabled flag. Groups 0 and 1 ask for the same cells, so
    // the pressed looks repeat the normal ones.
    for (int look = 0; look < 3; ++look) {
        const bool disabled = look == 2;
        cells[look * 3 + 0] = CheckFrame(frames, 1, disabled, false);
        cells[look * 3 + 1] = CheckFrame(frames, 2, disabled, false);
        // A fifth cell is the skin's indeterminate look; four cells lend the checked disabled one.
        cells[look * 3 + 2] = frames == 5 ? 5 : CheckFrame(frames, 2, disabled, true);
    }
    return cells;
}

}  // namespace

core::Bitmap BuildGlyphStrip(const TSkinData* skinData, TObjImageMode mode)
{
    // With no skin data or no button pictures the strip is empty, and AssignGlyphs leaves the
    // control as it is.
    const core::TDataSkinButton* buttons = skinData ? skinData->Buttons.get() : nullptr;
    if (!buttons) return {};
    switch (mode) {
    case oiRadio:
        // The radio order is normal, normal again for pressed, then disabled; RadioFrame maps
        // positions 1 to 4 onto the skin's actual cells.
        return stripOf(buttons->RadioButton, buttons->RadioButtonFrame,
                       std::array<int, 6>{RadioFrame(buttons->RadioButtonFrame, 1), RadioFrame(buttons->RadioButtonFrame, 2),
                                          RadioFrame(buttons->RadioButtonFrame, 1), RadioFrame(buttons->RadioButtonFrame, 2),
                                          RadioFrame(buttons->RadioButtonFrame, 3), RadioFrame(buttons->RadioButtonFrame, 4)});
    case oiCheckBox:
        return stripOf(buttons->CheckButton, buttons->CheckButtonFrame, checkCells(buttons->CheckButtonFrame));
    case oiGlyph: {
        const int f = buttons->CheckButtonFrame;
        // Same six-cell order as radio mode, but taken from the check cells, using the unchecked
        // and checked looks.
        return stripOf(buttons->CheckButton, f,
                       std::array<int, 6>{CheckFrame(f, 1, false, false), CheckFrame(f, 2, false, false),
                                          CheckFrame(f, 1, false, false), CheckFrame(f, 2, false, false),
                                          CheckFrame(f, 1, true, false), CheckFrame(f, 2, true, false)});
    }
    }
    return {};
}

const toolkit::TClassInfo& TSkinObjImage::StaticClass()
{
    static const toolkit::TClassInfo info("TSkinObjImage", &TSkinBox::StaticClass());
    return info;
}

TSkinObjImage::TSkinObjImage(toolkit::TComponent* owner, TObjImageMode mode) : TSkinBox(owner), FMode(mode) {}

void TSkinObjImage::SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor)
{
    // A second SkinInit is ignored, so the strip is assigned once per skinning.
    if (FInitialized) return;
    TSkinBox::SkinInit(form, skinData, canvas, changeColor);
    AssignGlyphs();
}

void TSkinObjImage::SkinChange()
{
    if (!FActive) return;
    // The face colour is applied only when the skin object was set up to recolour the control.
    if (FChangeColor && FControl) FControl->SetColor(SkinFaceColor());
    AssignGlyphs();
}

void TSkinObjImage::AssignGlyphs()
{
    if (!FControl) return;
    core::Bitmap strip = BuildGlyphStrip(FSkinData, FMode);
    // An empty strip leaves whatever glyphs the control already had.
    if (strip.empty()) return;
    if (FMode == oiGlyph) {
        // Glyph mode writes into the Glyph of the control's Properties object; when either is not
        // published, the function stops without a change.
        toolkit::TObject* properties = GetObjectPropOf(FControl, "Properties", &toolkit::TPersistent::StaticClass());
        auto* glyph = static_cast<toolkit::TBitmap*>(GetObjectPropOf(properties, "Glyph", &toolkit::TBitmap::StaticClass()));
        if (!glyph) return;
        glyph->Assign(strip.ref());
        // Magenta is the transparent colour of the skin's cells, so the control draws only the
        // box.
        glyph->SetTransparentColor(toolkit::clFuchsia);
        FControl->Invalidate();
        return;
    }
    auto* glyphs = static_cast<toolkit::TBitmap*>(GetObjectPropOf(FControl, "CustomGlyphs", &toolkit::TBitmap::StaticClass()));
    if (!glyphs) return;
    glyphs->Assign(strip.ref());
    glyphs->SetTransparentColor(toolkit::clFuchsia);
    // Off and on again: the control takes up the new strip only when the switch changes.
    SetPropText(FControl, "UseCustomGlyphs", L"False");
    SetPropText(FControl, "UseCustomGlyphs", L"True");
}

void TSkinObjImage::Unskin()
{
    if (!FActive) return;
    // The base unskin runs first; the glyph reset below then needs only the control.
    TSkinBox::Unskin();
    if (!FControl) return;
    if (FMode == oiGlyph) {
        toolkit::TObject* properties = GetObjectPropOf(FControl, "Properties", &toolkit::TPersistent::StaticClass());
        if (auto* glyph = static_cast<toolkit::TBitmap*>(GetObjectPropOf(properties, "Glyph", &toolkit::TBitmap::StaticClass())))
            glyph->SetSize(0, 0);
        FControl->Invalidate();
    } else {
        SetPropText(FControl, "UseCustomGlyphs", L"False");
    }
}

}  // namespace skinengine
