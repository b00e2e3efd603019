// TfrmSize: the custom size dialog; its result is the typed width and height as "W*H".
#pragma once

#include <string>

#include "toolkit/button_controls.h"
#include "toolkit/edit.h"
#include "toolkit/forms.h"
#include "toolkit/label.h"
#include "toolkit/up_down.h"

namespace app {

class TfrmSize : public toolkit::TForm {
    TOOLKIT_CLASS(TfrmSize)
public:
    // Reads the stored layout TFRMSIZE.
    explicit TfrmSize(toolkit::TComponent* owner);

    toolkit::TLabel* Label3 = nullptr;
    toolkit::TLabel* Label1 = nullptr;
    toolkit::TLabel* Label2 = nullptr;
    toolkit::TEdit* edtWidth = nullptr;
    toolkit::TEdit* edtHeight = nullptr;
    toolkit::TUpDown* UpDown1 = nullptr;
    toolkit::TUpDown* UpDown2 = nullptr;
    toolkit::TButton* Button1 = nullptr;
    toolkit::TButton* Button2 = nullptr;

    // The edits' texts joined by "*", unchanged; empty until accepted and after a cancel.
    std::wstring SizeText;

    void Button1Click(toolkit::TObject* Sender);
    void Button2Click(toolkit::TObject* Sender);
};

}  // namespace app
