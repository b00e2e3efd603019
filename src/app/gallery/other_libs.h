// Stand-ins for controls of other component libraries, so that the skin preview (and the tests
// of the engine) can show what the engine does with them: small toolkit classes registered under
// those libraries' class names, publishing only what the engine reads and writes. No code of
// those libraries is used.
//
// - TMediaPlayer: a row of equal buttons (VisibleButtons, EnabledButtons, ColoredButtons);
//   a click on an enabled button is reported through OnClick with the button;
// - TTabSet: an old-style tab set, names in Tabs, the chosen one in TabIndex;
// - TAdvPageControl: a page control that paints its tabs from TabBackGround and
//   TabBackGroundActive (stretched) with names in Tabs, the active one in TabIndex.
#pragma once

#include <functional>
#include <memory>

#include "skinengine/skin_data.h"
#include "toolkit/bitmap.h"
#include "toolkit/controls.h"
#include "toolkit/forms.h"
#include "toolkit/string_list.h"

namespace app {

enum TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject };
using TButtonSet = toolkit::TSet<TMPBtnType>;
extern const toolkit::TEnumInfo MPBtnTypeInfo;

class TMediaPlayer : public toolkit::TCustomControl {
    TOOLKIT_CLASS(TMediaPlayer)
public:
    using TCustomControl::TCustomControl;
    TButtonSet VisibleButtons() const { return FVisible; }
    void SetVisibleButtons(TButtonSet value);
    TButtonSet EnabledButtons() const { return FEnabled; }
    void SetEnabledButtons(TButtonSet value);
    TButtonSet ColoredButtons() const { return FColored; }
    void SetColoredButtons(TButtonSet value);
    // The visible button at (x, y) of the client area; false for none.
    bool ButtonAt(int x, int y, TMPBtnType& button);

    std::function<void(TMediaPlayer*, TMPBtnType)> OnClick;

protected:
    void WndProc(toolkit::TMessage& message) override;
    void Paint() override;

private:
    static constexpr TButtonSet kAll{btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btRecord, btEject};
    TButtonSet FVisible = kAll;
    TButtonSet FEnabled = kAll;
    TButtonSet FColored = kAll;
};

class TTabSet : public toolkit::TCustomControl {
    TOOLKIT_CLASS(TTabSet)
public:
    using TCustomControl::TCustomControl;
    toolkit::TStringList* Tabs() const { return FTabs.get(); }
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int value);

protected:
    void Paint() override;
    std::unique_ptr<toolkit::TStringList> FTabs = std::make_unique<toolkit::TStringList>();
    int FTabIndex = 0;
};

class TAdvPageControl : public TTabSet {
    TOOLKIT_CLASS(TAdvPageControl)
public:
    using TTabSet::TTabSet;
    toolkit::TPicture* TabBackGround() const { return FTab.get(); }
    toolkit::TPicture* TabBackGroundActive() const { return FActive.get(); }

protected:
    void Paint() override;

private:
    std::unique_ptr<toolkit::TPicture> FTab = std::make_unique<toolkit::TPicture>();
    std::unique_ptr<toolkit::TPicture> FActive = std::make_unique<toolkit::TPicture>();
};

// The Skin3rd line that maps the page control to its kind (the others have class rows).
void MapOtherLibKinds(skinengine::TSkinData* skin);
// Under a heading at (left, top): a tab set above a media player, a page control beside them.
void AddOtherLibKinds(toolkit::TForm* form, int left, int top);

}  // namespace app
