// The main window and its batch run.
#include "app/main_form.h"

#include <shellapi.h>

#include <vector>

#include "app/picker_form.h"
#include "app/size_form.h"
#include "app/size_text.h"
#include "core/batch/batch_run.h"
#include "toolkit/application.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace app {

using namespace toolkit;

// Set when the application creates the main window; the start-up code reads it after that to reach
// the skin component, and skips the skin step while it is still null.
TfrmMain* frmMain = nullptr;

namespace {

constexpr wchar_t kSizeError[] = L"定义尺寸有错！";

// Default for OpenAddress; the result of ShellExecuteW is not checked, so nothing is reported when
// no program opens the address.
void shellOpen(const std::wstring& address)
{
    ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

// The layout reader fills the controls and binds events by these names, so each string must match
// the name used in the stored layout; the tables are built once, on the first call.
const TClassInfo& TfrmMain::StaticClass()
{
    static const TFieldInfo fields[] = {
        PublishedField<&TfrmMain::Image1>("Image1"),
        PublishedField<&TfrmMain::Label1>("Label1"),
        PublishedField<&TfrmMain::Label2>("Label2"),
        PublishedField<&TfrmMain::Label3>("Label3"),
        PublishedField<&TfrmMain::Label4>("Label4"),
        PublishedField<&TfrmMain::Label5>("Label5"),
        PublishedField<&TfrmMain::Label6>("Label6"),
        PublishedField<&TfrmMain::Image3>("Image3"),
        PublishedField<&TfrmMain::Image4>("Image4"),
        PublishedField<&TfrmMain::Image5>("Image5"),
        PublishedField<&TfrmMain::txtPath1>("txtPath1"),
        PublishedField<&TfrmMain::txtPath2>("txtPath2"),
        PublishedField<&TfrmMain::cmbSize>("cmbSize"),
        PublishedField<&TfrmMain::cmb2>("cmb2"),
        PublishedField<&TfrmMain::r1>("r1"),
        PublishedField<&TfrmMain::r2>("r2"),
        PublishedField<&TfrmMain::r3>("r3"),
        PublishedField<&TfrmMain::ProgressBar1>("ProgressBar1"),
        PublishedField<&TfrmMain::fList>("fList"),
        PublishedField<&TfrmMain::Image2>("Image2"),
        PublishedField<&TfrmMain::pnlIntroduce>("pnlIntroduce"),
        PublishedField<&TfrmMain::Memo1>("Memo1"),
        PublishedField<&TfrmMain::btnClose>("btnClose"),
        PublishedField<&TfrmMain::Timer1>("Timer1"),
        PublishedField<&TfrmMain::SkinData1>("SkinData1"),
    };
    static const TMethodInfo methods[] = {
        PublishedMethod<&TfrmMain::Label1Click>("Label1Click"),
        PublishedMethod<&TfrmMain::Label2Click>("Label2Click"),
        PublishedMethod<&TfrmMain::Label3Click>("Label3Click"),
        PublishedMethod<&TfrmMain::Label4Click>("Label4Click"),
        PublishedMethod<&TfrmMain::Label5Click>("Label5Click"),
        PublishedMethod<&TfrmMain::cmbSizeChange>("cmbSizeChange"),
        PublishedMethod<&TfrmMain::cmbSizeClick>("cmbSizeClick"),
        PublishedMethod<&TfrmMain::btnCloseClick>("btnCloseClick"),
        PublishedMethod<&TfrmMain::Image3Click>("Image3Click"),
        PublishedMethod<&TfrmMain::Image4Click>("Image4Click"),
        PublishedMethod<&TfrmMain::Image5Click>("Image5Click"),
        PublishedMethod<&TfrmMain::Timer1Timer>("Timer1Timer"),
    };
    static const TClassInfo info =
        TClassInfo("TfrmMain", &TForm::StaticClass()).WithFields(fields).WithMethods(methods).WithFactory<TfrmMain>();
    return info;
}

TfrmMain::TfrmMain(TComponent* owner) : TForm(owner), OpenAddress(&shellOpen)
{
    // The layout holds the skin component, which the layout reader creates by class name.
    skinengine::RegisterSkinEngineClasses();
    // Must run after the skin classes are registered and before the hints below, since Image3 and
    // Image4 are null until the layout has filled them.
    ReadLayout();
    // The address lives in the program, not in the layout, so that it is written only once.
    const std::wstring hint = std::wstring(L"保护您的图片请登录：") + kHomePage;
    Image3->SetHint(hint);
    Image4->SetHint(hint);
}

// --- choosing folders and sizes ----------------------------------------------------------

void TfrmMain::Label1Click(TObject*)
{
    // The dialog is owned here and freed when this handler returns, after its results have been
    // copied out.
    TOwned<TForm3> dialog(new TForm3(this));
    dialog->FilesRequired = true;
    dialog->ShowModal();
    // After a cancel the picker's path is empty, so the source box is emptied and the file list is
    // left where it was.
    txtPath1->SetText(dialog->SelectedPath);
    std::wstring folder = txtPath1->Text();
    if (!folder.empty()) {
        std::wstring before = fList->Directory();
        fList->SetDirectory(folder);
        // The same folder again is read again too: files may have come since, and the picker
        // (which reads afresh) may have offered them.
        if (fList->Directory() == before) fList->Update();
    }
    // Each entry is looked up as ",name," inside the picker's ",a.jpg,c.bmp," form, so "a.jpg"
    // does not match inside "ba.jpg"; after a cancel the names are empty and every entry ends
    // deselected.
    const std::wstring& names = dialog->SelectedNames;
    TStrings* items = fList->Items();
    for (int i = 0; i < items->Count(); ++i) {
        std::wstring entry = L"," + toWide(items->Strings(i)) + L",";
        fList->SetSelected(i, names.find(entry) != std::wstring::npos);
    }
}

void TfrmMain::Label2Click(TObject*)
{
    TOwned<TForm3> dialog(new TForm3(this));
    dialog->PickMode = 2;
    dialog->ShowModal();
    txtPath2->SetText(dialog->SelectedPath);
}

void TfrmMain::Label3Click(TObject*)
{
    TOwned<TfrmSize> dialog(new TfrmSize(this));
    dialog->ShowModal();
    const std::wstring text = dialog->SizeText;
    // None comes from a cancel (SizeText empty) and leaves the lists alone; Invalid only warns.
    switch (checkCustomSize(text)) {
    case CustomSize::None:
        break;
    case CustomSize::Invalid:
        MessageBoxW(Handle(), kSizeError, kMessageCaption, MB_OK);
        break;
    case CustomSize::Valid:
        // The new size is appended to both lists, so the two stay equal in length and the index
        // set on cmbSize is also valid for cmb2.
        cmbSize->Items()->Add(toUtf8(text));
        cmbSize->SetItemIndex(cmbSize->Items()->Count() - 1);
        cmb2->Items()->Add(toUtf8(text));
        cmb2->SetItemIndex(cmbSize->ItemIndex());
        break;
    }
}

// cmb2 mirrors cmbSize by index, and Label4Click reads the size from cmb2's text, so each change
// on cmbSize has to be copied over.
void TfrmMain::cmbSizeChange(TObject*) { cmb2->SetItemIndex(cmbSize->ItemIndex()); }

void TfrmMain::cmbSizeClick(TObject*) { cmb2->SetItemIndex(cmbSize->ItemIndex()); }

// --- the conversion panel and the home page ----------------------------------------------

void TfrmMain::Label5Click(TObject*)
{
    // Shown first, then moved to a fixed client position of 167 by 63.
    pnlIntroduce->Show();
    pnlIntroduce->SetLeft(167);
    pnlIntroduce->SetTop(63);
}

void TfrmMain::btnCloseClick(TObject*) { pnlIntroduce->Hide(); }

void TfrmMain::openHomePage()
{
    // A null OpenAddress does nothing, so a test can also switch the links off.
    if (OpenAddress) OpenAddress(kHomePage);
}

void TfrmMain::Image3Click(TObject*) { openHomePage(); }
void TfrmMain::Image4Click(TObject*) { openHomePage(); }
void TfrmMain::Image5Click(TObject*) { openHomePage(); }

// The timer is enabled only while a run lasts (Label4Click to finishRun), and each tick does
// nothing.
void TfrmMain::Timer1Timer(TObject*) {}

// --- the run -------------------------------------------------------------------------------

std::string TfrmMain::SavePicture(const std::string& path, core::PictureType type)
{
    // Image2 is the holder the run fills through callbacks.holder, so this saves whichever picture
    // the run last put there.
    return core::SavePicture(path, type, Image2->Picture()->Bitmap()->Ref());
}

void TfrmMain::finishRun()
{
    // Jumps to the maximum whatever position the last progress call left, so a run that skipped
    // unselected entries still ends with a full bar.
    ProgressBar1->SetPosition(ProgressBar1->Max());
    Timer1->SetEnabled(false);
    Label4->SetEnabled(true);
    Label3->SetEnabled(true);
    Label2->SetEnabled(true);
    Label1->SetEnabled(true);
}

void TfrmMain::Label4Click(TObject*)
{
    core::BatchSettings settings;
    settings.sourceFolder = toUtf8(txtPath1->Text());
    settings.outputFolder = toUtf8(txtPath2->Text());
    settings.sizeText = toUtf8(cmb2->Text());
    // Neither r1 nor r2 checked means Bmp, whether or not r3 is.
    settings.type = r1->Checked() ? core::PictureType::Automatic
                  : r2->Checked() ? core::PictureType::Jpeg
                                  : core::PictureType::Bmp;

    TStrings* items = fList->Items();
    std::vector<core::BatchEntry> entries;
    entries.reserve(static_cast<std::size_t>(items->Count()));
    // Every entry is passed with its selection flag, including unselected ones, and the bar's
    // maximum is the whole list count.
    for (int i = 0; i < items->Count(); ++i) entries.push_back({items->Strings(i), fList->Selected(i)});

    Timer1->SetEnabled(true);
    ProgressBar1->SetMax(items->Count());
    // The four hot spots are disabled for the run so that no folder, size or second run can be
    // started from the window before finishRun.
    Label4->SetEnabled(false);
    Label3->SetEnabled(false);
    Label2->SetEnabled(false);
    Label1->SetEnabled(false);
    ProgressBar1->Show();

    core::BatchCallbacks callbacks;
    callbacks.progress = [this](int position) {
        ProgressBar1->SetPosition(position);
        if (OnBatchProgress) OnBatchProgress(position);
    };
    // The run hands each picture to Image2, where SavePicture reads it.
    callbacks.holder = [this](const core::Bitmap& picture) { Image2->Picture()->Bitmap()->Assign(picture.ref()); };
    callbacks.sleep = [](int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); };

    core::BatchResult result;
    try {
        // Runs to the end on this thread; the window handles no messages until it returns, so
        // progress shows only through the callbacks.
        result = core::runBatch(entries, settings, callbacks);
    } catch (...) {
        // A size that does not convert (or anything else that ends the run): the window is
        // made ready for the next run before the error is shown.
        finishRun();
        ProgressBar1->SetPosition(0);
        ProgressBar1->Hide();
        Application->HandleException(this);
        return;
    }
    finishRun();
    // The summary comes after finishRun, so the hot spots are back on while it is on screen, and
    // the bar is hidden only once it is dismissed.
    MessageBoxW(Handle(), toWide(core::batchMessage(result)).c_str(), kMessageCaption, MB_OK);
    ProgressBar1->SetPosition(0);
    ProgressBar1->Hide();
}

}  // namespace app
