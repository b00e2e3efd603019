// TSkinMP and TWMediaPlayer: media players of other component libraries. A media player is a row
// of equal buttons (play, pause, stop, next, previous, step, back, record, eject) that paints
// them itself; the skin object lays a window of its own over the player, the same size, which
// draws each visible button as a skin button face with its symbol on it, and hands every click
// on to the player underneath, so the player acts exactly as it would without the skin.
//
// What the player publishes, as sets of button names ("btPlay" ... "btEject"): VisibleButtons
// (which buttons are in the row, in the fixed order above), EnabledButtons (the others are drawn
// disabled) and ColoredButtons (their symbol in the colour players traditionally give it: play
// green, pause and eject olive, stop and record red, the moving ones navy; the others in the
// skin's button text colour).
#pragma once

#include <vector>

#include "skinengine/controls/skin_control.h"

namespace skinengine {

class TSkinMP;

// The button names of a player, in row order.
constexpr const char* kPlayerButtons[] = {"btPlay", "btPause", "btStop",   "btNext", "btPrev",
                                          "btStep", "btBack",  "btRecord", "btEject"};
constexpr int kPlayerButtonCount = 9;

// The window over the player: paints through its TSkinMP, forwards the mouse to the player.
class TWMediaPlayer {
public:
    TWMediaPlayer(TSkinMP* skin, HWND player);
    ~TWMediaPlayer();
    TWMediaPlayer(const TWMediaPlayer&) = delete;
    TWMediaPlayer& operator=(const TWMediaPlayer&) = delete;

    HWND Handle() const { return FHandle; }
    // Takes the player's place: its rectangle in the parent, just above it, and its visibility.
    void FollowPlayer();
    // The button under the mouse while the left button is held; -1 for none.
    int PressedButton() const { return FPressed; }
    // The mouse button went up (here or at the player): no button is pressed any more.
    void Release();

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);

    TSkinMP* FSkin;
    HWND FPlayer;
    HWND FHandle = nullptr;
    int FPressed = -1;
};

class TSkinMP : public TSkinControl {
    TOOLKIT_CLASS(TSkinMP)
public:
    using TSkinControl::TSkinControl;
    ~TSkinMP() override;

    void SkinInit(TVerOruzForm* form, TSkinData* skinData, toolkit::TCanvas* canvas, bool changeColor) override;
    void Unskin() override;
    void AfterDefault(toolkit::TMessage& message) override;
    void DrawControl(HDC dc, const RECT& rect) override;
    void SkinChange() override;
    void ActiveChanged() override;

    // The visible buttons (indexes into kPlayerButtons) and their rectangles in a player of
    // `width` x `height`: the row split evenly, the last button taking what is left.
    struct Button {
        int kind;
        RECT rect;
        bool enabled;
        bool coloured;
    };
    std::vector<Button> Buttons(int width, int height);
    // The index in Buttons() of the button at (x, y), or -1.
    int ButtonAt(int x, int y);

    TWMediaPlayer* FOverlay = nullptr;  // owned
};

// Draws the symbol of button `kind` centred in `rect` in `colour`.
void DrawPlayerSymbol(HDC dc, const RECT& rect, int kind, COLORREF colour);

}  // namespace skinengine
