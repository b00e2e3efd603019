// Colours, fonts, brushes and pens.
#include "toolkit/graphics.h"

#include <cwchar>

#include "toolkit/exceptions.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Reads the screen's vertical resolution on first call and caches it for the program's lifetime.
// If no screen DC can be had, or GetDeviceCaps reports zero or less, it uses 96. This keeps the
// MulDiv divisions in TFont::Size and SetSize from ever dividing by zero.
int screenPixelsPerInch()
{
    static const int ppi = [] {
        // With a null window this acquires the screen DC through GetDC and releases it when the
        // lambda returns.
        WindowDc screen;
        int value = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
        return value > 0 ? value : 96;
    }();
    return ppi;
}

// Each entry pairs a TColor value with its identifier for ColorIdents. clSilver and clLtGray share
// 0xC0C0C0, and clGray and clDkGray share 0x808080. So two names can map to one value, and which
// name a value-to-name lookup returns is up to TIdentMap.
constexpr TIdentMapEntry kColorIdents[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"},
    {clMedGray, "clMedGray"}, {clLtGray, "clLtGray"}, {clDkGray, "clDkGray"},
    {clActiveBorder, "clActiveBorder"}, {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clBackground, "clBackground"}, {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"}, {clBtnShadow, "clBtnShadow"}, {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"}, {clGrayText, "clGrayText"}, {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"}, {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"}, {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"}, {clInfoText, "clInfoText"}, {clMenu, "clMenu"}, {clMenuText, "clMenuText"},
    {clScrollBar, "clScrollBar"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"}, {clWindowFrame, "clWindowFrame"}, {clWindowText, "clWindowText"},
    {clHotLight, "clHotLight"}, {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};

constexpr TIdentMapEntry kCharsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"}, {DEFAULT_CHARSET, "DEFAULT_CHARSET"}, {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"}, {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"}, {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"}, {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"}, {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"}, {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"}, {ARABIC_CHARSET, "ARABIC_CHARSET"}, {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"}, {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"}, {OEM_CHARSET, "OEM_CHARSET"},
};

// Each name array below is in enumerator order: entry i names enumerator i of the matching enum in
// graphics.h. Adding or reordering an enumerator needs the same change here.
constexpr const char* kFontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr const char* kFontPitchNames[] = {"fpDefault", "fpVariable", "fpFixed"};
constexpr const char* kBrushStyleNames[] = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                            "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};
constexpr const char* kPenStyleNames[] = {"psSolid", "psDash", "psDot", "psDashDot",
                                          "psDashDotDot", "psClear", "psInsideFrame"};
// Same order as TPenMode and as the R2_* codes table in TPen::Rop2, so one index serves all three.
constexpr const char* kPenModeNames[] = {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                         "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                                         "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};

}  // namespace

const TIdentMap ColorIdents{kColorIdents};
const TIdentMap CharsetIdents{kCharsetIdents};
const TEnumInfo FontStyleInfo{"TFontStyle", kFontStyleNames};
const TEnumInfo FontPitchInfo{"TFontPitch", kFontPitchNames};
const TEnumInfo BrushStyleInfo{"TBrushStyle", kBrushStyleNames};
const TEnumInfo PenStyleInfo{"TPenStyle", kPenStyleNames};
const TEnumInfo PenModeInfo{"TPenMode", kPenModeNames};

// A system reference such as 0xFF00000F is negative as an int32, so any negative value takes the
// first branch and its low byte goes to GetSysColor. clBtnFace gives GetSysColor(COLOR_BTNFACE).
// Other values are cut to 24 bits: clNone (0x1FFFFFFF) becomes 0xFFFFFF, and clDefault
// (0x20000000) becomes 0.
COLORREF ColorToRGB(TColor color)
{
    if (color < 0) return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color) & 0xFFFFFF;
}

// --- TGraphicsObject ------------------------------------------------------------------------

const TClassInfo& TGraphicsObject::StaticClass()
{
    static const TClassInfo info = TClassInfo("TGraphicsObject", &TPersistent::StaticClass());
    return info;
}

void TGraphicsObject::Changing()
{
    if (OnChanging) OnChanging(this);
}

