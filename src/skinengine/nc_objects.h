// The non-client objects of a skinned window: TNCObject (a rectangle with a visual state and
// mouse operations), TWinSysButton (one caption button per caption-button element of the skin)
// and the base of TMenuBtn (a button of the skinned menu bar, ver_oruz_menu.h).
//
// Rectangles are in window coordinates (origin at the window's top-left corner). A caption
// button's picture holds its cells side by side, numbered from 1 like the states: normal,
// pressed, mouse over, and a fourth for an inactive window or a disabled button (only when the
// picture has 4 or more cells).
#pragma once

#include <cstdint>
#include <string>

#include "core/skindata/skin_elements.h"
#include "toolkit/windows_api.h"

namespace skinengine {

class TVerOruzForm;
class TSkinData;

// TNCObject::State values; each is also the number of the cell that shows it.
constexpr int nsNormal = 1;
constexpr int nsPressed = 2;
constexpr int nsHot = 3;
// The cell of an inactive window or a disabled button.
constexpr int nsCellInactive = 4;

class TNCObject {
public:
    explicit TNCObject(TVerOruzForm* form) : Form(form) {}
    virtual ~TNCObject() = default;
    TNCObject(const TNCObject&) = delete;
    TNCObject& operator=(const TNCObject&) = delete;

    // All of them act only while Visible.
    virtual void MouseDown();
    virtual void MouseUp();
    virtual void MouseMove();
    virtual void MouseLeave();
    virtual void Paint() {}

    bool Contains(POINT windowPoint) const { return PtInRect(&Rect, windowPoint) != FALSE; }

    TVerOruzForm* Form;  // not owned: the window object owns this one
    RECT Rect{};
    std::uint8_t Visible = 0;
    int State = nsNormal;
    std::uint8_t Enabled = 1;
};

class TWinSysButton : public TNCObject {
public:
    // `elementIndex`: position of the button's element in the skin's SysButtons list.
    TWinSysButton(TVerOruzForm* form, int elementIndex) : TNCObject(form), ElementIndex(elementIndex) {}

    // The element, looked up in the form's skin each time (null once the skin no longer has it),
    // so a skin reloaded under the button never leaves it pointing at a freed element.
    core::TDataSkinSysButton* Element() const;
    int Action() const;
    // Visible with a non-empty picture.
    bool HasImage() const;
    // Width of one cell and height of the picture.
    int CellWidth() const;
    int CellHeight() const;
    // The cell a full title paint uses: 1, or 4 for an inactive window or a disabled button
    // (pictures of 4 or more cells).
    int TitleCell(bool windowActive) const;
    // The cell of the current State.
    int StateCell() const;
    // "Close", "Maximize", "Minimize", "Restore" or nothing, by Action.
    std::wstring HintText() const;
    // Draws the current state straight into the window.
    void Paint() override;

    int ElementIndex;
};

// The hint text of a caption-button action ("" for actions without one).
std::wstring CaptionHintText(int action);

}  // namespace skinengine
