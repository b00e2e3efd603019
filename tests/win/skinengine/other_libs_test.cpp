// Controls of other component libraries, stood in for by small classes registered under their
// names and publishing only what the skin objects read and write: the glyph strips given to
// check and radio items (read back cell by cell against the skin's strip) and taken back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gallery/other_libs.h"
#include "core/image/blit.h"
#include "element_fixtures.h"
#include "skin_test_support.h"
#include "skinengine/controls/media_player.h"
#include "skinengine/controls/obj_image.h"
#include "skinengine/controls/adv_page.h"
#include "skinengine/controls/buttons.h"
#include "skinengine/controls/edit_updown.h"
#include "skinengine/controls/tabs.h"
#include "support/win_test_support.h"
#include "toolkit/bitmap.h"
#include "toolkit/button_controls.h"
#include "toolkit/panel.h"
#include "toolkit/string_list.h"
#include "toolkit/tab_controls.h"
#include "toolkit/typinfo.h"

namespace other_libs_test {

// A check or radio item drawing its box from CustomGlyphs while UseCustomGlyphs is on.
class TGlyphItem : public toolkit::TCustomControl {
    TOOLKIT_CLASS(TGlyphItem)
public:
    // The item creates its strip on construction, so CustomGlyphs never returns null;
    // SetCustomGlyphs hands the value to that owned bitmap's Assign instead of taking over the
    // pointer.
    explicit TGlyphItem(toolkit::TComponent* owner)
        : TCustomControl(owner), FGlyphs(std::make_unique<toolkit::TBitmap>())
    {
    }
    toolkit::TBitmap* CustomGlyphs() const { return FGlyphs.get(); }
    void SetCustomGlyphs(toolkit::TBitmap* value) { FGlyphs->Assign(value); }
    bool UseCustomGlyphs() const { return FUse; }
    // Every call counts in switches, even one that sets the value already held, so the test can
    // see an off-then-on sequence.
    void SetUseCustomGlyphs(bool value)
    {
        FUse = value;
        ++switches;
    }
    // How many times SetUseCustomGlyphs was called; the first test expects 2 once the skin has
    // given the item its strip.
    int switches = 0;

private:
    std::unique_ptr<toolkit::TBitmap> FGlyphs;
    bool FUse = false;
};
// Only the class name is new: the class info names TGlyphItem as parent and the constructor is
// inherited, so glyph handling is TGlyphItem's.
class TRzCheckBox : public TGlyphItem {
    TOOLKIT_CLASS(TRzCheckBox)
public:
    using TGlyphItem::TGlyphItem;
};
class TRzRadioButton : public TGlyphItem {
    TOOLKIT_CLASS(TRzRadioButton)
public:
    using TGlyphItem::TGlyphItem;
};
// Plain panels under a group's class name; the test below shows items placed in a TRzRadioGroup
// get a recoloured radio skin.
class TRzRadioGroup : public toolkit::TPanel {
    TOOLKIT_CLASS(TRzRadioGroup)
public:
    using TPanel::TPanel;
};
class TRzCheckGroup : public toolkit::TPanel {
    TOOLKIT_CLASS(TRzCheckGroup)
public:
    using TPanel::TPanel;
};

// A check box whose look lives in a Properties object with a Glyph.
class TcxCheckBoxProperties : public toolkit::TPersistent {
    TOOLKIT_CLASS(TcxCheckBoxProperties)
public:
    // Properties own their Glyph from construction, so Glyph() is never null and SetGlyph goes
    // through Assign.
    TcxCheckBoxProperties() : FGlyph(std::make_unique<toolkit::TBitmap>()) {}
    toolkit::TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(toolkit::TBitmap* value) { FGlyph->Assign(value); }

private:
    std::unique_ptr<toolkit::TBitmap> FGlyph;
};
class TcxCheckBox : public toolkit::TCustomControl {
    TOOLKIT_CLASS(TcxCheckBox)
public:
    using TCustomControl::TCustomControl;
    // Published below with a getter only, so the engine reaches the Glyph through this object
    // rather than replacing it.
    TcxCheckBoxProperties* Properties() const { return FProperties.get(); }

private:
    std::unique_ptr<TcxCheckBoxProperties> FProperties = std::make_unique<TcxCheckBoxProperties>();
};

// A media player under a class name of its own; the second media-player test maps it to the
// engine's player kind with a Skin3rd line.
class TMyPlayer : public app::TMediaPlayer {
    TOOLKIT_CLASS(TMyPlayer)
public:
    using TMediaPlayer::TMediaPlayer;
};

// Parented on TTabControl in its class info; the tab-set test expects it skinned as TSkinTab.
class TTabbedNotebook : public toolkit::TTabControl {
    TOOLKIT_CLASS(TTabbedNotebook)
public:
    using TTabControl::TTabControl;
};

// Containers and fields of other libraries known to the class rows by name only.
template <int N>
class TNamedControl : public toolkit::TCustomControl {
    TOOLKIT_CLASS(TNamedControl)
public:
    using TCustomControl::TCustomControl;
    // Published as NumButtons; the TDCEdit cases show the count decides the kind: 1 gives a
    // combo-box skin, 0 an edit skin found by window, 2 none.
    int NumButtons() const { return FNumButtons; }
    void SetNumButtons(int value) { FNumButtons = value; }

private:
    // Starts at 0, so a TDCEdit added without SetNumButtons is the no-button case.
    int FNumButtons = 0;
};
using TMvcPanel = TNamedControl<0>;
using TDBNavigator = TNamedControl<1>;
using TTntComboBox = TNamedControl<2>;
using TDCEdit = TNamedControl<3>;
// Rich edits, memos, tree lists and grids: scroll-bar skins by name, scroll bars or not.
using TwwDBRichEdit = TNamedControl<4>;
using TdxDBMemo = TNamedControl<5>;
using TdxTreeList = TNamedControl<6>;
using TdxDBTreeList = TNamedControl<7>;
using TdxDBGrid = TNamedControl<8>;

}  // namespace other_libs_test

