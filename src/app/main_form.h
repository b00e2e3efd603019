// TfrmMain: the main window: source and output folders, the size lists, the output format,
// the conversion panel, the links to the home page, and the batch run.
#pragma once

#include <functional>
#include <string>

#include "core/batch/picture_files.h"
#include "skinengine/skin_data.h"
#include "toolkit/button_controls.h"
#include "toolkit/combo_box.h"
#include "toolkit/edit.h"
#include "toolkit/file_controls.h"
#include "toolkit/forms.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"
#include "toolkit/timer.h"

namespace app {

// The program's home page, opened by the three pictures and named in their hints.
inline constexpr wchar_t kHomePage[] = L"https://vellumo.example/";

class TfrmMain : public toolkit::TForm {
    TOOLKIT_CLASS(TfrmMain)
public:
    // Reads the stored layout TFRMMAIN.
    explicit TfrmMain(toolkit::TComponent* owner);

    // The controls, filled by the layout (not owned: the window owns them).
    toolkit::TImage* Image1 = nullptr;
    toolkit::TLabel* Label1 = nullptr;
    toolkit::TLabel* Label2 = nullptr;
    toolkit::TLabel* Label3 = nullptr;
    toolkit::TLabel* Label4 = nullptr;
    toolkit::TLabel* Label5 = nullptr;
    toolkit::TLabel* Label6 = nullptr;
    toolkit::TImage* Image3 = nullptr;
    toolkit::TImage* Image4 = nullptr;
    toolkit::TImage* Image5 = nullptr;
    toolkit::TEdit* txtPath1 = nullptr;
    toolkit::TEdit* txtPath2 = nullptr;
    toolkit::TComboBox* cmbSize = nullptr;
    toolkit::TComboBox* cmb2 = nullptr;
    toolkit::TRadioButton* r1 = nullptr;
    toolkit::TRadioButton* r2 = nullptr;
    toolkit::TRadioButton* r3 = nullptr;
    toolkit::TProgressBar* ProgressBar1 = nullptr;
    toolkit::TFileListBox* fList = nullptr;
    toolkit::TImage* Image2 = nullptr;
    toolkit::TPanel* pnlIntroduce = nullptr;
    toolkit::TMemo* Memo1 = nullptr;
    toolkit::TButton* btnClose = nullptr;
    toolkit::TTimer* Timer1 = nullptr;
    skinengine::TSkinData* SkinData1 = nullptr;

    // Event handlers, named by the layout.
    void Label1Click(toolkit::TObject* Sender);
    void Label2Click(toolkit::TObject* Sender);
    void Label3Click(toolkit::TObject* Sender);
    void Label4Click(toolkit::TObject* Sender);
    void Label5Click(toolkit::TObject* Sender);
    void cmbSizeChange(toolkit::TObject* Sender);
    void cmbSizeClick(toolkit::TObject* Sender);
    void btnCloseClick(toolkit::TObject* Sender);
    void Image3Click(toolkit::TObject* Sender);
    void Image4Click(toolkit::TObject* Sender);
    void Image5Click(toolkit::TObject* Sender);
    void Timer1Timer(toolkit::TObject* Sender);

    // Writes the holder's picture (Image2) as `type` asks, under `path` with its extension
    // replaced; returns the path written ("" when nothing is written for that name).
    std::string SavePicture(const std::string& path, core::PictureType type);

    // Opens a web address; the shell's "open" verb unless replaced (tests replace it so that
    // no browser starts).
    std::function<void(const std::wstring& address)> OpenAddress;
    // Told after each selected entry of a run, with the progress bar already moved; the run
    // handles no messages in between, so this is the only moment to look at the window then.
    std::function<void(int position)> OnBatchProgress;

private:
    void openHomePage();
    // The end of every run, also one that failed: the hot spots back, the bar and timer off.
    void finishRun();
};

// The main window of the running program (set by CreateForm).
extern TfrmMain* frmMain;

}  // namespace app
