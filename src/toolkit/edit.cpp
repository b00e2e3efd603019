// TCustomEdit, TEdit, TCustomMemo, TMemo, and the memo's Lines over its text.
#include "toolkit/edit.h"

#include <algorithm>

#include "toolkit/exceptions.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

constexpr const char* kCharCaseNames[] = {"ecNormal", "ecUpperCase", "ecLowerCase"};
constexpr const char* kScrollStyleNames[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

// The published properties both TEdit and TMemo have.
std::vector<TPropInfo> editProps()
{
    // The inherited properties are picked by name, then the edit's own are appended.
    auto list = TWinControl::Publishable({"Align", "BiDiMode", "Color", "Enabled", "Font", "ParentBiDiMode",
                                          "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "TabOrder",
                                          "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter", "OnExit",
                                          "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                                          "OnMouseUp"});
    list.insert(list.end(), {
        PropEnum<&TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle>("BorderStyle", BorderStyleInfo),
        PropEnum<&TCustomEdit::CharCase, &TCustomEdit::SetCharCase>("CharCase", EditCharCaseInfo),
        PropBool<&TCustomEdit::Ctl3D, &TCustomEdit::SetCtl3D>("Ctl3D"),
        PropBool<&TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection>("HideSelection"),
        PropInt<&TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength>("MaxLength"),
        PropBool<&TCustomEdit::ParentCtl3D, &TCustomEdit::SetParentCtl3D>("ParentCtl3D"),
        PropBool<&TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly>("ReadOnly"),
        PropEvent<&TCustomEdit::OnChange>("OnChange"),
    });
    return list;
}

// Lines of text split at CR LF, LF or CR; a final line break starts no further line, so that
// lines written each followed by CR LF read back as they were.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Example: "a\r\nb\r\n" gives {"a","b"}, "a\r\rb" gives {"a","","b"}, and "" gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // A CR followed by LF counts as one break; a lone CR or a lone LF is a break on its own.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // Every line, the last one too, gets CR LF. Example: {"a","b"} gives "a\r\nb\r\n", which
        // splitLines reads back as {"a","b"}.
        text += "\r\n";
    }
    return text;
}

// A memo's Lines: the memo's text seen as lines, each written followed by CR LF. Between BeginUpdate and EndUpdate the lines
// are kept here and written to the memo once at the end.
class TMemoStrings : public TStrings {
    TOOLKIT_CLASS(TMemoStrings)
public:
    explicit TMemoStrings(TCustomMemo& memo) : FMemo(memo) {}

    // Without an update in progress, each call reads and splits the memo's whole text.
    int Count() const override { return static_cast<int>(lines().size()); }
    std::string Strings(int index) const override
    {
        std::vector<std::string> all = lines();
        // Indexes outside the lines go to IndexError.
        if (index < 0 || index >= static_cast<int>(all.size())) IndexError(index);
        return all[static_cast<std::size_t>(index)];
    }
    void Put(int index, const std::string& text) override
    {
        change([&](std::vector<std::string>& all) {
            if (index < 0 || index >= static_cast<int>(all.size())) IndexError(index);
            // The text is stored as given, but after the write it is split again. Example: Put(0,
            // "x\ny") on one line leaves two lines.
            all[static_cast<std::size_t>(index)] = text;
        });
    }
    void Insert(int index, const std::string& text) override
    {
        change([&](std::vector<std::string>& all) {
            // index may equal the count, which appends.
            if (index < 0 || index > static_cast<int>(all.size())) IndexError(index);
            // A line may hold line breaks: it becomes several lines.
            std::vector<std::string> added = splitLines(text);
            // splitLines gives no lines for an empty string, so one empty line is inserted in its
            // place.
            if (added.empty()) added.emplace_back();
            all.insert(all.begin() + index, added.begin(), added.end());
        });
    }
    void Delete(int index) override
    {
        change([&](std::vector<std::string>& all) {
            if (index < 0 || index >= static_cast<int>(all.size())) IndexError(index);
            all.erase(all.begin() + index);
        });
    }
    void Clear() override
    {
        change([](std::vector<std::string>& all) { all.clear(); });
    }

protected:
    void SetUpdateState(bool updating) override
    {
        // Takes a snapshot of the current lines; edits until the end of the update change only the
        // snapshot.
        if (updating) {
            FCache = lines();
            FCaching = true;
        } else {
            FCaching = false;
            // All the edits made during the update reach the memo in a single SetText.
            write(FCache);
            FCache.clear();
        }
    }

private:
    std::vector<std::string> lines() const
    {
        // During an update, reads see the edits still waiting to be written.
        if (FCaching) return FCache;
        // The memo's wide text is converted to UTF-8 to match the byte-string lines.
        return splitLines(toUtf8(FMemo.Text()));
    }
    template <class Edit>
    void change(Edit edit)
    {
        if (FCaching) {
            edit(FCache);
            return;
        }
        // Outside an update, each change reads the whole text, edits the lines and writes the
        // whole text back.
        std::vector<std::string> all = lines();
        edit(all);
        write(all);
    }
    void write(const std::vector<std::string>& all) { FMemo.SetText(toWide(joinLines(all))); }

    TCustomMemo& FMemo;
    std::vector<std::string> FCache;
    bool FCaching = false;
};

const TClassInfo& TMemoStrings::StaticClass()
{
    // Registered without properties or a factory.
    static const TClassInfo info = TClassInfo("TMemoStrings", &TStrings::StaticClass());
    return info;
}

}  // namespace