using namespace other_libs_test;
using namespace app;

// Each instantiation takes its class name from the table by N, so N must lie in 0..8; all nine
// share one published integer property.
template <int N>
const toolkit::TClassInfo& TNamedControl<N>::StaticClass()
{
    static const char* names[] = {"TMvcPanel",   "TDBNavigator",  "TTntComboBox", "TDCEdit",  "TwwDBRichEdit",
                                  "TdxDBMemo",   "TdxTreeList",   "TdxDBTreeList", "TdxDBGrid"};
    static const toolkit::TPropInfo props[] = {
        toolkit::PropInt<&TNamedControl::NumButtons, &TNamedControl::SetNumButtons>("NumButtons"),
    };
    // A function-local static, built on first call and kept per instantiation, since
    // TNamedControl<0> and TNamedControl<1> are distinct classes.
    static const toolkit::TClassInfo info =
        toolkit::TClassInfo(names[N], &toolkit::TCustomControl::StaticClass()).WithProps(props);
    return info;
}

// The parent given here is what lets the engine treat the notebook as a tab control.
const toolkit::TClassInfo& TTabbedNotebook::StaticClass()
{
    static const toolkit::TClassInfo info("TTabbedNotebook", &toolkit::TTabControl::StaticClass());
    return info;
}

const toolkit::TClassInfo& TMyPlayer::StaticClass()
{
    static const toolkit::TClassInfo info("TMyPlayer", &app::TMediaPlayer::StaticClass());
    return info;
}

