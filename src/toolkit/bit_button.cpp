// TBitBtn.
#include "toolkit/bit_button.h"

#include <algorithm>

#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

constexpr const char* kLayoutNames[] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
constexpr const char* kKindNames[] = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes", "bkNo",
                                      "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};

}  // namespace

const TEnumInfo ButtonLayoutInfo{"TButtonLayout", kLayoutNames};
const TEnumInfo BitBtnKindInfo{"TBitBtnKind", kKindNames};

const TClassInfo& TBitBtn::StaticClass()
{
    static const TPropInfo props[] = {
        PropObj<&TBitBtn::Glyph, &TBitBtn::SetGlyph>("Glyph"),
        PropEnum<&TBitBtn::Kind, &TBitBtn::SetKind>("Kind", BitBtnKindInfo),
        PropEnum<&TBitBtn::Layout, &TBitBtn::SetLayout>("Layout", ButtonLayoutInfo),
        PropInt<&TBitBtn::Margin, &TBitBtn::SetMargin>("Margin"),
        PropInt<&TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs>("NumGlyphs"),
        PropInt<&TBitBtn::Spacing, &TBitBtn::SetSpacing>("Spacing"),
    };
    static const TClassInfo info = TClassInfo("TBitBtn", &TButton::StaticClass()).WithProps(props).WithFactory<TBitBtn>();
    return info;
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), FGlyph(std::make_unique<TBitmap>()) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetGlyph(TBitmap* value)
{
    if (value)
        FGlyph->Assign(value);
    else
        FGlyph = std::make_unique<TBitmap>();
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int value)
{
    FNumGlyphs = std::clamp(value, 1, 4);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout value)
{
    FLayout = value;
    Invalidate();
}

void TBitBtn::SetMargin(int value)
{
    FMargin = std::max(value, -1);
    Invalidate();
}

void TBitBtn::SetSpacing(int value)
{
    FSpacing = std::max(value, -1);
    Invalidate();
}

}  // namespace toolkit
