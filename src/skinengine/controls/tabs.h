// TSkinTab: tab controls painted whole from the skin's Tabs strip and its pane picture, with the
// tabs on any of the four sides (the pictures, drawn for tabs on top, are flipped and turned),
// the focused tab, text and icons, and the scroller's up-down skinned.
#pragma once

#include <memory>

#include "core/image/bitmap.h"
#include "skinengine/controls/skin_control.h"
#include "toolkit/bitmap.h"

namespace skinengine {

class TSkinUpDown;

// FOrientation: the side the tabs are on.
constexpr std::uint8_t toTop = 0;
constexpr std::uint8_t toBottom = 1;
constexpr std::uint8_t toLeft = 2;
constexpr std::uint8_t toRight = 3;

// The cells of the Tabs strip.
constexpr int tfNormal = 1;
constexpr int tfFocused = 2;

class TSkinTab : public TSkinControl {
    TOOLKIT_CLASS(TSkinTab)
public:
    explicit TSkinTab(toolkit::TComponent* owner);

    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    void SkinInitHandle(HWND handle, TSkinData* skinData, toolkit::TCanvas* canvas, TVerOruzForm* form) override;
    bool BeforeDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;
    void SkinChange() override;

    // The side of the tabs by the window style.
    static std::uint8_t OrientationOf(DWORD style);

    std::uint8_t FOrientation = toTop;
    bool FUnicodeItems = false;
    core::Bitmap FTabBitmap;
    core::Bitmap FPaneBitmap;
    std::unique_ptr<toolkit::TBitmap> FStripBitmap;
    TSkinUpDown* FUpDown = nullptr;  // not owned: listed and freed by the window object

protected:
    ~TSkinTab() override;
    void Notification(toolkit::TComponent* component, toolkit::TOperation operation) override;

private:
    void attached();
    void preparePictures();
    void skinScroller();
    // Draws one tab's face, icon and caption into the strip at `tab` (strip coordinates).
    void drawTab(HDC strip, const RECT& tab, int frame, const std::wstring& text, int image, HIMAGELIST images);
};

}  // namespace skinengine
