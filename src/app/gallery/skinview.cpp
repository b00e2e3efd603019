// skinview.exe [SKINFILE]: the skin preview. One window, skinned like any window of the program,
// showing every control kind the engine skins in its states side by side: push buttons normal,
// focused, default and disabled; check boxes unchecked, checked, indeterminate and disabled;
// radio buttons unchecked, checked and disabled; progress bars empty, part and fully filled,
// lying and upright; track bars both ways; glyph and speed buttons; the fields and containers
// (gallery/field_kinds.h); other libraries' tab set, page control and media player
// (gallery/other_libs.h). Without an argument it shows the default skin; a file that cannot be read
// is named in a message with the reason, and the default skin is shown.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

#include "app/gallery/field_kinds.h"
#include "app/gallery/other_libs.h"
#include "app/skin_option.h"
#include "skinengine/skin_data.h"
#include "toolkit/application.h"
#include "toolkit/bit_button.h"
#include "toolkit/button_controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/edit.h"
#include "toolkit/forms.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menus.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"
#include "toolkit/track_bar.h"

namespace {

using namespace toolkit;

// The default skin, carried as a resource (skinview.rc).
constexpr int kDefaultSkinResource = 1;

std::vector<std::uint8_t> defaultSkinBytes()
{
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(kDefaultSkinResource), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return {};
    HGLOBAL loaded = LoadResource(self, found);
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    return bytes ? std::vector<std::uint8_t>(bytes, bytes + SizeofResource(self, found)) : std::vector<std::uint8_t>{};
}

class Gallery {
public:
    explicit Gallery(TForm* form) : form_(form) {}

    // A control of class T on `parent` (the form when null) at the given place, with a caption.
    template <class T>
    T* place(int left, int top, int width, int height, const wchar_t* caption = nullptr, TWinControl* parent = nullptr)
    {
        auto* control = new T(form_);
        control->SetParent(parent ? parent : form_);
        control->SetBounds(left, top, width, height);
        if (caption) control->SetCaption(caption);
        return control;
    }
    void heading(int top, const wchar_t* text, int left = 16) { place<TLabel>(left, top, 400, 16, text); }
    TButton* button(int left, int top, const wchar_t* caption) { return place<TButton>(left, top, 100, 28, caption); }
    TCheckBox* check(int left, int top, const wchar_t* caption) { return place<TCheckBox>(left, top, 110, 20, caption); }
    // Each radio button on a panel of its own, so that checking one leaves the others be.
    TRadioButton* radio(int left, int top, const wchar_t* caption)
    {
        auto* holder = place<TPanel>(left, top, 110, 20);
        holder->SetBevelOuter(bvNone);
        return place<TRadioButton>(0, 0, 110, 20, caption, holder);
    }
    TProgressBar* progress(int left, int top, int width, int height, int position, bool upright)
    {
        auto* p = place<TProgressBar>(left, top, width, height);
        if (upright) p->SetOrientation(pbVertical);
        p->SetPosition(position);
        return p;
    }

    // A bit button with a small drawn glyph: a blue square with a white tick, on a white key.
    TBitBtn* bitButton(int left, int top, const wchar_t* caption)
    {
        auto* b = place<TBitBtn>(left, top, 110, 28, caption);
        TBitmap glyph(16, 16);
        TCanvas* c = glyph.Canvas();
        c->Brush()->SetColor(clWhite);
        c->FillRect(RECT{0, 0, 16, 16});
        c->Brush()->SetColor(static_cast<TColor>(0xAA7034));
        c->FillRect(RECT{2, 2, 14, 14});
        c->Pen()->SetColor(clWhite);
        c->MoveTo(4, 8);
        c->LineTo(7, 11);
        c->LineTo(12, 4);
        b->SetGlyph(&glyph);
        return b;
    }
    TTrackBar* trackBar(int left, int top, int width, int height, bool upright)
    {
        auto* t = place<TTrackBar>(left, top, width, height);
        if (upright) t->SetOrientation(trVertical);
        t->SetPosition(4);
        return t;
    }

    // Scroll bars: a memo of `lines` lines and a list box of `items` entries, each scrolled to
    // its middle when it has more than it shows (the memo once the window is shown).
    void scrolledPair(int left, int top, int lines, int items)
    {
        auto* memo = place<TMemo>(left, top, 130, 96);
        memo->SetScrollBars(ssBoth);
        memo->SetWordWrap(false);
        std::wstring text;
        for (int i = 1; i <= lines; ++i) text += L"第 " + std::to_wstring(i) + L" 行 line that is wider than the memo\r\n";
        memo->SetText(text);
        memos_.push_back({memo, lines / 2});
        auto* list = place<TListBox>(left + 140, top, 110, 96);
        for (int i = 1; i <= items; ++i) list->Items()->Add("IMG_" + std::to_string(1000 + i) + ".JPG");
        list->SetTopIndex(items / 2);
    }
    void grid(int left, int top)
    {
        auto* g = place<TStringGrid>(left, top, 250, 120);
        g->SetColCount(8);
        g->SetRowCount(12);
        for (int row = 1; row < 12; ++row) g->SetCells(0, row, std::to_wstring(row));
    }