const TEnumInfo EditCharCaseInfo{"TEditCharCase", kCharCaseNames};
const TEnumInfo ScrollStyleInfo{"TScrollStyle", kScrollStyleNames};

// --- TCustomEdit ----------------------------------------------------------------------------

const TClassInfo& TCustomEdit::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCustomEdit", &TWinControl::StaticClass());
    return info;
}

const TClassInfo& TEdit::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = editProps();
        list.insert(list.end(), {
            PropBool<&TEdit::AutoSelect, &TEdit::SetAutoSelect>("AutoSelect"),
            PropBool<&TEdit::AutoSize, &TEdit::SetAutoSize>("AutoSize"),
            PropWStr<&TEdit::PasswordCharText, &TEdit::SetPasswordCharText>("PasswordChar"),
        });
        // Publishable gives the entries for the names passed in; front() is the one for Text,
        // which is appended last.
        list.push_back(TControl::Publishable({"Text"}).front());
        return list;
    }();
    static const TClassInfo info = TClassInfo("TEdit", &TCustomEdit::StaticClass()).WithProps(props).WithFactory<TEdit>();
    return info;
}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    // csFixedHeight starts included; updateHeight later includes or removes it.
    FControlStyle = {csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight};
    setBoundsFields(0, 0, 121, 21);
    SetTabStop(true);
    // Its own window colour, not the parent's (clWindow is also the colour a control starts
    // with, so setting it alone would leave the control following its parent).
    SetColor(clWindow);
    SetParentColor(false);
}

void TCustomEdit::CreateParams(TCreateParams& params)
{
    TWinControl::CreateParams(params);
    CreateSubClass(params, L"EDIT");
    // ES_AUTOHSCROLL lets a single line scroll sideways as typing passes the right edge.
    params.Style |= ES_AUTOHSCROLL | ES_LEFT;
    // A single border is a client edge with Ctl3D and a flat WS_BORDER without it; other border
    // styles get neither.
    if (FBorderStyle == bsSingle) {
        if (FCtl3D)
            params.ExStyle |= WS_EX_CLIENTEDGE;
        else
            params.Style |= WS_BORDER;
    }
    if (FCharCase == ecUpperCase) params.Style |= ES_UPPERCASE;
    if (FCharCase == ecLowerCase) params.Style |= ES_LOWERCASE;
    if (!FHideSelection) params.Style |= ES_NOHIDESEL;
    if (FReadOnly) params.Style |= ES_READONLY;
    // Only the style is set here; CreateWnd sends the actual character.
    if (FPasswordChar) params.Style |= ES_PASSWORD;
}

void TCustomEdit::CreateWnd()
{
    TWinControl::CreateWnd();
    // Replays the values held in fields into the new window, so values set before it existed, or
    // before a rebuild, take effect.
    SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
    if (FPasswordChar) SendMessageW(FHandle, EM_SETPASSWORDCHAR, FPasswordChar, 0);
    SendMessageW(FHandle, EM_SETMODIFY, FModified ? TRUE : FALSE, 0);
    // The selection is stored as a start and a length and sent as start and end.
    SendMessageW(FHandle, EM_SETSEL, static_cast<WPARAM>(FSelStart), static_cast<LPARAM>(FSelStart + FSelLength));
    updateHeight();
}

void TCustomEdit::updateHeight()
{
    // The height is fixed and adjusted only with AutoSize and a single border, and not while
    // loading; in every other case csFixedHeight is removed.
    if (FAutoSize && FBorderStyle == bsSingle && !ComponentState().Contains(csLoading)) {
        FControlStyle.Include(csFixedHeight);
        AdjustHeight();
    } else {
        FControlStyle.Exclude(csFixedHeight);
    }
}

void TCustomEdit::AdjustHeight()
{
    // Example: if SM_CYBORDER reports 1 and the text height is 13, Ctl3D gives 13 + 8 = 21 and a
    // flat border gives 19.
    int border = GetSystemMetrics(SM_CYBORDER) * (FCtl3D ? 8 : 6);
    SetHeight(FontTextHeight(FFont.get()) + border);
}

