// TCustomTabControl, TTabControl, TTabSheet and TPageControl.
#include "toolkit/tab_controls.h"

#include <algorithm>

#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Listed in the order of the TTabPosition enumerators (tpTop, tpBottom, tpLeft, tpRight), so the
// name at position i belongs to the value i.
constexpr const char* kTabPositionNames[] = {"tpTop", "tpBottom", "tpLeft", "tpRight"};

}  // namespace

const TEnumInfo TabPositionInfo{"TTabPosition", kTabPositionNames};

// --- TCustomTabControl -------------------------------------------------------------------------

const TClassInfo& TCustomTabControl::StaticClass()
{
    // Built once, on the first call: the chosen subset of TWinControl's published properties,
    // followed by the tab control's own properties.
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Align", "Enabled", "Font", "ParentFont", "ParentShowHint", "ShowHint",
                                              "TabOrder", "TabStop", "Visible", "OnEnter", "OnExit"});
        list.insert(list.end(), {
            PropBool<&TCustomTabControl::MultiLine, &TCustomTabControl::SetMultiLine>("MultiLine"),
            PropInt<&TCustomTabControl::TabIndex, &TCustomTabControl::SetTabIndex>("TabIndex"),
            PropEnum<&TCustomTabControl::TabPosition, &TCustomTabControl::SetTabPosition>("TabPosition", TabPositionInfo),
            PropEvent<&TCustomTabControl::OnChange>("OnChange"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TCustomTabControl", &TWinControl::StaticClass()).WithProps(props);
    return info;
}

TCustomTabControl::TCustomTabControl(TComponent* owner) : TWinControl(owner)
{
    // csAcceptsControls lets child controls, such as the sheets of a page control, be placed on
    // the tab control.
    FControlStyle = {csAcceptsControls, csDoubleClicks, csOpaque};
    // Default bounds are 289 by 193.
    setBoundsFields(0, 0, 289, 193);
    SetTabStop(true);
}

TCustomTabControl::~TCustomTabControl() = default;

void TCustomTabControl::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, WC_TABCONTROLW);
    // WS_CLIPCHILDREN keeps the tab control's painting out of the areas covered by its child
    // windows, such as the visible sheet.
    params.Style |= WS_CLIPCHILDREN;
    // Side tabs exist only in several rows.
    if (FMultiLine || FTabPosition == tpLeft || FTabPosition == tpRight) params.Style |= TCS_MULTILINE;
    // tpTop needs no flag because it is the control's default. tpRight is drawn as vertical tabs
    // moved to the right side.
    switch (FTabPosition) {
    case tpBottom: params.Style |= TCS_BOTTOM; break;
    case tpLeft: params.Style |= TCS_VERTICAL; break;
    case tpRight: params.Style |= TCS_VERTICAL | TCS_RIGHT; break;
    default: break;
    }
}

void TCustomTabControl::CreateWnd()
{
    TWinControl::CreateWnd();
    // This runs after the base class has made the window, because UpdateTabs does nothing without
    // a handle. Every new window starts empty, including one made by RecreateWnd, so the captions
    // are put in again each time.
    UpdateTabs();
}

void TCustomTabControl::UpdateTabs()
{
    if (!FHandle) return;
    // Every item is dropped and all captions are inserted again in order, rather than the old and
    // new lists being compared.
    SendMessageW(FHandle, TCM_DELETEALLITEMS, 0, 0);
    std::vector<std::wstring> captions = TabCaptions();
    for (std::size_t i = 0; i < captions.size(); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // The pointer refers into captions, which stays alive until the loop ends.
        item.pszText = captions[i].data();
        SendMessageW(FHandle, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // Keeps the cached index within the new tab count. For example, index 3 with 2 captions
    // becomes 1; with no captions it becomes -1; an index of -1 stays -1.
    FTabIndex = std::min(FTabIndex, static_cast<int>(captions.size()) - 1);
    SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(FTabIndex), 0);
}

int TCustomTabControl::TabIndex()
{
    // While a window exists, its selection is the true value, since a click moves it there. The
    // result is cached so that UpdateTabs can restore it after the window is recreated.
    if (FHandle) FTabIndex = static_cast<int>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
    return FTabIndex;
}

void TCustomTabControl::SetTabIndex(int value)
{
    FTabIndex = value;
    // TCM_SETCURSEL returns the previous selection, or -1. When it returns -1 for a real index,
    // the window is read again. For example, with 2 tabs, value 5 is refused and FTabIndex becomes
    // the window's current selection. With no previous selection, value 1 returns -1 and the read
    // gives 1.
    if (FHandle) FTabIndex = SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(value), 0) == -1 && value != -1
                                 ? static_cast<int>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0))
                                 : value;
}

