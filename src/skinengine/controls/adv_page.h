// Tab controls of other component libraries, both drawn from the skin's Tabs strip:
//
// TSkinAdvPage: page controls that paint their own tabs from two pictures of their own,
// TabBackGround (every tab) and TabBackGroundActive (the active one). The skin object makes them
// from cells 1 and 2 of the Tabs strip, 100 x 21 with the strip's margins (the control stretches
// them the same way), and empties them again when it lets go. The control paints itself; only
// the scroller that appears when the tabs no longer fit is given a skin of its own.
//
// TSkinTab31: the older tab sets, a row of tabs hanging from the top edge of their own window
// (under a notebook) whose names are the Tabs list and whose chosen tab is TabIndex. The skin
// object paints the whole row: the window in the skin's face colour, each tab as wide as its name
// plus a margin, the Tabs strip turned upside down (tabs hang down) with cell 2 for the chosen
// tab and cell 1 for the others, names in the strip's text colours. A click chooses the tab under
// the mouse as drawn, so what is seen is what is hit.
#pragma once

#include <string>
#include <vector>

#include "skinengine/controls/skin_control.h"

namespace skinengine {

class TSkinUpDown;

// The size of the pictures a page control's tabs are stretched from.
constexpr int kAdvTabWidth = 100;
constexpr int kAdvTabHeight = 21;

class TSkinAdvPage : public TSkinControl {
    TOOLKIT_CLASS(TSkinAdvPage)
public:
    explicit TSkinAdvPage(toolkit::TComponent* owner);

    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    void Unskin() override;
    void SkinChange() override;
    void AfterDefault(toolkit::TMessage& message) override;
    // The control paints itself from the pictures given to it.
    void DrawControl(HDC, const RECT&) override {}

    std::int32_t FMode = 4;
    TSkinUpDown* FUpDown = nullptr;  // not owned: listed and freed by the window object

protected:
    void Notification(toolkit::TComponent* component, toolkit::TOperation operation) override;

private:
    void AssignPictures();
    void SkinScroller();
};

class TSkinTab31 : public TSkinControl {
    TOOLKIT_CLASS(TSkinTab31)
public:
    using TSkinControl::TSkinControl;

    bool BeforeDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;

    // The tabs' rectangles in the window, one for each name of Tabs, as DrawControl lays them out.
    std::vector<RECT> TabRects(HDC dc);
};

}  // namespace skinengine