void TGraphicsObject::Changed()
{
    if (OnChange) OnChange(this);
}

// OnChanging fires only when there is a handle to drop. A canvas that has it selected can
// therefore deselect it before reset calls DeleteObject. With no handle nothing is raised and
// nothing is deleted.
void TGraphicsObject::dropHandle(GdiObject& handle)
{
    if (!handle) return;
    Changing();
    handle.reset();
}

// --- TFont ----------------------------------------------------------------------------------

const TClassInfo& TFont::StaticClass()
{
    // Charset and Color carry ident maps, so stored values can be written and read by name rather
    // than as numbers.
    static const TPropInfo props[] = {
        PropInt<&TFont::Charset, &TFont::SetCharset>("Charset", &CharsetIdents),
        PropInt<&TFont::Color, &TFont::SetColor>("Color", &ColorIdents),
        PropInt<&TFont::Height, &TFont::SetHeight>("Height"),
        PropStr<&TFont::Name, &TFont::SetName>("Name"),
        PropEnum<&TFont::Pitch, &TFont::SetPitch>("Pitch", FontPitchInfo),
        PropInt<&TFont::Size, &TFont::SetSize>("Size"),
        PropSet<&TFont::Style, &TFont::SetStyle>("Style", FontStyleInfo),
    };
    static const TClassInfo info = TClassInfo("TFont", &TGraphicsObject::StaticClass()).WithProps(props);
    return info;
}

// The resolution is fixed at construction; Size and SetSize always convert with this screen value,
// not the resolution of the DC the font is drawn on.
TFont::TFont() : FPixelsPerInch(screenPixelsPerInch()) {}

// Every setter that alters a LOGFONT field ends here. The handle is dropped, with OnChanging
// first, then OnChange fires. The next Handle call builds a new font from the new description.
void TFont::changedDescription()
{
    dropHandle(FHandle);
    Changed();
}

void TFont::SetName(const std::string& value)
{
    // An empty name is ignored, so SetName never leaves the face name empty.
    if (value.empty() || value == FName) return;
    FName = value;
    changedDescription();
}

void TFont::SetHeight(int value)
{
    if (value == FHeight) return;
    FHeight = value;
    changedDescription();
}

// Points are -Height*72/ppi with MulDiv rounding. At 96 ppi a height of -11 gives -(-8.25 → -8) =
// 8. SetSize(8) gives -(10.67 → 11) = -11, so the round trip holds. A positive (cell) height
// yields a negative size.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int value) { SetHeight(-MulDiv(value, FPixelsPerInch, 72)); }

void TFont::SetColor(TColor value)
{
    if (value == FColor) return;
    FColor = value;
    Changed();  // the colour is the DC's text colour, not part of the font handle
}

void TFont::SetStyle(TFontStyles value)
{
    if (value == FStyle) return;
    FStyle = value;
    changedDescription();
}

void TFont::SetCharset(int value)
{
    if (value == FCharset) return;
    FCharset = value;
    changedDescription();
}

void TFont::SetPitch(TFontPitch value)
{
    if (value == FPitch) return;
    FPitch = value;
    changedDescription();
}

// Weight has only two values here, FW_BOLD or FW_NORMAL, so any weight in between is lost. The
// pitch enum maps to the matching *_PITCH constant.
LOGFONTW TFont::LogFont() const
{
    LOGFONTW font{};
    font.lfHeight = FHeight;
    font.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = FStyle.Contains(fsItalic);
    font.lfUnderline = FStyle.Contains(fsUnderline);
    font.lfStrikeOut = FStyle.Contains(fsStrikeOut);
    font.lfCharSet = static_cast<BYTE>(FCharset);
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = static_cast<BYTE>(FPitch == fpVariable ? VARIABLE_PITCH
                                              : FPitch == fpFixed  ? FIXED_PITCH
                                                                   : DEFAULT_PITCH);
    std::wstring face = toWide(FName);
    // At most LF_FACESIZE-1 characters are copied. The last element stays zero from the
    // value-initialised struct, so a long face name is cut but stays terminated.
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return font;
}