void TCustomTabControl::SetTabPosition(TTabPosition value)
{
    if (value == FTabPosition) return;
    FTabPosition = value;
    // The tab position only reaches the window as style flags in CreateParams, so a new window is
    // needed. Without a handle, the next window creation picks the value up.
    if (FHandle) RecreateWnd();
}

void TCustomTabControl::SetMultiLine(bool value)
{
    if (value == FMultiLine) return;
    FMultiLine = value;
    if (FHandle) RecreateWnd();
}

RECT TCustomTabControl::DisplayRect()
{
    RECT rect = ClientRect();
    // TCM_ADJUSTRECT with FALSE turns the client rectangle, in place, into the area left inside
    // the tabs. Without a window, the whole client rectangle is returned.
    if (FHandle) SendMessageW(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void TCustomTabControl::Change()
{
    if (OnChange) OnChange(this);
}

void TCustomTabControl::Dispatch(TMessage& message)
{
    if (message.Msg == CN_NOTIFY) {
        // A notification reflected back to this control. LParam carries the NMHDR, and a null one
        // is passed on to the base class.
        auto* header = reinterpret_cast<NMHDR*>(message.LParam);
        if (header && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
            // Caches the user's new selection, then calls the virtual Change, which TPageControl
            // overrides to switch pages. The message is not passed on.
            FTabIndex = static_cast<int>(SendMessageW(FHandle, TCM_GETCURSEL, 0, 0));
            Change();
            return;
        }
    }
    TWinControl::Dispatch(message);
}

// --- TTabControl -------------------------------------------------------------------------------

const TClassInfo& TTabControl::StaticClass()
{
    static const std::vector<TPropInfo> props = {PropObj<&TTabControl::Tabs, &TTabControl::SetTabs>("Tabs")};
    static const TClassInfo info =
        TClassInfo("TTabControl", &TCustomTabControl::StaticClass()).WithProps(props).WithFactory<TTabControl>();
    return info;
}

TTabControl::TTabControl(TComponent* owner) : TCustomTabControl(owner), FTabs(std::make_unique<TStringList>())
{
    // Any change to the Tabs list rebuilds the window's tabs. The list is owned by FTabs, so it
    // cannot outlive the this pointer the lambda captures.
    FTabs->OnChange = [this](TObject*) { UpdateTabs(); };
}

std::vector<std::wstring> TTabControl::TabCaptions()
{
    std::vector<std::wstring> captions;
    // Tab lines are stored as UTF-8 and converted to UTF-16 for the window.
    for (int i = 0; i < FTabs->Count(); ++i) captions.push_back(toWide(FTabs->Strings(i)));
    return captions;
}

// --- TTabSheet ---------------------------------------------------------------------------------

const TClassInfo& TTabSheet::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Caption", "Enabled", "Font", "ParentFont", "Visible"});
        list.push_back(PropBool<&TTabSheet::TabVisible, &TTabSheet::SetTabVisible>("TabVisible"));
        list.push_back(PropObj<&TTabSheet::PageControl, &TTabSheet::SetPageControl>("PageControl"));
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TTabSheet", &TCustomControl::StaticClass()).WithProps(props).WithFactory<TTabSheet>();
    return info;
}

TTabSheet::TTabSheet(TComponent* owner) : TCustomControl(owner)
{
    FControlStyle = {csAcceptsControls, csSetCaption};
    // Sheets start hidden, and showActive shows only the active one.
    SetVisible(false);
}

void TTabSheet::SetPageControl(TPageControl* value)
{
    if (value == FPageControl) return;
    // The old control is left first, so that its removePage can choose another active page. Only
    // then does the sheet take its new parent window and join the new control's page list at the
    // end.
    if (FPageControl) FPageControl->removePage(this);
    FPageControl = value;
    SetParent(value);
    if (value) value->insertPage(this);
}

void TTabSheet::SetTabVisible(bool value)
{
    if (value == FTabVisible) return;
    FTabVisible = value;
    // Hiding or showing a tab changes both the captions and the tab numbers of later pages, so the
    // control rebuilds everything.
    if (FPageControl) FPageControl->pagesChanged();
}

int TTabSheet::PageIndex() const
{
    if (!FPageControl) return -1;
    auto& pages = FPageControl->FPages;
    auto at = std::find(pages.begin(), pages.end(), this);
    // Counts all pages, including those with hidden tabs, unlike tabOf. The result is -1 when the
    // sheet is in no control.
    return at == pages.end() ? -1 : static_cast<int>(at - pages.begin());
}

void TTabSheet::BeforeDestruction()
{
    // The sheet leaves its page control before base destruction, so that FPages and FActivePage
    // keep no pointer to it.
    if (FPageControl) FPageControl->removePage(this);
    FPageControl = nullptr;
    TCustomControl::BeforeDestruction();
}

void TTabSheet::Dispatch(TMessage& message)
{
    TCustomControl::Dispatch(message);
    // This runs after the base class has stored the new caption, so the rebuilt tabs read the new
    // text.
    if (message.Msg == WM_SETTEXT && FPageControl) FPageControl->pagesChanged();
}

// --- TPageControl ------------------------------------------------------------------------------

const TClassInfo& TPageControl::StaticClass()
{
    static const TClassInfo info = TClassInfo("TPageControl", &TCustomTabControl::StaticClass()).WithFactory<TPageControl>();
    return info;
}

TPageControl::TPageControl(TComponent* owner) : TCustomTabControl(owner) {}

void TPageControl::insertPage(TTabSheet* page)
{
    FPages.push_back(page);
    // The first added page with a visible tab becomes active when no page is active yet.
    if (!FActivePage && page->TabVisible()) FActivePage = page;
    pagesChanged();
}

void TPageControl::removePage(TTabSheet* page)
{
    // Erase-remove drops every occurrence of the page.
    FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
    if (FActivePage == page) FActivePage = nullptr;
    // When the active page goes, the first remaining page with a visible tab takes its place. If
    // there is none, no page is active.
    if (!FActivePage)
        for (TTabSheet* other : FPages)
            if (other->TabVisible()) {
                FActivePage = other;
                break;
            }
    // While the page control itself is being destroyed, the tabs and pages are not refreshed.
    if (!ComponentState().Contains(csDestroying)) pagesChanged();
}

int TPageControl::tabOf(const TTabSheet* page) const
{
    int tab = 0;
    for (const TTabSheet* each : FPages) {
        if (!each->TabVisible()) continue;
        // Only pages with visible tabs are counted. For pages A (tab visible), B (tab hidden) and
        // C (tab visible), C is tab 1 and B has no tab (-1). A null page also gives -1.
        if (each == page) return tab;
        ++tab;
    }
    return -1;
}

std::vector<std::wstring> TPageControl::TabCaptions()
{
    std::vector<std::wstring> captions;
    for (TTabSheet* page : FPages)
        if (page->TabVisible()) captions.push_back(page->Caption());
    return captions;
}

void TPageControl::pagesChanged()
{
    // Set before UpdateTabs, which limits it to the tab count and sends it to the window. The
    // active page is then shown.
    FTabIndex = tabOf(FActivePage);
    UpdateTabs();
    showActive();
}

void TPageControl::showActive()
{
    // Without a window there is no display area to fill. CreateWnd and Loaded call this again
    // later.
    if (!FHandle) return;
    RECT display = DisplayRect();
    for (TTabSheet* page : FPages) {
        if (page == FActivePage) {
            // The pages are children of the page control, so the display rectangle, in client
            // coordinates, is also their own coordinate space.
            page->SetBounds(display.left, display.top, display.right - display.left, display.bottom - display.top);
            page->SetVisible(true);
        } else {
            page->SetVisible(false);
        }
    }
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // A page that belongs to another control is ignored. A null page clears the active page.
    if (page && page->PageControl() != this) return;
    FActivePage = page;
    // An active page whose tab is hidden gives tab -1.
    FTabIndex = tabOf(page);
    if (FHandle) SendMessageW(FHandle, TCM_SETCURSEL, static_cast<WPARAM>(FTabIndex), 0);
    showActive();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int value)
{
    // An index out of range gives a null page, which leaves no page active.
    SetActivePage(value >= 0 && value < PageCount() ? FPages[static_cast<std::size_t>(value)] : nullptr);
}

void TPageControl::Change()
{
    // Reads the selection the user just made, then makes the page that owns that tab the active
    // one.
    int tab = TabIndex();
    for (TTabSheet* page : FPages)
        if (tabOf(page) == tab) {
            FActivePage = page;
            break;
        }
    showActive();
    // Runs after the pages are switched, so an OnChange handler sees the new ActivePage.
    TCustomTabControl::Change();
}

void TPageControl::CreateWnd()
{
    TCustomTabControl::CreateWnd();
    // The base class has already put in the tabs, so the display area is known when the active
    // page is placed.
    showActive();
}

void TPageControl::SetBounds(int left, int top, int width, int height)
{
    TCustomTabControl::SetBounds(left, top, width, height);
    // A new size changes the display area, so the active page is fitted again.
    showActive();
}

void TPageControl::Loaded()
{
    TCustomTabControl::Loaded();
    // Once the stored layout is fully read, the tabs, tab index and visible page are rebuilt from
    // the pages.
    pagesChanged();
}

}  // namespace toolkit