void TCustomEdit::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Turning AutoSize off removes csFixedHeight but leaves the current height as it is.
    updateHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle) return;
    FBorderStyle = value;
    // The auto height depends on the border, so it is worked out again before the window is
    // rebuilt with the new style.
    updateHeight();
    RecreateWnd();
}

void TCustomEdit::SetCtl3D(bool value)
{
    if (value == FCtl3D) return;
    FCtl3D = value;
    // Setting Ctl3D explicitly stops the control following its parent's Ctl3D.
    FParentCtl3D = false;
    updateHeight();
    RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase value)
{
    if (value == FCharCase) return;
    FCharCase = value;
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool value)
{
    if (value == FHideSelection) return;
    FHideSelection = value;
    RecreateWnd();
}

void TCustomEdit::SetMaxLength(int value)
{
    // Negative values become 0.
    FMaxLength = std::max(value, 0);
    if (FHandle) SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TCustomEdit::SetPasswordChar(wchar_t value)
{
    if (value == FPasswordChar) return;
    // Example: changing '*' to '#' only sends EM_SETPASSWORDCHAR, while changing between '\0' and
    // '*' turns ES_PASSWORD on or off, a creation style, so the window is rebuilt.
    bool styleChanges = (value == L'\0') != (FPasswordChar == L'\0');
    FPasswordChar = value;
    if (!FHandle) return;
    if (styleChanges) {
        RecreateWnd();
        return;
    }
    SendMessageW(FHandle, EM_SETPASSWORDCHAR, value, 0);
    Invalidate();
}

void TCustomEdit::SetReadOnly(bool value)
{
    if (value == FReadOnly) return;
    FReadOnly = value;
    // The read-only state changes in the live window by message; CreateParams carries it into new
    // windows.
    if (FHandle) SendMessageW(FHandle, EM_SETREADONLY, value ? TRUE : FALSE, 0);
}

bool TCustomEdit::Modified()
{
    // With a window, the control's own flag is read and kept in FModified.
    if (FHandle) FModified = SendMessageW(FHandle, EM_GETMODIFY, 0, 0) != 0;
    return FModified;
}

void TCustomEdit::SetModified(bool value)
{
    FModified = value;
    if (FHandle) SendMessageW(FHandle, EM_SETMODIFY, value ? TRUE : FALSE, 0);
}

int TCustomEdit::SelStart()
{
    // Without a window, the stored start is returned.
    if (!FHandle) return FSelStart;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int value)
{
    // Negative starts become 0, and setting the start collapses the selection.
    FSelStart = std::max(value, 0);
    FSelLength = 0;
    if (FHandle) SendMessageW(FHandle, EM_SETSEL, static_cast<WPARAM>(FSelStart), static_cast<LPARAM>(FSelStart));
}

int TCustomEdit::SelLength()
{
    if (!FHandle) return FSelLength;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int value)
{
    // SelStart() reads the window's current start, so the new length extends from the start
    // actually in use.
    int start = SelStart();
    FSelStart = start;
    FSelLength = std::max(value, 0);
    if (FHandle) SendMessageW(FHandle, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + FSelLength));
}

std::wstring TCustomEdit::SelText()
{
    std::wstring text = Text();
    // The start is clamped to the text so substr cannot go out of range, and substr shortens an
    // overlong length. Example: "hello", start 3, length 9 gives "lo".
    auto start = static_cast<std::size_t>(std::clamp(SelStart(), 0, static_cast<int>(text.size())));
    auto length = static_cast<std::size_t>(std::max(SelLength(), 0));
    return text.substr(start, length);
}

void TCustomEdit::SetSelText(const std::wstring& value)
{
    if (FHandle) {
        // TRUE lets the replacement be undone in the control.
        SendMessageW(FHandle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(value.c_str()));
        return;
    }
    std::wstring text = Text();
    // Without a window the stored selection is used. Example: "hello", start 1, length 3, value
    // "X" gives "hXo" with the caret at 2.
    auto start = std::min(static_cast<std::size_t>(FSelStart), text.size());
    auto length = std::min(static_cast<std::size_t>(FSelLength), text.size() - start);
    text.replace(start, length, value);
    FSelStart = static_cast<int>(start + value.size());
    FSelLength = 0;
    SetText(text);
}

void TCustomEdit::SelectAll()
{
    FSelStart = 0;
    FSelLength = static_cast<int>(Text().size());
    // An end of -1 selects to the end of the text.
    if (FHandle) SendMessageW(FHandle, EM_SETSEL, 0, -1);
}

void TCustomEdit::ClearSelection() { SetSelText(L""); }

