// The folder and file choosers: TDriveComboBox (the drives), TDirectoryListBox (the current
// folder's parents and then its sub-folders; a double click or Enter opens an entry) and
// TFileListBox (the files of a folder that match a mask such as "*.jpg;*.bmp"). Linked through
// DirList and FileList, choosing a drive moves the folder list, which moves the file list.
//
// Folders are full paths without a trailing separator, except a drive's root ("C:\"). Unlike
// the classic controls these never change the process's current directory: relative paths are
// resolved against it, that is all. A folder that does not exist raises EInOutError.
#pragma once

#include <string>
#include <vector>

#include "toolkit/combo_box.h"
#include "toolkit/exceptions.h"
#include "toolkit/list_box.h"

namespace toolkit {

class EInOutError : public Exception {
public:
    using Exception::Exception;
};

class TDirectoryListBox;
class TFileListBox;

// `path` made absolute (against the current directory), with backslashes and without a trailing
// separator except for a root. Throws EInOutError when it is not an existing folder.
std::wstring ExpandDirectory(const std::wstring& path);

class TDriveComboBox : public TCustomComboBox {
    TOOLKIT_CLASS(TDriveComboBox)
public:
    explicit TDriveComboBox(TComponent* owner);

    // The chosen drive's letter, lower case ("c"). Setting it moves the DirList to that drive
    // and fires OnChange when it changed; choosing an entry does the same.
    wchar_t Drive() const { return FDrive; }
    void SetDrive(wchar_t value);
    std::wstring DriveText() const { return std::wstring(1, FDrive); }
    void SetDriveText(const std::wstring& value);
    // The folder list that follows the drive (not owned).
    TDirectoryListBox* DirList() const { return FDirList; }
    void SetDirList(TDirectoryListBox* value);
    // Reads the system's drives again.
    void BuildList();

    void Click() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void Select() override;

private:
    wchar_t FDrive = L'c';
    TDirectoryListBox* FDirList = nullptr;  // not owned
};

class TDirectoryListBox : public TCustomListBox {
    TOOLKIT_CLASS(TDirectoryListBox)
public:
    explicit TDirectoryListBox(TComponent* owner);

    const std::wstring& Directory() const { return FDirectory; }
    // Throws EInOutError for a folder that does not exist. Fires OnChange when it changes.
    void SetDirectory(const std::wstring& value);
    wchar_t Drive() const;
    // The folder that drive was last in (its root when none).
    void SetDrive(wchar_t value);
    // The file list that follows the folder (not owned).
    TFileListBox* FileList() const { return FFileList; }
    void SetFileList(TFileListBox* value);
    // The folder entry `index` stands for.
    std::wstring GetItemPath(int index) const;
    // Opens the current entry (what a double click or Enter does).
    void OpenCurrent();
    // Reads the sub-folders again.
    void Update() { readDirectoryNames(); }

    TNotifyEvent OnChange;

    void DblClick() override;
    void Loaded() override;

protected:
    void KeyPress(wchar_t& key) override;
    void DrawItem(int index, const RECT& rect, TOwnerDrawState state) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void readDirectoryNames();

    std::wstring FDirectory;
    std::vector<std::wstring> FParts;  // the root, then each folder down to FDirectory
    TFileListBox* FFileList = nullptr;  // not owned
};

enum TFileAttr { ftReadOnly, ftHidden, ftSystem, ftVolumeID, ftDirectory, ftArchive, ftNormal };
using TFileType = TSet<TFileAttr>;
extern const TEnumInfo FileAttrInfo;

class TFileListBox : public TCustomListBox {
    TOOLKIT_CLASS(TFileListBox)
public:
    explicit TFileListBox(TComponent* owner);

    const std::wstring& Directory() const { return FDirectory; }
    // Throws EInOutError for a folder that does not exist.
    void SetDirectory(const std::wstring& value);
    // File name patterns separated by ';' ("*.jpg;*.bmp"); empty lists every file.
    const std::wstring& Mask() const { return FMask; }
    void SetMask(const std::wstring& value);
    // Which entries show: normal files (ftNormal), hidden and system ones, folders as "[name]".
    TFileType FileType() const { return FFileType; }
    void SetFileType(TFileType value);
    // The full path of the current entry; empty when none.
    std::wstring FileName();
    // Reads the folder again.
    void Update() { readFileNames(); }

    TNotifyEvent OnChange;

    void Loaded() override;

protected:
    void CreateWnd() override;
    void Change() override;

private:
    void readFileNames();

    std::wstring FDirectory;
    std::wstring FMask = L"*.*";
    TFileType FFileType{ftNormal};
    bool FRead = false;
};

}  // namespace toolkit
