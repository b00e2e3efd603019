// skinview.exe [--show menu] [SKINFILE]: the skin preview. One window, skinned like any window of
// the program, with a menu bar (drop-downs with images, shortcuts, check marks, separators and a
// submenu, a disabled item, an item without a drop-down) and a popup menu on a right click,
// showing every control kind the engine skins in its states side by side: push buttons normal,
// focused, default and disabled; check boxes unchecked, checked, indeterminate and disabled;
// radio buttons unchecked, checked and disabled; progress bars empty, part and fully filled,
// lying and upright; track bars both ways; glyph and speed buttons; a radio group; the fields and
// containers (gallery/field_kinds.h); other libraries' tab set, page control and media player
// (gallery/other_libs.h). Without an argument it shows the default skin; a file that cannot be
// read is named in a message with the reason, and the default skin is shown. With --show menu
// the first drop-down of the menu bar opens by itself, for a picture of an open skinned menu.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

#include "app/gallery/field_kinds.h"
#include "app/gallery/other_libs.h"
#include "app/skin_option.h"
#include "core/image/blit.h"
#include "skinengine/skin_data.h"
#include "skinengine/skin_manage.h"
#include "skinengine/skin_messages.h"
#include "skinengine/ver_oruz_form.h"
#include "skinengine/ver_oruz_menu.h"
#include "toolkit/application.h"
#include "toolkit/bit_button.h"
#include "toolkit/button_controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/edit.h"
#include "toolkit/forms.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menus.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"
#include "toolkit/radio_group.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"
#include "toolkit/timer.h"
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

// Three 16 x 16 menu glyphs on magenta: a page, a disk and a door.
TImageList* menuImages(TForm* form)
{
    auto* images = new TImageList(form);
    TBitmap strip(48, 16);
    const core::BitmapRef pixels = strip.Ref();
    core::fillRect(pixels, core::Rect{0, 0, 48, 16}, core::kKeyColour);
    core::fillRect(pixels, core::Rect{3, 1, 13, 15}, core::rgb(64, 131, 185));
    core::fillRect(pixels, core::Rect{4, 2, 12, 14}, core::rgb(255, 255, 255));
    core::fillRect(pixels, core::Rect{18, 2, 30, 14}, core::rgb(52, 112, 170));
    core::fillRect(pixels, core::Rect{21, 3, 27, 7}, core::rgb(227, 238, 253));
    core::fillRect(pixels, core::Rect{36, 1, 44, 15}, core::rgb(150, 95, 60));
    core::fillRect(pixels, core::Rect{41, 8, 43, 10}, core::rgb(250, 220, 120));
    images->AddMasked(&strip, static_cast<TColor>(core::kKeyColour));
    return images;
}

// Everything a skinned menu shows: drop-downs with images, shortcuts, check marks, separators
// and a submenu, a disabled top-level item, a top-level item without a drop-down, and a popup
// menu on a right click.
void buildMenus(TForm* form)
{
    TImageList* images = menuImages(form);
    auto item = [form](TMenuItem* parent, const wchar_t* caption, int image = -1, TShortCut shortCut = scNone) {
        auto* entry = new TMenuItem(form);
        entry->SetCaption(caption);
        entry->SetImageIndex(image);
        entry->SetShortCut(shortCut);
        parent->Add(entry);
        return entry;
    };
    auto* menu = new TMainMenu(form);
    menu->SetImages(images);
    TMenuItem* file = item(menu->Items(), L"文件(&F)");
    item(file, L"打开(&O)", 0, ShortCut('O', {ssCtrl}));
    item(file, L"保存(&S)", 1, ShortCut('S', {ssCtrl}));
    item(file, L"-");
    TMenuItem* autoSave = item(file, L"自动保存(&A)");
    autoSave->SetAutoCheck(true);
    autoSave->SetChecked(true);
    item(file, L"-");
    item(file, L"退出(&X)", 2)->OnClick = [form](TObject*) { form->Close(); };
    TMenuItem* edit = item(menu->Items(), L"编辑(&E)");
    item(edit, L"撤销(&U)", -1, ShortCut('Z', {ssCtrl}));
    edit->SetEnabled(false);
    TMenuItem* view = item(menu->Items(), L"查看(&V)");
    for (const wchar_t* caption : {L"工具栏(&T)", L"状态栏(&B)"}) {
        TMenuItem* toggle = item(view, caption);
        toggle->SetAutoCheck(true);
        toggle->SetChecked(true);
    }
    item(view, L"-");
    TMenuItem* zoom = item(view, L"缩放(&Z)");
    item(zoom, L"放大(&I)", -1, ShortCut(VK_ADD, {ssCtrl}));
    item(zoom, L"缩小(&O)", -1, ShortCut(VK_SUBTRACT, {ssCtrl}));
    item(menu->Items(), L"关于(&A)")->OnClick = [form](TObject*) {
        MessageBoxW(form->Handle(), L"Vellumo skin preview", L"关于", MB_OK | MB_ICONINFORMATION);
    };
    form->SetMenu(menu);

    auto* popup = new TPopupMenu(form);
    popup->SetImages(images);
    item(popup->Items(), L"复制(&C)", 0, ShortCut('C', {ssCtrl}));
    item(popup->Items(), L"-");
    item(popup->Items(), L"全选(&A)", -1, ShortCut('A', {ssCtrl}));
    form->OnMouseUp = [form, popup](TObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button != mbRight) return;
        POINT at = form->ClientToScreen(POINT{x, y});
        popup->Popup(at.x, at.y);
    };
}

