// TForm3: the folder and file picker. Source mode: a folder and at least one JPEG or BMP file
// of it; output mode (PickMode 2): a folder, its files shown for orientation only.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/button_controls.h"
#include "toolkit/file_controls.h"
#include "toolkit/forms.h"
#include "toolkit/label.h"

namespace app {

class TForm3 : public toolkit::TForm {
    TOOLKIT_CLASS(TForm3)
public:
    // Reads the stored layout TFORM3.
    explicit TForm3(toolkit::TComponent* owner);

    toolkit::TDriveComboBox* DriveComboBox1 = nullptr;
    toolkit::TDirectoryListBox* DirectoryListBox1 = nullptr;
    toolkit::TFileListBox* FileListBox1 = nullptr;
    toolkit::TLabel* Label1 = nullptr;
    toolkit::TLabel* lblPath2 = nullptr;
    toolkit::TCheckBox* chkSel = nullptr;
    toolkit::TButton* Button1 = nullptr;
    toolkit::TButton* Button2 = nullptr;

    // The results: the chosen folder (empty until accepted, emptied by cancel) and the chosen
    // names in list order as ",a.jpg,c.bmp," (empty until accepted).
    std::wstring SelectedPath;
    std::wstring SelectedNames;
    // 2: output mode.
    std::int32_t PickMode = 0;
    // Accepting needs at least one selected file.
    bool FilesRequired = false;

    void FormCreate(toolkit::TObject* Sender);
    void FormShow(toolkit::TObject* Sender);
    void DirectoryListBox1Change(toolkit::TObject* Sender);
    void chkSelClick(toolkit::TObject* Sender);
    void Button1Click(toolkit::TObject* Sender);
    void Button2Click(toolkit::TObject* Sender);
};

// The picker's texts.
inline constexpr wchar_t kOutputModeLabel[] = L"当前文件夹下的文件";
inline constexpr wchar_t kNothingSelected[] = L" 您没有选择任何文件! ";
inline constexpr wchar_t kMessageCaption[] = L"提示";

}  // namespace app