void TCustomEdit::Change()
{
    // No OnChange while the component is loading.
    if (ComponentState().Contains(csLoading)) return;
    if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter()
{
    // The style is read from the live window, so a memo never selects all on entry.
    bool multiLine = FHandle && (GetWindowLongW(FHandle, GWL_STYLE) & ES_MULTILINE);
    // Focus gained by a left-button click does not select everything.
    if (FAutoSelect && !FControlState.Contains(csLButtonDown) && !multiLine) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::Dispatch(TMessage& message)
{
    switch (message.Msg) {
    case CN_COMMAND:
        // EN_CHANGE comes back to the control as CN_COMMAND; it is handled here and not passed on.
        if (HIWORD(message.WParam) == EN_CHANGE) {
            Change();
            return;
        }
        break;
    case CM_TEXTCHANGED:
        // A window of one line tells of its new text itself (EN_CHANGE); a memo and a control
        // without a window do not.
        if (!FHandle || (GetWindowLongW(FHandle, GWL_STYLE) & ES_MULTILINE)) Change();
        break;
    case CM_FONTCHANGED:
        TWinControl::Dispatch(message);
        // The base applies the new font first; the auto height then follows the new text height.
        if (FHandle) updateHeight();
        return;
    default:
        break;
    }
    TWinControl::Dispatch(message);
}

// --- TCustomMemo ----------------------------------------------------------------------------

const TClassInfo& TCustomMemo::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCustomMemo", &TCustomEdit::StaticClass());
    return info;
}

const TClassInfo& TMemo::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = editProps();
        list.insert(list.end(), {
            PropEnum<&TMemo::Alignment, &TMemo::SetAlignment>("Alignment", AlignmentInfo),
            PropObj<&TMemo::Lines, &TMemo::SetLines>("Lines"),
            PropEnum<&TMemo::ScrollBars, &TMemo::SetScrollBars>("ScrollBars", ScrollStyleInfo),
            PropBool<&TMemo::WantReturns, &TMemo::SetWantReturns>("WantReturns"),
            PropBool<&TMemo::WantTabs, &TMemo::SetWantTabs>("WantTabs"),
            PropBool<&TMemo::WordWrap, &TMemo::SetWordWrap>("WordWrap"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TMemo", &TCustomMemo::StaticClass()).WithProps(props).WithFactory<TMemo>();
    return info;
}

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), FLines(std::make_unique<TMemoStrings>(*this))
{
    setBoundsFields(0, 0, 185, 89);
    // SetAutoSize returns early when the value already matches, so the base constructor's
    // csFixedHeight is removed directly as well.
    SetAutoSize(false);
    FControlStyle.Exclude(csFixedHeight);
}

// Defined here, where TMemoStrings is a complete type, so the unique_ptr can delete it.
TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::CreateParams(TCreateParams& params)
{
    TCustomEdit::CreateParams(params);
    // Takes the single-line styles out of the base's style; ES_PASSWORD goes too, so a memo never
    // masks its text, and ES_LEFT goes so the switch below sets exactly one alignment.
    params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL | ES_PASSWORD | ES_LEFT);
    params.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
    // ES_WANTRETURN makes Enter start a new line in the memo.
    if (FWantReturns) params.Style |= ES_WANTRETURN;
    switch (FAlignment) {
    case taRightJustify: params.Style |= ES_RIGHT; break;
    case taCenter: params.Style |= ES_CENTER; break;
    default: params.Style |= ES_LEFT; break;
    }
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= WS_HSCROLL;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) params.Style |= WS_VSCROLL;
    // Lines run on to the right instead of wrapping when they may not wrap or can be scrolled to.
    if (!FWordWrap || FScrollBars == ssHorizontal || FScrollBars == ssBoth) params.Style |= ES_AUTOHSCROLL;
}

void TCustomMemo::SetAlignment(TAlignment value)
{
    if (value == FAlignment) return;
    FAlignment = value;
    // Alignment styles are read only at creation, so the window is rebuilt.
    RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle value)
{
    if (value == FScrollBars) return;
    FScrollBars = value;
    RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool value)
{
    if (value == FWordWrap) return;
    FWordWrap = value;
    RecreateWnd();
}

void TCustomMemo::Dispatch(TMessage& message)
{
    if (message.Msg == WM_GETDLGCODE) {
        TCustomEdit::Dispatch(message);
        // The base fills Result first; clearing DLGC_WANTTAB leaves Tab for focus moves, and
        // clearing DLGC_WANTALLKEYS leaves Enter to the dialog.
        if (!FWantTabs) message.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
        if (!FWantReturns) message.Result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
        return;
    }
    TCustomEdit::Dispatch(message);
}

}  // namespace toolkit
