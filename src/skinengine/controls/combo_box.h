// TSkinComBox: combo boxes of every style. The native control keeps painting its text area; the
// skin paints a 2-pixel ring and the drop-down button over it (from ComboButton, SunkEdge and
// ExtraImages), or the whole face for the built-face style, or the flat style.
#pragma once

#include "skinengine/controls/skin_control.h"

namespace skinengine {

// The cells of the combo-button strip (and of the combo arrow and up-down strips): 1-based.
constexpr int cbNormal = 1;
constexpr int cbPressed = 2;
constexpr int cbDisabled = 3;
constexpr int cbHot = 4;

// ComboButton's Style: the drawing variant.
constexpr std::int32_t cbsRing = 0;        // ring from SunkEdge, button from the strip
constexpr std::int32_t cbsFlat = 1;        // flat frame in the DC's brush, button from the strip
constexpr std::int32_t cbsBuiltFace = 2;   // the whole control as one nine-slice face

// Cell `frame` of `frames` of the strip, stretched over `rect` and copied opaque (the magenta-keyed
// copy is DrawFrameTransparent). Nothing for an inverted rectangle or an empty strip.
void DrawStripFrameOpaque(HDC dc, const RECT& rect, int frames, int frame, const core::Bitmap& strip);
// The skin's colour of that slot (core::ColourSlot), resolved; `fallback` without a skin.
COLORREF SkinColourOf(const TSkinData* skinData, int slot, toolkit::TColor fallback);
// A 1-pixel rectangle outline in a solid colour.
void FrameColour(HDC dc, const RECT& rect, COLORREF colour);
// The edit-like border: an outer line in `outer`, one white line inside it.
void DrawEditBorder(HDC dc, const RECT& rect, COLORREF outer);

class TSkinComBox : public TSkinControl {
    TOOLKIT_CLASS(TSkinComBox)
public:
    explicit TSkinComBox(toolkit::TComponent* owner);

    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    void SkinInitHandle(HWND handle, TSkinData* skinData, toolkit::TCanvas* canvas, TVerOruzForm* form) override;
    void Unskin() override;
    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;

    // The state cell the button shows now (cbNormal ... cbHot).
    int ButtonState() const;

    DWORD FStyle = 0;
    DWORD FExStyle = 0;
    HWND FListHandle = nullptr;  // the list of a simple combo box
    HWND FEditHandle = nullptr;  // the first child window (the edit part), when there is one
    TSkinControl* FListScroll = nullptr;  // TSkinScrollbarH of a simple combo box's list; not owned
    TSkinControl* FDropScroll = nullptr;  // TComboxScrollBar of the drop-down list; owned by the control
    COMBOBOXINFO FInfo{sizeof(COMBOBOXINFO), {}, {}, 0, nullptr, nullptr, nullptr};  // the system reads the record's size first
    RECT FButtonRect{};          // window coordinates, from the last paint
    bool FComboEx = false;       // classified as an extended combo box

protected:
    ~TSkinComBox() override;
    void BeforeDestruction() override;
    void Notification(toolkit::TComponent* component, toolkit::TOperation operation) override;

private:
    void attached();
    // The list's scroll bars get their skins (toolkit controls only).
    void skinListScrollBars();
    void freeListScrollBars();
    // Button presses and releases: the pressed state follows and the box is redrawn.
    void trackPress(UINT msg);
    void redraw();
    void EditPartProc(toolkit::TMessage& message);
    void drawRing(HDC dc, int width, int height, int state);
    void drawFlat(HDC dc, const RECT& rect);
    void drawExtended(HDC dc, int width, int height, int state);
    bool leftButton() const { return (FExStyle & WS_EX_LEFTSCROLLBAR) != 0; }

    WindowSubclass FEditHook;  // the edit part of a narrow (ANSI) window
    std::shared_ptr<bool> FEditAlive = std::make_shared<bool>(true);
};

}  // namespace skinengine