// Both properties sit on TGlyphItem's info; the two item classes below declare no props of their
// own and name this info as parent.
const toolkit::TClassInfo& TGlyphItem::StaticClass()
{
    static const toolkit::TPropInfo props[] = {
        toolkit::PropObj<&TGlyphItem::CustomGlyphs, &TGlyphItem::SetCustomGlyphs>("CustomGlyphs"),
        toolkit::PropBool<&TGlyphItem::UseCustomGlyphs, &TGlyphItem::SetUseCustomGlyphs>("UseCustomGlyphs"),
    };
    static const toolkit::TClassInfo info =
        toolkit::TClassInfo("TGlyphItem", &toolkit::TCustomControl::StaticClass()).WithProps(props);
    return info;
}
const toolkit::TClassInfo& TRzCheckBox::StaticClass()
{
    static const toolkit::TClassInfo info("TRzCheckBox", &TGlyphItem::StaticClass());
    return info;
}
const toolkit::TClassInfo& TRzRadioButton::StaticClass()
{
    static const toolkit::TClassInfo info("TRzRadioButton", &TGlyphItem::StaticClass());
    return info;
}
const toolkit::TClassInfo& TRzRadioGroup::StaticClass()
{
    static const toolkit::TClassInfo info("TRzRadioGroup", &toolkit::TPanel::StaticClass());
    return info;
}
const toolkit::TClassInfo& TRzCheckGroup::StaticClass()
{
    static const toolkit::TClassInfo info("TRzCheckGroup", &toolkit::TPanel::StaticClass());
    return info;
}
const toolkit::TClassInfo& TcxCheckBoxProperties::StaticClass()
{
    static const toolkit::TPropInfo props[] = {
        toolkit::PropObj<&TcxCheckBoxProperties::Glyph, &TcxCheckBoxProperties::SetGlyph>("Glyph"),
    };
    static const toolkit::TClassInfo info =
        toolkit::TClassInfo("TcxCheckBoxProperties", &toolkit::TPersistent::StaticClass()).WithProps(props);
    return info;
}
const toolkit::TClassInfo& TcxCheckBox::StaticClass()
{
    static const toolkit::TPropInfo props[] = {
        toolkit::PropObj<&TcxCheckBox::Properties>("Properties"),
    };
    static const toolkit::TClassInfo info =
        toolkit::TClassInfo("TcxCheckBox", &toolkit::TCustomControl::StaticClass()).WithProps(props);
    return info;
}

namespace {

using namespace skinengine;
using namespace skintest;
using namespace win_testing;

// Side in pixels of each square cell in the test strips.
constexpr int kCell = 6;

// Cell k (1-based) of a strip is a solid colour of its own, so a copied cell shows which it was.
COLORREF cellColour(int k) { return RGB(20 * k, 255 - 20 * k, 40 + 10 * k); }

// Lays frames cells side by side, cell k covering x from (k - 1) * 6 to k * 6; cells(4) is 24 by 6
// pixels, cells(12) 72 by 6.
core::SkinPicture cells(int frames)
{
    core::Bitmap pixels(frames * kCell, kCell);
    // k starts at 1 so each cell's colour equals cellColour of its own frame number.
    for (int k = 1; k <= frames; ++k)
        core::fillRect(pixels.ref(), core::Rect{(k - 1) * kCell, 0, k * kCell, kCell}, static_cast<core::Colour>(cellColour(k)));
    return core::SkinPicture(std::move(pixels), 24);
}

// Which skin cell each cell of a built strip came from (0: none matched).
std::vector<int> cellsOf(toolkit::TBitmap* strip)
{
    // One entry per cell of the built strip, left to right.
    std::vector<int> found;
    core::BitmapRef pixels = strip->Ref();
    // Samples the centre of each cell: x = 3, 9, 15, ..., on row 3; a 54-pixel strip gives nine
    // samples.
    for (int x = kCell / 2; x < strip->Width(); x += kCell) {
        // Four bytes a pixel for Bgra32, otherwise three; in either case the bytes run blue,
        // green, red, hence the swap into RGB below.
        const std::uint8_t* p = pixels.row(kCell / 2) + x * (pixels.format == core::PixelFormat::Bgra32 ? 4 : 3);
        COLORREF c = RGB(p[2], p[1], p[0]);
        int k = 0;
        // Searches only frames 1 to 12, the largest strip the tests build; the loop stops at the
        // first match.
        for (int i = 1; i <= 12 && !k; ++i)
            if (cellColour(i) == c) k = i;
        // A 0 means the sampled colour was none of the strip colours.
        found.push_back(k);
    }
    return found;
}

class OtherLibsTest : public SkinnedFormTest {
protected:
    OtherLibsTest() { addSize = SIZE{120, 40}; }
    // Gives four-cell check and radio strips, each cell a colour of its own, so cellsOf can tell
    // which skin cell each built cell copied.
    void prepareSkin(TSkinTestForm& testForm) override
    {
        core::TDataSkinButton& buttons = *testForm.SkinData1->Buttons;
        buttons.CheckButton = cells(4);
        buttons.CheckButtonFrame = 4;
        buttons.RadioButton = cells(4);
        buttons.RadioButtonFrame = 4;
    }
    // The glyph-strip object the window object gives the control, or null.
    TSkinObjImage* mappedImage(toolkit::TControl* control)
    {
        // Skins just this control, then looks its skin object up; the cast yields null both when
        // none was made and when it is of another kind.
        object->SkinControl(control, form.get());
        return dynamic_cast<TSkinObjImage*>(skinOf(control));
    }
};

TEST_F(OtherLibsTest, GlyphItemsGetTheSkinsCellsAndGiveThemBack)
{
    auto* check = add<TRzCheckBox>();
    // A TRzCheckBox is mapped to a glyph-strip object in check-box mode, with no recolouring.
    TSkinObjImage* skin = mappedImage(check);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->FMode, oiCheckBox);
    EXPECT_FALSE(skin->FChangeColor);
    // Unchecked, checked, indeterminate; pressed alike; then disabled. Four cells have no
    // indeterminate look: the checked disabled one stands in.
    EXPECT_EQ(cellsOf(check->CustomGlyphs()), (std::vector<int>{1, 2, 4, 1, 2, 4, 3, 4, 4}));
    // Fuchsia marks the transparent pixels of the built strip.
    EXPECT_EQ(check->CustomGlyphs()->TransparentColor(), toolkit::clFuchsia);
    EXPECT_TRUE(check->UseCustomGlyphs());
    EXPECT_EQ(check->switches, 2);  // off, then on: the control takes up the new strip