    void scrollMemos()
    {
        for (const auto& [memo, lines] : memos_) SendMessageW(memo->Handle(), EM_LINESCROLL, 0, lines);
    }

private:
    TForm* form_;
    std::vector<std::pair<TMemo*, int>> memos_;  // not owned: the form owns the memos
};

void buildMenu(TForm* form)
{
    auto* menu = new TMainMenu(form);
    auto* file = new TMenuItem(form);
    file->SetCaption(L"文件(&F)");
    auto* quit = new TMenuItem(form);
    quit->SetCaption(L"退出(&X)");
    quit->OnClick = [form](TObject*) { form->Close(); };
    file->Add(quit);
    menu->Items()->Add(file);
    form->SetMenu(menu);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    try {
        Application->Initialize();
        Application->SetTitle(L"Vellumo skin preview");
        TForm* form = nullptr;
        Application->CreateForm(form);  // the main form: closing it ends the program
        form->SetBounds(4, 4, 1012, 744);
        form->SetBorderStyle(bsSingle);

        auto* skin = new skinengine::TSkinData(form);
        // The toolkit's track bar is skinned only when the list maps it.
        skin->Skin3rd()->Add("TTrackBar=trackbar");
        skin->Skin3rd()->Add("TBitBtn=bitbtn");
        skin->Skin3rd()->Add("TSpeedButton=speedbutton");
        app::MapFieldKinds(skin);
        app::MapOtherLibKinds(skin);
        skin->LoadSkinBytes(defaultSkinBytes());
        skin->SetActive(true);
        skin->Loaded();

        int argc = 0;
        wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
        std::wstring path;
        if (argv) {
            if (argc > 1) path = app::SkinFileArgument(argc, argv);
            if (path.empty() && argc > 1 && std::wstring(argv[1]).rfind(L"--", 0) != 0) path = argv[1];
            LocalFree(argv);
        }
        if (!path.empty()) {
            std::wstring problem = app::UseSkinFile(skin, path);
            if (!problem.empty())
                MessageBoxW(nullptr, app::SkinFileRefused(path, problem).c_str(), L"Vellumo skin preview", MB_OK | MB_ICONWARNING);
        }
        form->SetCaption(L"Vellumo skin preview — " + toWide(skin->SkinName.empty() ? std::string("(unnamed)") : skin->SkinName));
        buildMenu(form);

        Gallery g(form);
        g.heading(12, L"按钮 Buttons: normal, focused, default, disabled");
        g.button(16, 32, L"普通 Normal");
        TButton* focused = g.button(126, 32, L"焦点 Focused");
        g.button(236, 32, L"默认 Default")->SetDefault(true);
        g.button(346, 32, L"禁用 Disabled")->SetEnabled(false);

        g.heading(76, L"复选框 Check boxes: unchecked, checked, indeterminate, disabled");
        g.check(16, 96, L"未选 Off");
        g.check(126, 96, L"选中 On")->SetChecked(true);
        TCheckBox* grey = g.check(236, 96, L"不定 Mixed");
        grey->SetAllowGrayed(true);
        grey->SetState(cbGrayed);
        g.check(346, 96, L"禁用 Off")->SetEnabled(false);
        TCheckBox* disabledOn = g.check(456, 96, L"禁用 On");
        disabledOn->SetChecked(true);
        disabledOn->SetEnabled(false);

        g.heading(132, L"单选按钮 Radio buttons: unchecked, checked, disabled");
        g.radio(16, 152, L"未选 Off");
        g.radio(126, 152, L"选中 On")->SetChecked(true);
        g.radio(236, 152, L"禁用 Off")->SetEnabled(false);
        TRadioButton* radioDisabledOn = g.radio(346, 152, L"禁用 On");
        radioDisabledOn->SetChecked(true);
        radioDisabledOn->SetEnabled(false);

        g.heading(188, L"进度条 Progress bars: empty, part, full; lying and upright");
        g.progress(16, 210, 300, 18, 0, false);
        g.progress(16, 236, 300, 18, 40, false);
        g.progress(16, 262, 300, 18, 100, false);
        g.progress(340, 210, 18, 120, 0, true);
        g.progress(372, 210, 18, 120, 60, true);
        g.progress(404, 210, 18, 120, 100, true);

        g.bitButton(456, 32, L"图标 Glyph");

        g.heading(340, L"滑块 Track bars: lying and upright");
        g.trackBar(16, 360, 300, 36, false);
        g.trackBar(440, 200, 36, 130, true);
        app::AddFieldKinds(form, 590);

        g.heading(404, L"快捷按钮 Speed buttons: normal, down, flat, disabled");
        g.place<TSpeedButton>(16, 424, 80, 26, L"普通");
        g.place<TSpeedButton>(100, 424, 80, 26, L"按下")->SetDown(true);
        g.place<TSpeedButton>(184, 424, 80, 26, L"平面")->SetFlat(true);
        g.place<TSpeedButton>(268, 424, 80, 26, L"禁用")->SetEnabled(false);

        g.heading(464, L"滚动条 Scroll bars: scrolled; nothing to scroll; a grid");
        g.scrolledPair(16, 484, 40, 60);
        g.grid(276, 484);
        g.scrolledPair(16, 590, 2, 2);
        app::AddOtherLibKinds(form, 290, 604);

        form->Show();
        g.scrollMemos();
        focused->SetFocus();
        Application->Run();
    } catch (...) {
        Application->HandleException(nullptr);
        return 1;
    }
    return 0;
}
