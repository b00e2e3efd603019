// The folder and file picker.
#include "app/picker_form.h"

#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace app {

using namespace toolkit;

const TClassInfo& TForm3::StaticClass()
{
    static const TFieldInfo fields[] = {
        PublishedField<&TForm3::DriveComboBox1>("DriveComboBox1"),
        PublishedField<&TForm3::DirectoryListBox1>("DirectoryListBox1"),
        PublishedField<&TForm3::FileListBox1>("FileListBox1"),
        PublishedField<&TForm3::Label1>("Label1"),
        PublishedField<&TForm3::lblPath2>("lblPath2"),
        PublishedField<&TForm3::chkSel>("chkSel"),
        PublishedField<&TForm3::Button1>("Button1"),
        PublishedField<&TForm3::Button2>("Button2"),
    };
    static const TMethodInfo methods[] = {
        PublishedMethod<&TForm3::FormCreate>("FormCreate"),
        PublishedMethod<&TForm3::FormShow>("FormShow"),
        PublishedMethod<&TForm3::DirectoryListBox1Change>("DirectoryListBox1Change"),
        PublishedMethod<&TForm3::chkSelClick>("chkSelClick"),
        PublishedMethod<&TForm3::Button1Click>("Button1Click"),
        PublishedMethod<&TForm3::Button2Click>("Button2Click"),
    };
    static const TClassInfo info =
        TClassInfo("TForm3", &TForm::StaticClass()).WithFields(fields).WithMethods(methods).WithFactory<TForm3>();
    return info;
}

TForm3::TForm3(TComponent* owner) : TForm(owner) { ReadLayout(); }

// Source mode; Label2Click sets PickMode to 2 after the dialog is made and before ShowModal, and
// FormShow reads it.
void TForm3::FormCreate(TObject*) { PickMode = 0; }

void TForm3::FormShow(TObject*)
{
    // Only output mode changes the layout: the select-all box is hidden since no files are chosen,
    // and the label text is replaced.
    if (PickMode == 2) {
        chkSel->Hide();
        Label1->SetCaption(kOutputModeLabel);
    }
    // The folder the list starts in, before any change names one.
    lblPath2->SetCaption(DirectoryListBox1->Directory());
}

void TForm3::DirectoryListBox1Change(TObject*) { lblPath2->SetCaption(DirectoryListBox1->Directory()); }

void TForm3::chkSelClick(TObject*)
{
    if (chkSel->Checked())
        FileListBox1->SelectAll();
    else
        FileListBox1->ClearSelection();
}

void TForm3::Button1Click(TObject*)
{
    // Only a caller that sets FilesRequired (the source choice) is refused on an empty selection;
    // output mode accepts a folder with no files selected.
    if (FileListBox1->SelCount() < 1 && FilesRequired) {
        MessageBoxW(Handle(), kNothingSelected, kMessageCaption, MB_OK);
        return;
    }
    // With [a.jpg, b.jpg, c.bmp] and a and c selected this builds ",a.jpg,c.bmp,"; with nothing
    // selected it is just ",". The commas on both sides are what Label1Click searches for.
    SelectedNames = L",";
    TStrings* items = FileListBox1->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (FileListBox1->Selected(i)) SelectedNames += toWide(items->Strings(i)) + L",";
    SelectedPath = DirectoryListBox1->Directory();
    Close();
}

void TForm3::Button2Click(TObject*)
{
    // Only the path is emptied; SelectedNames keeps whatever it held, which is empty for a dialog
    // that was never accepted.
    SelectedPath.clear();
    Close();
}

}  // namespace app
