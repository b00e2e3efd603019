// The stand-ins for other libraries' controls and their place in the skin preview.
#include "app/gallery/other_libs.h"

#include "toolkit/canvas.h"
#include "toolkit/graphics.h"
#include "toolkit/label.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace app {

using namespace toolkit;

namespace {

// Names in TMPBtnType order, so an enum value indexes its name directly. Paint reads past the
// first two characters.
constexpr const char* kButtonNames[] = {"btPlay", "btPause", "btStop",   "btNext", "btPrev",
                                        "btStep", "btBack",  "btRecord", "btEject"};

}  // namespace

// Pairs the type name with the name table so the property system can name members of a TButtonSet.
const TEnumInfo MPBtnTypeInfo{"TMPBtnType", kButtonNames};

// --- TMediaPlayer ------------------------------------------------------------------------------

const TClassInfo& TMediaPlayer::StaticClass()
{
    // Function-local statics are built once, on the first call. All three set properties share
    // MPBtnTypeInfo for their member names.
    static const TPropInfo props[] = {
        PropSet<&TMediaPlayer::ColoredButtons, &TMediaPlayer::SetColoredButtons>("ColoredButtons", MPBtnTypeInfo),
        PropSet<&TMediaPlayer::EnabledButtons, &TMediaPlayer::SetEnabledButtons>("EnabledButtons", MPBtnTypeInfo),
        PropSet<&TMediaPlayer::VisibleButtons, &TMediaPlayer::SetVisibleButtons>("VisibleButtons", MPBtnTypeInfo),
    };
    // Naming TCustomControl's info as the parent lets lookups continue into the inherited
    // properties.
    static const TClassInfo info = TClassInfo("TMediaPlayer", &TCustomControl::StaticClass()).WithProps(props);
    return info;
}

// Each setter stores the set and invalidates, so the next Paint shows the change.
void TMediaPlayer::SetVisibleButtons(TButtonSet value)
{
    FVisible = value;
    Invalidate();
}

void TMediaPlayer::SetEnabledButtons(TButtonSet value)
{
    FEnabled = value;
    Invalidate();
}

void TMediaPlayer::SetColoredButtons(TButtonSet value)
{
    FColored = value;
    Invalidate();
}

// Splits the client width evenly among the visible buttons. Visible button k spans width*k/count
// up to width*(k+1)/count. With width 279 and 9 visible, the edges are 31, 62 and so on, so x=40
// gives index 1, btPause. The function returns false when nothing is visible or the point lies
// outside the client area.
bool TMediaPlayer::ButtonAt(int x, int y, TMPBtnType& button)
{
    int count = 0;
    for (int b = btPlay; b <= btEject; ++b) count += FVisible.Contains(static_cast<TMPBtnType>(b)) ? 1 : 0;
    const int width = ClientWidth();
    if (count == 0 || x < 0 || y < 0 || x >= width || y >= ClientHeight()) return false;
    int index = 0;
    for (int b = btPlay; b <= btEject; ++b) {
        if (!FVisible.Contains(static_cast<TMPBtnType>(b))) continue;
        if (x < width * (index + 1) / count || index + 1 == count) {
            button = static_cast<TMPBtnType>(b);
            return true;
        }
        ++index;
    }
    return false;
}

void TMediaPlayer::WndProc(TMessage& message)
{
    TMPBtnType button{};
    // Coordinates are cast to short so points left of or above the control turn negative and fail
    // ButtonAt's range check. OnClick fires only on release over a visible, enabled button while
    // the control is enabled and a handler is set. The base WndProc still runs for every message.
    if (message.Msg == WM_LBUTTONUP &&
        ButtonAt(static_cast<short>(LOWORD(message.LParam)), static_cast<short>(HIWORD(message.LParam)), button) &&
        FEnabled.Contains(button) && Enabled() && OnClick)
        OnClick(this, button);
    TCustomControl::WndProc(message);
}

