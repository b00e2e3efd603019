// vellumo_drive.exe SAMPLES OUTPUT SHOTS [--skin FILE]: starts Vellumo's main window as the
// program does (in the skin FILE, as "vellumo.exe --skin FILE" shows it, when given) and
// walks it through a whole batch the way a user would (conversion panel, a rejected custom
// size, the picker refusing an empty choice, select all, the output folder, a preset, the run),
// with real messages, saving a picture of every window and message on the way as SHOTS/*.bmp.
// The converted photos land in OUTPUT. Exit code 0 when every step happened as expected.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <deque>
#include <string>

#include "app/main_form.h"
#include "app/picker_form.h"
#include "app/size_form.h"
#include "app/skin_option.h"
#include "app_driving.h"
#include "support/win_test_support.h"
#include "toolkit/application.h"
#include "toolkit/text.h"

using namespace app;
using namespace app_testing;
using namespace toolkit;

namespace {

std::string g_shots;
std::string g_report;
int g_problems = 0;

void note(const std::string& line) { g_report += line + "\n"; }

void problem(const std::string& line)
{
    ++g_problems;
    note("PROBLEM: " + line);
}

void shot(HWND window, const std::string& name)
{
    try {
        saveSnapshot(window, g_shots + "/" + name + ".bmp");
        note("picture " + name);
    } catch (const std::exception& e) {
        problem("picture " + name + ": " + e.what());
    }
}

void drive(const std::wstring& samples, const std::wstring& output)
{
    TfrmMain* form = frmMain;
    form->OpenAddress = [](const std::wstring&) {};  // no browser on a virtual display
    ModalWatcher watcher;
    std::deque<std::string> boxNames;
    watcher.OnBox = [&](HWND box) {
        std::string name = boxNames.empty() ? "message" : boxNames.front();
        if (!boxNames.empty()) boxNames.pop_front();
        shot(box, name);
    };

    win_testing::pumpUntilPainted(form->Handle());
    shot(form->Handle(), "01-main-idle");

    clickControl(form->Label5);
    shot(form->Handle(), "02-conversion-panel");
    clickButton(form->btnClose);

    // A custom size with a letter in it: the dialog, then the main window's refusal.
    watcher.OnForm(L"TfrmSize", [&](TCustomForm* shown) {
        auto* dialog = static_cast<TfrmSize*>(shown);
        typeText(dialog->edtWidth, L"64o");
        typeText(dialog->edtHeight, L"480");
        shot(dialog->Handle(), "03-size-dialog");
        clickButton(dialog->Button1);
    });
    boxNames.push_back("04-message-size-error");
    clickControl(form->Label3);

    // The source: OK with nothing chosen is refused, then every picture is chosen.
    watcher.OnForm(L"TForm3", [&](TCustomForm* shown) {
        auto* dialog = static_cast<TForm3*>(shown);
        dialog->DirectoryListBox1->SetDirectory(samples);
        boxNames.push_back("05-message-nothing-selected");
        clickButton(dialog->Button1);
        clickButton(dialog->chkSel);
        shot(dialog->Handle(), "06-picker-source");
        clickButton(dialog->Button1);
    });
    clickControl(form->Label1);

    watcher.OnForm(L"TForm3", [&](TCustomForm* shown) {
        auto* dialog = static_cast<TForm3*>(shown);
        dialog->DirectoryListBox1->SetDirectory(output);
        shot(dialog->Handle(), "07-picker-output");
        clickButton(dialog->Button1);
    });
    clickControl(form->Label2);

    // The preset "6 寸" (574*386), chosen with the arrow keys in the closed list.
    form->cmbSize->SetFocus();
    for (int i = 0; i < 6; ++i) {
        SendMessageW(form->cmbSize->Handle(), WM_KEYDOWN, VK_DOWN, 0);
        SendMessageW(form->cmbSize->Handle(), WM_KEYUP, VK_DOWN, 0);
    }
    note("size " + toUtf8(form->cmbSize->Text()) + " = " + toUtf8(form->cmb2->Text()));
    shot(form->Handle(), "08-main-ready");

    int selected = form->fList->SelCount();
    form->OnBatchProgress = [&](int position) {
        if (position == 2) shot(form->Handle(), "09-main-running");
    };
    boxNames.push_back("10-message-done");
    clickControl(form->Label4);
    shot(form->Handle(), "11-main-after-run");

    if (watcher.pending() != 0) problem("a dialog never showed");
    if (watcher.boxes.size() != 3) problem("expected 3 message boxes, saw " + std::to_string(watcher.boxes.size()));
    for (const MessageBoxSeen& box : watcher.boxes) note("message [" + toUtf8(box.caption) + "] " + toUtf8(box.text));
    if (form->txtPath1->Text() != samples) problem("the source folder was not taken");
    if (form->txtPath2->Text() != output) problem("the output folder was not taken");
    note("pictures chosen: " + std::to_string(selected));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 4 && argc != 6) {
        MessageBoxW(nullptr, L"vellumo_drive SAMPLES OUTPUT SHOTS [--skin FILE]", L"vellumo_drive", MB_OK);
        return 2;
    }
    std::wstring samples = argv[1], output = argv[2];
    g_shots = toUtf8(argv[3]);
    std::wstring skinFile = SkinFileArgument(argc, argv);
    LocalFree(argv);
    try {
        Application->Initialize();
        Application->SetTitle(L"Vellumo");
        Application->CreateForm(frmMain);
        if (!skinFile.empty()) {
            std::wstring refused = UseSkinFile(frmMain->SkinData1, skinFile);
            if (!refused.empty()) problem("the skin " + toUtf8(skinFile) + ": " + toUtf8(refused));
        }
        frmMain->Show();
        drive(samples, output);
    } catch (const std::exception& e) {
        problem(e.what());
    }
    if (FILE* report = _wfopen(toWide(g_shots + "/drive-report.txt").c_str(), L"wb")) {
        std::fwrite(g_report.data(), 1, g_report.size(), report);
        std::fclose(report);
    }
    return g_problems == 0 ? 0 : 1;
}
