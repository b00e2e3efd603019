// Colours and the graphics objects a canvas draws with: TFont, TBrush and TPen, each owning its
// GDI handle (created when first asked for, re-created after a change).
//
// TColor is 0x00BBGGRR; a value with the high byte 0xFF is a system colour reference whose low
// byte is the COLOR_* index, resolved by ColorToRGB when something is drawn with it.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/gdi.h"
#include "toolkit/persistent.h"
#include "toolkit/windows_api.h"

namespace toolkit {

using TColor = std::int32_t;

constexpr TColor systemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index)); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clScrollBar = systemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = systemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = systemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = systemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = systemColor(COLOR_MENU);
constexpr TColor clWindow = systemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = systemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = systemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = systemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = systemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = systemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = systemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = systemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = systemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = systemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = systemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = systemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = systemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = systemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = systemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = systemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = systemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = systemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = systemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = systemColor(COLOR_INFOBK);
constexpr TColor clHotLight = systemColor(26);
constexpr TColor clGradientActiveCaption = systemColor(27);
constexpr TColor clGradientInactiveCaption = systemColor(28);
constexpr TColor clMenuHighlight = systemColor(29);
constexpr TColor clMenuBar = systemColor(30);

// The RGB value to draw with: system references resolved, everything else as it is.
COLORREF ColorToRGB(TColor color);
// Colour names (clRed, clBtnFace ...) for stored layouts and published Color properties.
extern const TIdentMap ColorIdents;
// Character set names (DEFAULT_CHARSET, GB2312_CHARSET ...).
extern const TIdentMap CharsetIdents;

// Base of TFont, TBrush, TPen: fires OnChange after every change, and OnChanging before the
// GDI handle is dropped (a canvas that has it selected puts its DC's own object back first: a
// selected object cannot be deleted).
class TGraphicsObject : public TPersistent {
    TOOLKIT_CLASS(TGraphicsObject)
public:
    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void Changing();
    void Changed();
    void dropHandle(GdiObject& handle);
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
extern const TEnumInfo FontStyleInfo;
extern const TEnumInfo FontPitchInfo;

class TFont : public TGraphicsObject {
    TOOLKIT_CLASS(TFont)
public:
    TFont();

    // UTF-8 face name.
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    // Character height in pixels; negative, as fonts are usually given (-11 is 8 points at 96 dpi).
    int Height() const { return FHeight; }
    void SetHeight(int value);
    // Size in points at the screen's resolution.
    int Size() const;
    void SetSize(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value);
    int Charset() const { return FCharset; }
    void SetCharset(int value);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch value);
    int PixelsPerInch() const { return FPixelsPerInch; }

    // The font as a GDI handle, owned by this object.
    HFONT Handle();
    // Takes over a font handle (the object now owns it) and reads its description back.
    void SetHandle(HFONT font);
    void AssignLogFont(const LOGFONTW& font);
    LOGFONTW LogFont() const;

    void Assign(TPersistent* source) override;

private:
    void changedDescription();

    std::string FName = "Tahoma";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    int FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = fpDefault;
    int FPixelsPerInch = 96;
    GdiObject FHandle;
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
extern const TEnumInfo BrushStyleInfo;

class TBrush : public TGraphicsObject {
    TOOLKIT_CLASS(TBrush)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle value);
    // The brush as a GDI handle: owned by this object, or the stock null brush for bsClear.
    HBRUSH Handle();
    void Assign(TPersistent* source) override;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = bsSolid;
    GdiObject FHandle;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
extern const TEnumInfo PenStyleInfo;
extern const TEnumInfo PenModeInfo;

class TPen : public TGraphicsObject {
    TOOLKIT_CLASS(TPen)
public:
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode value);
    // The raster operation (R2_*) for SetROP2.
    int Rop2() const;
    HPEN Handle();
    void Assign(TPersistent* source) override;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    TPenStyle FStyle = psSolid;
    TPenMode FMode = pmCopy;
    GdiObject FHandle;
};

}  // namespace toolkit
