// The custom size dialog.
#include "app/size_form.h"

#include "toolkit/typinfo.h"

namespace app {

using namespace toolkit;

const TClassInfo& TfrmSize::StaticClass()
{
    static const TFieldInfo fields[] = {
        PublishedField<&TfrmSize::Label3>("Label3"),     PublishedField<&TfrmSize::Label1>("Label1"),
        PublishedField<&TfrmSize::Label2>("Label2"),     PublishedField<&TfrmSize::edtWidth>("edtWidth"),
        PublishedField<&TfrmSize::edtHeight>("edtHeight"), PublishedField<&TfrmSize::UpDown1>("UpDown1"),
        PublishedField<&TfrmSize::UpDown2>("UpDown2"),   PublishedField<&TfrmSize::Button1>("Button1"),
        PublishedField<&TfrmSize::Button2>("Button2"),
    };
    static const TMethodInfo methods[] = {
        PublishedMethod<&TfrmSize::Button1Click>("Button1Click"),
        PublishedMethod<&TfrmSize::Button2Click>("Button2Click"),
    };
    static const TClassInfo info =
        TClassInfo("TfrmSize", &TForm::StaticClass()).WithFields(fields).WithMethods(methods).WithFactory<TfrmSize>();
    return info;
}

TfrmSize::TfrmSize(TComponent* owner) : TForm(owner) { ReadLayout(); }

void TfrmSize::Button1Click(TObject*)
{
    // No check here: 640 and 480 give "640*480", and two empty edits give "*", which
    // checkCustomSize later calls Invalid.
    SizeText = edtWidth->Text() + L"*" + edtHeight->Text();
    Close();
}

void TfrmSize::Button2Click(TObject*)
{
    // An empty result has no "*", so checkCustomSize answers None and the main window changes
    // nothing.
    SizeText.clear();
    Close();
}

}  // namespace app