void TMediaPlayer::Paint()
{
    // Unskinned: plain raised buttons with their names' first letters.
    RECT client = ClientRect();
    // Uses the same width split as ButtonAt, so the painted buttons line up with the hit test.
    int count = 0;
    for (int b = btPlay; b <= btEject; ++b) count += FVisible.Contains(static_cast<TMPBtnType>(b)) ? 1 : 0;
    HDC dc = Canvas()->Handle();
    int index = 0;
    // The count test stops the loop before any division when no button is visible.
    for (int b = btPlay; b <= btEject && count; ++b) {
        if (!FVisible.Contains(static_cast<TMPBtnType>(b))) continue;
        RECT r{client.right * index / count, 0, client.right * (index + 1) / count, client.bottom};
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
        // Skipping two characters drops the "bt" prefix, and DrawTextW draws only one character:
        // btPlay shows "P".
        std::wstring name = toWide(kButtonNames[b] + 2);
        DrawTextW(dc, name.c_str(), 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ++index;
    }
}

// --- TTabSet -----------------------------------------------------------------------------------

const TClassInfo& TTabSet::StaticClass()
{
    // TabIndex is read and written through the setter; Tabs is published by getter only, as an
    // object.
    static const TPropInfo props[] = {
        PropInt<&TTabSet::TabIndex, &TTabSet::SetTabIndex>("TabIndex"),
        PropObj<&TTabSet::Tabs>("Tabs"),
    };
    static const TClassInfo info = TClassInfo("TTabSet", &TCustomControl::StaticClass()).WithProps(props);
    return info;
}

// No range check is made. An index matching no tab just leaves every tab drawn short.
void TTabSet::SetTabIndex(int value)
{
    FTabIndex = value;
    Invalidate();
}

void TTabSet::Paint()
{
    // Unskinned: the names side by side, the chosen one in bold.
    HDC dc = Canvas()->Handle();
    // Tabs start 4 pixels in. Each tab is its text width plus 18, and unchosen tabs are 3 pixels
    // shorter. For example, 40-pixel text at x=4 spans 4 to 62, and the next tab starts at 62.
    int x = 4;
    for (int i = 0; i < FTabs->Count(); ++i) {
        std::wstring name = toWide(FTabs->Strings(i));
        SIZE size{};
        GetTextExtentPoint32W(dc, name.c_str(), static_cast<int>(name.size()), &size);
        RECT r{x, 0, x + size.cx + 18, ClientHeight() - (i == FTabIndex ? 0 : 3)};
        DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_RIGHT | BF_BOTTOM);
        DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        x = r.right;
    }
}

// --- TAdvPageControl ---------------------------------------------------------------------------

const TClassInfo& TAdvPageControl::StaticClass()
{
    static const TPropInfo props[] = {
        PropObj<&TAdvPageControl::TabBackGround>("TabBackGround"),
        PropObj<&TAdvPageControl::TabBackGroundActive>("TabBackGroundActive"),
    };
    // Chaining to TTabSet's info makes TabIndex and Tabs reachable alongside the two picture
    // properties.
    static const TClassInfo info = TClassInfo("TAdvPageControl", &TTabSet::StaticClass()).WithProps(props);
    return info;
}

void TAdvPageControl::Paint()
{
    // Tabs of 90 x 21 along the top from the two pictures (or plain without them), then the page.
    constexpr int kTabWidth = 90, kTabHeight = 21;
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    // The page fills everything below the 21-pixel tab strip.
    RECT page{0, kTabHeight, ClientWidth(), ClientHeight()};
    DrawEdge(dc, &page, EDGE_RAISED, BF_RECT);
    // Transparent background mode keeps the caption text from painting a box over the tab picture.
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < FTabs->Count(); ++i) {
        // Tab i spans 2+90i to 2+90(i+1), so the third tab covers 182 to 272. The tabs are not
        // clipped to the client width.
        RECT r{2 + i * kTabWidth, 0, 2 + (i + 1) * kTabWidth, kTabHeight};
        // The active picture goes to the tab at FTabIndex and the other picture to the rest. A
        // picture with no graphic, or an empty one, falls back to a drawn raised edge.
        TPicture* picture = i == FTabIndex ? FActive.get() : FTab.get();
        if (picture->Graphic() && !picture->Graphic()->Empty())
            canvas->StretchDraw(r, picture->Graphic());
        else
            DrawEdge(dc, &r, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
        std::wstring name = toWide(FTabs->Strings(i));
        DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

// --- in the preview ----------------------------------------------------------------------------

void MapOtherLibKinds(skinengine::TSkinData* skin) { skin->Skin3rd()->Add("TAdvPageControl=advpagecontrol"); }

// The heading sits at top, the tab set 16 below it, the media player 42 below it, and the page
// control 300 to the right at top+22.
void AddOtherLibKinds(TForm* form, int left, int top)
{
    auto* heading = new TLabel(form);
    heading->SetParent(form);
    heading->SetBounds(left, top, 400, 16);
    heading->SetCaption(L"Other libraries: tab set, media player, page control");

    auto* tabs = new TTabSet(form);
    tabs->SetParent(form);
    tabs->SetBounds(left, top + 16, 280, 22);
    for (const char* name : {"Photos", "Prints", "Passports"}) tabs->Tabs()->Add(name);
    tabs->SetTabIndex(1);

    auto* player = new TMediaPlayer(form);
    player->SetParent(form);
    // A width of 279 gives each of the nine visible buttons exactly 31 pixels.
    player->SetBounds(left, top + 42, 279, 26);
    // btRecord and btEject are left out, so clicks on them never reach OnClick.
    player->SetEnabledButtons({btPlay, btPause, btStop, btNext, btPrev, btStep, btBack});
    player->SetColoredButtons({btPlay, btPause, btStop, btRecord, btEject});

    auto* pages = new TAdvPageControl(form);
    pages->SetParent(form);
    pages->SetBounds(left + 300, top + 22, 410, 46);
    for (const char* name : {"Size", "Crop", "Export"}) pages->Tabs()->Add(name);
}

}  // namespace app