    auto* radio = add<TRzRadioButton>();
    ASSERT_NE(mappedImage(radio), nullptr);
    // Radio items have no indeterminate state: unchecked and checked, the same two again for
    // pressed, then disabled unchecked (3) and checked (4).
    EXPECT_EQ(cellsOf(radio->CustomGlyphs()), (std::vector<int>{1, 2, 1, 2, 3, 4}));
    EXPECT_TRUE(radio->UseCustomGlyphs());

    // This control gets glyph mode and its strip is written into Properties()->Glyph instead of
    // CustomGlyphs.
    auto* cx = add<TcxCheckBox>();
    TSkinObjImage* glyphSkin = mappedImage(cx);
    ASSERT_NE(glyphSkin, nullptr);
    EXPECT_EQ(glyphSkin->FMode, oiGlyph);
    EXPECT_EQ(cellsOf(cx->Properties()->Glyph()), (std::vector<int>{1, 2, 1, 2, 3, 4}));
    EXPECT_EQ(cx->Properties()->Glyph()->TransparentColor(), toolkit::clFuchsia);

    // Unskin takes the strip back: the check box stops using custom glyphs and the other control's
    // Glyph is emptied.
    skin->Unskin();
    EXPECT_FALSE(check->UseCustomGlyphs());
    glyphSkin->Unskin();
    EXPECT_TRUE(cx->Properties()->Glyph()->Empty());
}

TEST_F(OtherLibsTest, FiveCheckCellsGiveTheIndeterminateLookAndASkinChangeRebuilds)
{
    auto* check = add<TRzCheckBox>();
    TSkinObjImage* skin = mappedImage(check);
    ASSERT_NE(skin, nullptr);
    core::TDataSkinButton& buttons = *form->SkinData1->Buttons;
    // SkinChange rebuilds the existing object's strip from the new skin cells without mapping the
    // control again.
    buttons.CheckButton = cells(5);
    buttons.CheckButtonFrame = 5;
    skin->SkinChange();
    // With a fifth cell, the indeterminate positions (3, 6, 9) take cell 5 instead of cell 4.
    EXPECT_EQ(cellsOf(check->CustomGlyphs()), (std::vector<int>{1, 2, 5, 1, 2, 5, 3, 4, 5}));

    // Twelve cells: three groups of four (normal first, disabled last).
    buttons.CheckButton = cells(12);
    // Group g (from 0) starts at cell 4g + 1: normal unchecked, checked and indeterminate are
    // cells 1, 5, 9, pressed repeats them, and the disabled ones are 4, 8, 12.
    buttons.CheckButtonFrame = 12;
    skin->SkinChange();
    EXPECT_EQ(cellsOf(check->CustomGlyphs()), (std::vector<int>{1, 5, 9, 1, 5, 9, 4, 8, 12}));

    // A skin without check cells leaves the control's strip as it was.
    buttons.CheckButton = {};
    skin->SkinChange();
    EXPECT_EQ(check->CustomGlyphs()->Width(), 9 * kCell);
}