// The font is created lazily on first use. If CreateFontIndirectW fails, a -11 Tahoma with
// DEFAULT_CHARSET is used instead and the stored description is left as it was, so Name and Height
// then differ from the handle. The result can still be null if both calls fail.
HFONT TFont::Handle()
{
    if (!FHandle) {
        LOGFONTW font = LogFont();
        FHandle.reset(CreateFontIndirectW(&font));
        if (!FHandle) FHandle.reset(CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
    }
    return static_cast<HFONT>(FHandle.get());
}

void TFont::AssignLogFont(const LOGFONTW& font)
{
    // wcsnlen is bounded to LF_FACESIZE, so an unterminated face array is never read past its end.
    // Unlike SetName, an empty name is accepted here.
    FName = toUtf8(std::wstring(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE)));
    FHeight = font.lfHeight;
    FStyle = {};
    // Only weights at or above FW_BOLD count as bold, so a semibold 600 reads back as normal.
    if (font.lfWeight >= FW_BOLD) FStyle.Include(fsBold);
    if (font.lfItalic) FStyle.Include(fsItalic);
    if (font.lfUnderline) FStyle.Include(fsUnderline);
    if (font.lfStrikeOut) FStyle.Include(fsStrikeOut);
    FCharset = font.lfCharSet;
    // The low two bits of lfPitchAndFamily hold the pitch; any value other than variable or fixed
    // becomes fpDefault.
    int pitch = font.lfPitchAndFamily & 3;
    FPitch = pitch == VARIABLE_PITCH ? fpVariable : pitch == FIXED_PITCH ? fpFixed : fpDefault;
    // Fields are set directly, so one OnChange fires for the whole description rather than one per
    // field; the colour is left untouched.
    changedDescription();
}

void TFont::SetHandle(HFONT font)
{
    LOGFONTW description{};
    // A null handle, or one GetObjectW cannot describe, leaves this object unchanged and does not
    // take ownership.
    if (!font || !GetObjectW(font, sizeof description, &description)) return;
    // AssignLogFont already drops the old handle and fires OnChange before the new font is
    // installed. The dropHandle that follows then finds FHandle empty and does nothing. After
    // reset, this object deletes the adopted font when it drops it.
    AssignLogFont(description);
    dropHandle(FHandle);
    FHandle.reset(font);
}

void TFont::Assign(TPersistent* source)
{
    auto* font = dynamic_cast<TFont*>(source);
    if (!font) {
        TGraphicsObject::Assign(source);
        return;
    }
    if (font == this) return;
    // Only the LOGFONT fields decide whether the handle is kept, so copying a font that differs
    // only in colour keeps the current handle. OnChange fires either way, even when nothing
    // differed. FPixelsPerInch is not copied.
    bool same = FName == font->FName && FHeight == font->FHeight && FStyle == font->FStyle &&
                FCharset == font->FCharset && FPitch == font->FPitch;
    FName = font->FName;
    FHeight = font->FHeight;
    FStyle = font->FStyle;
    FCharset = font->FCharset;
    FPitch = font->FPitch;
    FColor = font->FColor;
    if (!same) dropHandle(FHandle);
    Changed();
}

// --- TBrush ---------------------------------------------------------------------------------

const TClassInfo& TBrush::StaticClass()
{
    static const TPropInfo props[] = {
        PropInt<&TBrush::Color, &TBrush::SetColor>("Color", &ColorIdents),
        PropEnum<&TBrush::Style, &TBrush::SetStyle>("Style", BrushStyleInfo),
    };
    static const TClassInfo info = TClassInfo("TBrush", &TGraphicsObject::StaticClass()).WithProps(props);
    return info;
}

// The colour is baked into the GDI brush, so every colour change drops the handle.
void TBrush::SetColor(TColor value)
{
    if (value == FColor) return;
    FColor = value;
    if (FStyle == bsClear) FStyle = bsSolid;  // giving a clear brush a colour makes it paint
    dropHandle(FHandle);
    Changed();
}

void TBrush::SetStyle(TBrushStyle value)
{
    if (value == FStyle) return;
    FStyle = value;
    dropHandle(FHandle);
    Changed();
}