// --show menu: once the window is skinned, its menu bar's first drop-down opens as a click on
// the button would open it (the first entry selected), for a picture of an open skinned menu.
void showFirstMenu(TForm* form)
{
    auto* timer = new TTimer(form);
    timer->SetInterval(100);
    timer->OnTimer = [form, timer](TObject*) {
        skinengine::TSkinManage* tracker = skinengine::SkinManager();
        skinengine::TVerOruzForm* object = tracker ? tracker->FindSkinnedWindow(form->Handle()) : nullptr;
        if (!object || object->State != skinengine::wsActive || !object->MenuBar || !object->MenuBar->Button(0)) return;
        timer->SetEnabled(false);
        const RECT& r = object->MenuBar->Button(0)->Rect;
        RECT window;
        GetWindowRect(form->Handle(), &window);
        PostMessageW(form->Handle(), skinengine::WM_SKINOPENMENU, 0,
                     MAKELPARAM(window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2));
    };
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    try {
        Application->Initialize();
        Application->SetTitle(L"Vellumo skin preview");
        TForm* form = nullptr;
        Application->CreateForm(form);  // the main form: closing it ends the program
        form->SetBounds(4, 4, 1012, 728);  // skinned: about 760 high, inside a 1024 x 768 display
        form->SetBorderStyle(bsSingle);

        auto* skin = new skinengine::TSkinData(form);
        // The toolkit's track bar is skinned only when the list maps it.
        skin->Skin3rd()->Add("TTrackBar=trackbar");
        skin->Skin3rd()->Add("TBitBtn=bitbtn");
        skin->Skin3rd()->Add("TSpeedButton=speedbutton");
        skin->Skin3rd()->Add("TRadioGroup=radiogroup");
        app::MapFieldKinds(skin);
        app::MapOtherLibKinds(skin);
        skin->LoadSkinBytes(defaultSkinBytes());
        skin->SetActive(true);
        skin->Loaded();

        int argc = 0;
        wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
        std::wstring path;
        bool showMenu = false;
        if (argv) {
            if (argc > 1) path = app::SkinFileArgument(argc, argv);
            // skinview.exe [--show menu] [SKINFILE]
            int first = 1;
            if (argc > 2 && std::wstring(argv[1]) == L"--show" && std::wstring(argv[2]) == L"menu") {
                showMenu = true;
                first = 3;
            }
            if (path.empty() && argc > first && std::wstring(argv[first]).rfind(L"--", 0) != 0) path = argv[first];
            LocalFree(argv);
        }
        if (!path.empty()) {
            std::wstring problem = app::UseSkinFile(skin, path);
            if (!problem.empty())
                MessageBoxW(nullptr, app::SkinFileRefused(path, problem).c_str(), L"Vellumo skin preview", MB_OK | MB_ICONWARNING);
        }
        form->SetCaption(L"Vellumo skin preview — " + toWide(skin->SkinName.empty() ? std::string("(unnamed)") : skin->SkinName));
        buildMenus(form);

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

        // Beside the speed buttons, under the upright track bar: short items, two columns.
        auto* group = g.place<TRadioGroup>(456, 344, 124, 100, L"单选组 Group");
        for (const char* item : {"护照", "签证", "身份证", "冲印"}) group->Items()->Add(item);
        group->SetColumns(2);
        group->SetItemIndex(1);

        form->Show();
        g.scrollMemos();
        focused->SetFocus();
        if (showMenu) showFirstMenu(form);
        Application->Run();
    } catch (...) {
        Application->HandleException(nullptr);
        return 1;
    }
    return 0;
}