TEST_F(OtherLibsTest, RowsAndGroupsNeedTheirSwitches)
{
    // The library's groups give each item a recoloured glyph skin; other groups the engine's own.
    auto* group = add<TRzRadioGroup>();
    auto* item = add<TRzRadioButton>(group);
    // Skinning the group also skins the item inside it; the item's object is fetched directly.
    object->SkinControl(group, form.get());
    auto* skin = dynamic_cast<TSkinObjImage*>(skinOf(item));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->FMode, oiRadio);
    // Inside the library's radio group the item's glyph skin is recoloured, unlike a lone item.
    EXPECT_TRUE(skin->FChangeColor);

    auto* checks = add<TRzCheckGroup>();
    auto* box = add<TRzCheckBox>(checks);
    object->SkinControl(checks, form.get());
    skin = dynamic_cast<TSkinObjImage*>(skinOf(box));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->FMode, oiCheckBox);

    // With both switches off, no item kind gets a glyph skin, not even TcxCheckBox or an item
    // reached through its group.
    form->SkinData1->SetSkinControls(form->SkinData1->SkinControls() - TSkinControlTypes{xcCheckBox, xcRadioButton});
    EXPECT_EQ(mappedImage(add<TRzCheckBox>()), nullptr);
    EXPECT_EQ(mappedImage(add<TRzRadioButton>()), nullptr);
    EXPECT_EQ(mappedImage(add<TcxCheckBox>()), nullptr);
    auto* offGroup = add<TRzRadioGroup>();
    auto* offItem = add<TRzRadioButton>(offGroup);
    object->SkinControl(offGroup, form.get());
    EXPECT_EQ(skinOf(offItem), nullptr);
}

