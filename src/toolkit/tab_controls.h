// The tab controls over the common control SysTabControl32: TTabControl (a row of tabs named by
// Tabs, with TabIndex and OnChange) and TPageControl with its TTabSheet pages (one tab per
// visible sheet; the active sheet fills the display area, the others are hidden).
#pragma once

#include <memory>

#include "toolkit/controls.h"
#include "toolkit/string_list.h"

namespace toolkit {

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
extern const TEnumInfo TabPositionInfo;

class TCustomTabControl : public TWinControl {
    TOOLKIT_CLASS(TCustomTabControl)
public:
    explicit TCustomTabControl(TComponent* owner);

    // -1: no tab selected.
    int TabIndex();
    void SetTabIndex(int value);
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition value);
    // Tabs in several rows instead of a scroller (always so for tabs on the sides).
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool value);
    // The area inside the border, below (or beside) the tabs, in client coordinates.
    RECT DisplayRect();

    TNotifyEvent OnChange;

    void Dispatch(TMessage& message) override;

protected:
    ~TCustomTabControl() override;
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    // The captions of the tabs in order.
    virtual std::vector<std::wstring> TabCaptions() = 0;
    // The selection moved to TabIndex by the user.
    virtual void Change();
    // Puts the captions into the window again (after they changed).
    void UpdateTabs();

    int FTabIndex = -1;

private:
    TTabPosition FTabPosition = tpTop;
    bool FMultiLine = false;
};

class TTabControl : public TCustomTabControl {
    TOOLKIT_CLASS(TTabControl)
public:
    explicit TTabControl(TComponent* owner);

    TStringList* Tabs() const { return FTabs.get(); }
    void SetTabs(TStringList* value) { FTabs->Assign(value); }

protected:
    std::vector<std::wstring> TabCaptions() override;

private:
    std::unique_ptr<TStringList> FTabs;
};

class TPageControl;

// A page of a page control; its Caption is the tab's text.
class TTabSheet : public TCustomControl {
    TOOLKIT_CLASS(TTabSheet)
public:
    explicit TTabSheet(TComponent* owner);

    TPageControl* PageControl() const { return FPageControl; }
    // Moves the sheet into that page control (as its last page), or out of any.
    void SetPageControl(TPageControl* value);
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool value);
    // Position among the page control's pages.
    int PageIndex() const;

    void Dispatch(TMessage& message) override;

protected:
    void BeforeDestruction() override;

private:
    TPageControl* FPageControl = nullptr;  // not owned
    bool FTabVisible = true;
};

class TPageControl : public TCustomTabControl {
    TOOLKIT_CLASS(TPageControl)
public:
    explicit TPageControl(TComponent* owner);

    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabSheet* Pages(int index) const { return FPages.at(static_cast<std::size_t>(index)); }
    TTabSheet* ActivePage() const { return FActivePage; }
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int value);

    void SetBounds(int left, int top, int width, int height) override;
    void Loaded() override;

protected:
    std::vector<std::wstring> TabCaptions() override;
    void Change() override;
    void CreateWnd() override;

private:
    friend class TTabSheet;
    void insertPage(TTabSheet* page);
    void removePage(TTabSheet* page);
    void pagesChanged();
    void showActive();
    // The tab of a page (only pages with visible tabs have one), -1 for none.
    int tabOf(const TTabSheet* page) const;

    std::vector<TTabSheet*> FPages;  // not owned
    TTabSheet* FActivePage = nullptr;
};

}  // namespace toolkit