// bsClear returns the stock NULL_BRUSH and leaves FHandle alone; stock objects are not deleted.
// The hatch table is indexed by TBrushStyle. Its first two slots are never read because bsSolid
// and bsClear are handled separately. For example, bsCross (6) maps to HS_CROSS. A creation
// failure throws.
HBRUSH TBrush::Handle()
{
    if (FStyle == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    if (!FHandle) {
        static const int hatches[] = {0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
        if (FStyle == bsSolid)
            FHandle.reset(CreateSolidBrush(ColorToRGB(FColor)));
        else
            FHandle.reset(CreateHatchBrush(hatches[FStyle], ColorToRGB(FColor)));
        if (!FHandle) RaiseLastOSError("CreateSolidBrush");
    }
    return static_cast<HBRUSH>(FHandle.get());
}

void TBrush::Assign(TPersistent* source)
{
    auto* brush = dynamic_cast<TBrush*>(source);
    if (!brush) {
        TGraphicsObject::Assign(source);
        return;
    }
    // Unlike TFont::Assign, the handle is always dropped and OnChange always fires, even when both
    // brushes were already equal.
    if (brush == this) return;
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    dropHandle(FHandle);
    Changed();
}

// --- TPen -----------------------------------------------------------------------------------

const TClassInfo& TPen::StaticClass()
{
    static const TPropInfo props[] = {
        PropInt<&TPen::Color, &TPen::SetColor>("Color", &ColorIdents),
        PropEnum<&TPen::Mode, &TPen::SetMode>("Mode", PenModeInfo),
        PropEnum<&TPen::Style, &TPen::SetStyle>("Style", PenStyleInfo),
        PropInt<&TPen::Width, &TPen::SetWidth>("Width"),
    };
    static const TClassInfo info = TClassInfo("TPen", &TGraphicsObject::StaticClass()).WithProps(props);
    return info;
}

void TPen::SetColor(TColor value)
{
    if (value == FColor) return;
    FColor = value;
    dropHandle(FHandle);
    Changed();
}

void TPen::SetWidth(int value)
{
    // Negative widths are ignored. Zero is accepted, and CreatePen treats a zero width as one
    // pixel whatever the mapping.
    if (value < 0 || value == FWidth) return;
    FWidth = value;
    dropHandle(FHandle);
    Changed();
}

void TPen::SetStyle(TPenStyle value)
{
    if (value == FStyle) return;
    FStyle = value;
    dropHandle(FHandle);
    Changed();
}

void TPen::SetMode(TPenMode value)
{
    if (value == FMode) return;
    FMode = value;
    Changed();  // the mode is the DC's raster operation, not part of the pen
}

// Indexed directly by FMode. For example, pmCopy (4) gives R2_COPYPEN and pmXor (14) gives
// R2_XORPEN.
int TPen::Rop2() const
{
    static const int codes[] = {R2_BLACK, R2_WHITE, R2_NOP, R2_NOT, R2_COPYPEN, R2_NOTCOPYPEN,
                                R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,
                                R2_NOTMERGEPEN, R2_MASKPEN, R2_NOTMASKPEN, R2_XORPEN, R2_NOTXORPEN};
    return codes[FMode];
}

// The pen is created lazily. The styles table follows TPenStyle, so psClear (5) becomes PS_NULL. A
// creation failure throws.
HPEN TPen::Handle()
{
    if (!FHandle) {
        static const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
        FHandle.reset(CreatePen(styles[FStyle], FWidth, ColorToRGB(FColor)));
        if (!FHandle) RaiseLastOSError("CreatePen");
    }
    return static_cast<HPEN>(FHandle.get());
}

void TPen::Assign(TPersistent* source)
{
    auto* pen = dynamic_cast<TPen*>(source);
    if (!pen) {
        TGraphicsObject::Assign(source);
        return;
    }
    // Mode is copied as well, although it is not part of the handle. The handle is still always
    // dropped and OnChange always fires.
    if (pen == this) return;
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    FMode = pen->FMode;
    dropHandle(FHandle);
    Changed();
}

}  // namespace toolkit