// Where a window lies in its parent, as left, top, right, bottom.
std::vector<LONG> inParent(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    // Converts the two corners from screen coordinates to the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

TEST_F(OtherLibsTest, MediaPlayersAreCoveredByTheSkinsRowWhichFollowsThemAndPassesClicksOn)
{
    auto* player = add<TMediaPlayer>();
    std::vector<TMPBtnType> clicked;
    player->OnClick = [&](TMediaPlayer*, TMPBtnType button) { clicked.push_back(button); };
    // The comma runs SkinControl first, then skinOf fetches the object it made.
    auto* skin = dynamic_cast<TSkinMP*>((object->SkinControl(player, form.get()), skinOf(player)));
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(skin->FOverlay, nullptr);
    HWND overlay = skin->FOverlay->Handle();
    ASSERT_TRUE(IsWindow(overlay));
    EXPECT_EQ(GetParent(overlay), form->Handle());
    // The overlay covers exactly the player's rectangle in the form.
    EXPECT_EQ(inParent(overlay), inParent(player->Handle()));
    EXPECT_TRUE(IsWindowVisible(overlay));
    EXPECT_EQ(GetWindow(overlay, GW_HWNDNEXT), player->Handle());  // just above the player

    player->SetBounds(30, 50, 180, 30);
    pumpPending();
    // A move and resize of the player is followed by the overlay once pending messages are
    // handled.
    EXPECT_EQ(inParent(overlay), inParent(player->Handle()));
    player->SetVisible(false);
    pumpPending();
    EXPECT_FALSE(IsWindowVisible(overlay));
    player->SetVisible(true);
    pumpPending();
    EXPECT_TRUE(IsWindowVisible(overlay));

    // x = 25 on a 180-pixel player falls in button 1, which the next line confirms.
    SendMessageW(overlay, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 12));
    EXPECT_EQ(skin->FOverlay->PressedButton(), 1);  // 180 / 9 = 20 pixels a button
    SendMessageW(overlay, WM_LBUTTONUP, 0, MAKELPARAM(25, 12));
    EXPECT_EQ(skin->FOverlay->PressedButton(), -1);
    // The click is passed on to the player as btPause, the kind of button 1.
    EXPECT_EQ(clicked, std::vector<TMPBtnType>{btPause});  // the player saw the click where it was

    // Skinning switched off shows the player's own row; on again, the skin's.
    SendMessageW(player->Handle(), WM_SKINSTATE, 0, 0);
    RedrawWindow(overlay, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(IsWindowVisible(overlay));
    SendMessageW(player->Handle(), WM_SKINSTATE, 1, 0);
    pumpPending();
    EXPECT_TRUE(IsWindowVisible(overlay));

    skin->Unskin();
    // Unskin destroys the overlay window.
    EXPECT_FALSE(IsWindow(overlay));

    // A player that goes takes its row with it.
    auto* second = add<TMediaPlayer>();
    object->SkinControl(second, form.get());
    auto* secondSkin = dynamic_cast<TSkinMP*>(skinOf(second));
    ASSERT_NE(secondSkin, nullptr);
    HWND secondOverlay = secondSkin->FOverlay->Handle();
    // Freeing the player destroys its overlay too.
    second->Free();
    EXPECT_FALSE(IsWindow(secondOverlay));
}

TEST_F(OtherLibsTest, MediaPlayerButtonsShowTheSkinsFacesAndTheirSymbols)
{
    // Button faces: frame k of the strip is a solid colour of its own.
    core::TDataSkinButton& buttons = *form->SkinData1->Buttons;
    // Five solid face cells, no transparency and no margins, so a sampled face pixel is exactly
    // one cell's colour.
    buttons.Bitmap = cells(5);
    buttons.Frame = 5;
    buttons.Trans = 0;
    buttons.Margins = {};
    auto* player = add<TMediaPlayer>();
    player->SetBounds(10, 10, 150, 40);
    // Three visible buttons on a 150-pixel player make 50-pixel buttons; eject is left out of the
    // enabled set, so it is drawn disabled.
    player->SetVisibleButtons({btPlay, btStop, btEject});
    player->SetEnabledButtons({btPlay, btStop});
    player->SetColoredButtons({btPlay});
    auto* skin = dynamic_cast<TSkinMP*>((object->SkinControl(player, form.get()), skinOf(player)));
    ASSERT_NE(skin, nullptr);
    HWND overlay = skin->FOverlay->Handle();
    RedrawWindow(overlay, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(pumpUntilPainted(overlay));
    core::Bitmap shot = captureClient(overlay);

    // Three buttons of 50 pixels: faces normal, normal, disabled.
    EXPECT_EQ(colourAt(shot, 3, 3), cellColour(bfNormal));
    EXPECT_EQ(colourAt(shot, 53, 3), cellColour(bfNormal));
    EXPECT_EQ(colourAt(shot, 103, 3), cellColour(bfDisabled));
    // Play in its colour, stop in the skin's text colour, eject greyed.
    EXPECT_EQ(colourAt(shot, 22, 20), RGB(0, 128, 0));
    EXPECT_EQ(colourAt(shot, 75, 20), toolkit::ColorToRGB(skin->SkinTextColor()));
    EXPECT_EQ(colourAt(shot, 125, 29), GetSysColor(COLOR_BTNSHADOW));

    // Pressed: the pressed face under the mouse.
    SendMessageW(overlay, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 20));
    RedrawWindow(overlay, nullptr, nullptr, RDW_UPDATENOW);
    shot = captureClient(overlay);
    EXPECT_EQ(colourAt(shot, 53, 3), cellColour(bfPressed));
    SendMessageW(overlay, WM_LBUTTONUP, 0, MAKELPARAM(60, 20));

    // Kinds and the switch: a Skin3rd line reaches the player, xcButton off leaves it alone.
    form->SkinData1->Skin3rd()->Insert(0, "TMyPlayer=mediaplayer");
    EXPECT_NE(dynamic_cast<TSkinMP*>((object->SkinControl(add<TMyPlayer>(), form.get()), object->Controls.back())), nullptr);
    // With the button switch off, a plain TMediaPlayer gets no skin object.
    form->SkinData1->SetSkinControls(form->SkinData1->SkinControls() - TSkinControlTypes{xcButton});
    auto* off = add<TMediaPlayer>();
    object->SkinControl(off, form.get());
    EXPECT_EQ(skinOf(off), nullptr);
}

// The Tabs strip: cell 1 and cell 2 solid, no margins.
void giveTabs(TSkinData* skin)
{
    // A fresh Tabs object with two solid cells replaces any Tabs the skin had.
    skin->Tabs = std::make_unique<core::TDataSkinBorder>("Tabs");
    skin->Tabs->Bitmap = cells(2);
    skin->Tabs->Frame = 2;
    skin->Tabs->NormalColour2 = RGB(0, 0, 0);
    skin->Tabs->MouseOverColour2 = RGB(0, 0, 0);
}

TEST_F(OtherLibsTest, PageControlsGetTheTabCellsAsTheirPicturesAndLoseThemAgain)
{
    giveTabs(form->SkinData1);
    // TAdvPageControl is skinned only through this Skin3rd mapping line.
    form->SkinData1->Skin3rd()->Insert(0, "TAdvPageControl=advpagecontrol");
    auto* pages = add<TAdvPageControl>();
    object->SkinControl(pages, form.get());
    auto* skin = dynamic_cast<TSkinAdvPage*>(skinOf(pages));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->FMode, 4);
    EXPECT_TRUE(skin->FChangeColor);
    // The normal tab picture takes cell 1 and the active one cell 2, both sized to kAdvTabWidth by
    // kAdvTabHeight.
    toolkit::TBitmap* tab = pages->TabBackGround()->Bitmap();
    toolkit::TBitmap* active = pages->TabBackGroundActive()->Bitmap();
    ASSERT_EQ(tab->Width(), kAdvTabWidth);
    ASSERT_EQ(tab->Height(), kAdvTabHeight);
    EXPECT_EQ(cellsOf(tab).front(), 1);
    EXPECT_EQ(cellsOf(active).front(), 2);

    // The scroller that appears later is skinned at the next paint.
    HWND scroller = CreateWindowExW(0, L"msctls_updown32", L"", WS_CHILD | WS_VISIBLE, 80, 0, 30, 20, pages->Handle(),
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(scroller, nullptr);
    RedrawWindow(pages->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_NE(skin->FUpDown, nullptr);
    EXPECT_EQ(skin->FUpDown->FHandle, scroller);

    // Unskin removes both tab pictures from the control.
    skin->Unskin();
    EXPECT_EQ(pages->TabBackGround()->Graphic(), nullptr);
    EXPECT_EQ(pages->TabBackGroundActive()->Graphic(), nullptr);

    // Without the tab switch a new page control gets no skin object.
    form->SkinData1->SetSkinControls(form->SkinData1->SkinControls() - TSkinControlTypes{xcTab});
    auto* off = add<TAdvPageControl>();
    object->SkinControl(off, form.get());
    EXPECT_EQ(skinOf(off), nullptr);
}

TEST_F(OtherLibsTest, TabSetsHangTheirTabsFromTheStripAndAClickChoosesTheTabDrawn)
{
    // Clears the strip when the skin has Tabs, so the first tab set sees no usable Tabs picture.
    if (form->SkinData1->Tabs) form->SkinData1->Tabs->Bitmap = {};
    auto* plain = add<TTabSet>();
    object->SkinControl(plain, form.get());
    EXPECT_EQ(skinOf(plain), nullptr);  // a skin without Tabs leaves tab sets alone

    giveTabs(form->SkinData1);
    auto* tabs = add<TTabSet>();
    tabs->SetBounds(10, 10, 300, 24);
    tabs->Tabs()->Add("First");
    tabs->Tabs()->Add("Second");
    tabs->SetTabIndex(1);
    object->SkinControl(tabs, form.get());
    auto* skin = dynamic_cast<TSkinTab31*>(skinOf(tabs));
    ASSERT_NE(skin, nullptr);
    HDC dc = GetDC(tabs->Handle());
    // TabRects is handed the tab set's own DC and released right after; the two tabs must lie edge
    // to edge.
    const std::vector<RECT> rects = skin->TabRects(dc);
    ReleaseDC(tabs->Handle(), dc);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].right, rects[1].left);

    RedrawWindow(tabs->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_TRUE(pumpUntilPainted(tabs->Handle()));
    core::Bitmap shot = captureClient(tabs->Handle());
    // Tab 1 is the chosen one (SetTabIndex(1)), so it shows the focused cell and tab 0 the normal
    // cell; right of the last tab is the skin's face colour.
    EXPECT_EQ(colourAt(shot, rects[0].left + 2, 2), cellColour(tfNormal));
    EXPECT_EQ(colourAt(shot, rects[1].left + 2, 2), cellColour(tfFocused));
    EXPECT_EQ(colourAt(shot, rects[1].right + 10, 2), toolkit::ColorToRGB(skin->SkinFaceColor()));

    // A press and release inside tab 0 makes it the chosen tab.
    SendMessageW(tabs->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rects[0].left + 3, 5));
    SendMessageW(tabs->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(rects[0].left + 3, 5));
    EXPECT_EQ(tabs->TabIndex(), 0);

    // The tabbed notebook is a tab control.
    auto* notebook = add<TTabbedNotebook>();
    object->SkinControl(notebook, form.get());
    ASSERT_NE(skinOf(notebook), nullptr);
    // The class name shows the notebook gets the tab-control skin and not the tab-set one.
    EXPECT_STREQ(skinOf(notebook)->ClassName().c_str(), "TSkinTab");
}

TEST_F(OtherLibsTest, ContainersFieldsAndScrolledControlsKnownByName)
{
    // Gives an empty name when the control has no skin object, so the no-skin cases compare
    // against "".
    auto skinName = [&](toolkit::TControl* control) {
        TSkinControl* skin = skinOf(control);
        return skin ? skin->ClassName() : std::string();
    };
    // A model-view panel: only its children are skinned.
    auto* mvc = add<TMvcPanel>();
    auto* inMvc = add<toolkit::TButton>(mvc);
    object->SkinControl(mvc, form.get());
    EXPECT_EQ(skinName(mvc), "");
    EXPECT_EQ(skinName(inMvc), "TSkinButton");

    // A data navigator: recoloured, and each of its buttons skinned.
    auto* navigator = add<TDBNavigator>();
    auto* inNavigator = add<toolkit::TButton>(navigator);
    object->SkinControl(navigator, form.get());
    EXPECT_EQ(skinName(navigator), "TSkinBox");
    EXPECT_TRUE(skinOf(navigator)->FChangeColor);
    EXPECT_EQ(skinName(inNavigator), "TSkinButton");

    auto* tnt = add<TTntComboBox>();
    object->SkinControl(tnt, form.get());
    EXPECT_EQ(skinName(tnt), "TSkinComBox");

    // An edit with buttons: one makes it a combo box, none an edit skinned by its window.
    auto* combo = add<TDCEdit>();
    combo->SetNumButtons(1);
    object->SkinControl(combo, form.get());
    EXPECT_EQ(skinName(combo), "TSkinComBox");
    auto* edit = add<TDCEdit>();
    object->SkinControl(edit, form.get());
    // An edit with no buttons is not found through skinOf; its object is found in Controls by
    // matching the window handle.
    TSkinControl* byHandle = nullptr;
    for (TSkinControl* skin : object->Controls)
        if (skin->FHandle == edit->Handle()) byHandle = skin;
    ASSERT_NE(byHandle, nullptr);
    EXPECT_EQ(byHandle->ClassName(), "TSkinEdit");
    auto* many = add<TDCEdit>();
    many->SetNumButtons(2);
    object->SkinControl(many, form.get());
    EXPECT_EQ(skinName(many), "");

    // Each of the five scrolled kinds is given only a scroll-bar skin, named by its class in any
    // failure.
    for (toolkit::TControl* scrolled : std::initializer_list<toolkit::TControl*>{
             add<TwwDBRichEdit>(), add<TdxDBMemo>(), add<TdxTreeList>(), add<TdxDBTreeList>(), add<TdxDBGrid>()}) {
        SCOPED_TRACE(scrolled->ClassName());
        object->SkinControl(scrolled, form.get());
        EXPECT_EQ(skinName(scrolled), "TSkinScrollbar");
    }
    // Without the scroll-bar switch they stay as they are.
    form->SkinData1->SetSkinControls(form->SkinData1->SkinControls() - TSkinControlTypes{xcScrollbar});
    auto* grid = add<TdxDBGrid>();
    object->SkinControl(grid, form.get());
    EXPECT_EQ(skinName(grid), "");
}

}  // namespace
