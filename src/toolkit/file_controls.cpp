// TDriveComboBox, TDirectoryListBox and TFileListBox.
#include "toolkit/file_controls.h"

#include <algorithm>
#include <cwctype>

#include <shellapi.h>

#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Indexed by the TFileAttr values, so the order must match that enum's declaration order:
// ftReadOnly first, ftNormal last.
constexpr const char* kFileAttrNames[] = {"ftReadOnly", "ftHidden", "ftSystem", "ftVolumeID",
                                          "ftDirectory", "ftArchive", "ftNormal"};

// Keeps the system from asking the user about drives without a disk.
class QuietErrors {
public:
    // SetErrorMode returns the mode it replaces, and the destructor restores it, so the quiet mode
    // lasts only for the scope of one QuietErrors object.
    QuietErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietErrors() { SetErrorMode(previous_); }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    UINT previous_;
};

// Owns a FindFirstFileW search handle: the constructor fills `data` with the first match, and the
// destructor closes the handle only when the search found something.
class FindHandle {
public:
    FindHandle(const std::wstring& pattern, WIN32_FIND_DATAW& data) : handle_(FindFirstFileW(pattern.c_str(), &data)) {}
    ~FindHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Fills `data` with the next match and returns false once there are no more, which ends the
    // callers' do-while loops.
    bool next(WIN32_FIND_DATAW& data) { return FindNextFileW(handle_, &data) != 0; }

private:
    HANDLE handle_;
};

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// The length of the root of a full path: "C:\" (3) or "\\server\share" (up to the share).
std::size_t rootLength(const std::wstring& path)
{
    // Drive paths: "C:\x" gives 3 and "C:x" gives 2, so a drive root keeps its backslash when
    // trailing separators are trimmed.
    if (path.size() >= 2 && path[1] == L':') return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    // UNC paths: for "\\server\share\dir" the first separator after the server name is at 8 and
    // the next one at 14, so the root is "\\server\share".
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        std::size_t server = path.find_first_of(L"\\/", 2);
        if (server == std::wstring::npos) return path.size();
        std::size_t share = path.find_first_of(L"\\/", server + 1);
        return share == std::wstring::npos ? path.size() : share;
    }
    // Otherwise "\x" gives 1 and a relative "x" gives 0.
    return isSeparator(path[0]) ? 1 : 0;
}

std::wstring joinPath(const std::wstring& folder, const std::wstring& name)
{
    // A root such as "C:\" already ends in a separator: joinPath("C:\", "*") gives "C:\*", while
    // joinPath("C:\Temp", "*") gives "C:\Temp\*".
    if (!folder.empty() && isSeparator(folder.back())) return folder + name;
    return folder + L"\\" + name;
}

bool sameFileName(const std::wstring& a, const std::wstring& b)
{
    // Compares case-insensitively in the user's locale, as file names on the system compare:
    // "Temp" and "TEMP" are equal.
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()), b.c_str(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

bool isDotEntry(const wchar_t* name) { return std::wcscmp(name, L".") == 0 || std::wcscmp(name, L"..") == 0; }

// Several masks such as "*.*;*.txt" can find the same file more than once; after sorting,
// neighbours that sameFileName counts as equal are reduced to one entry.
std::vector<std::wstring> sortedUnique(std::vector<std::wstring> names)
{
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareItemText(toUtf8(a), toUtf8(b)) < 0;
    });
    names.erase(std::unique(names.begin(), names.end(), sameFileName), names.end());
    return names;
}

// The small shell icons of a closed and an open folder, loaded once for the program.
HICON folderIcon(bool open)
{
    // Index 0 holds the closed folder and index 1 the open one, shared by every directory list box
    // in the program.
    static HICON icons[2] = {nullptr, nullptr};
    static bool loaded[2] = {false, false};
    int which = open ? 1 : 0;
    if (!loaded[which]) {
        // The flag is set before the lookup, so a failed lookup is not repeated; that icon then
        // stays null, and DrawItem draws no icon for it.
        loaded[which] = true;
        SHFILEINFOW info{};
        // SHGFI_USEFILEATTRIBUTES makes the shell answer from the attributes alone, so the name
        // "folder" does not have to exist on disk.
        UINT flags = SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | (open ? SHGFI_OPENICON : 0u);
        if (SHGetFileInfoW(L"folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info, flags)) icons[which] = info.hIcon;
    }
    return icons[which];
}

// The published properties shared by both list boxes, with `extra` added at the end; each name is
// looked up on its own and keeps its place in the list.
std::vector<TPropInfo> fileListProps(std::initializer_list<const char*> extra)
{
    std::vector<const char*> names = {"Align", "BorderStyle", "Color", "Ctl3D", "Enabled", "Font", "IntegralHeight",
                                      "ItemHeight", "ParentColor", "ParentFont", "ParentShowHint", "ShowHint",
                                      "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter",
                                      "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                                      "OnMouseUp"};
    names.insert(names.end(), extra.begin(), extra.end());
    std::vector<TPropInfo> list;
    for (const char* name : names) list.push_back(ListBoxPublishable({name}).front());
    return list;
}

}  // namespace

const TEnumInfo FileAttrInfo{"TFileAttr", kFileAttrNames};

// Each failure throws EInOutError before anything is returned. Example: "C:/Temp/" becomes
// "C:\Temp", while "C:\" stays "C:\" because its length equals the root length.
std::wstring ExpandDirectory(const std::wstring& path)
{
    if (path.empty()) throw EInOutError("No folder given");
    // Called with no buffer, GetFullPathNameW returns the size needed, including the terminating
    // null.
    DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) throw EInOutError("Folder not found: " + toUtf8(path));
    std::wstring full(needed, L'\0');
    DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // On success the second call returns the length without the null, so a result that is not
    // below `needed` means the buffer is too small.
    if (length == 0 || length >= needed) throw EInOutError("Folder not found: " + toUtf8(path));
    full.resize(length);
    std::replace(full.begin(), full.end(), L'/', L'\\');
    std::size_t root = rootLength(full);
    while (full.size() > root && isSeparator(full.back())) full.pop_back();
    // Only a path that exists and is a directory is accepted; a path that names a file also
    // throws.
    DWORD attributes = GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw EInOutError("Folder not found: " + toUtf8(full));
    return full;
}

// --- TDriveComboBox -------------------------------------------------------------------------

const TClassInfo& TDriveComboBox::StaticClass()
{
    // Built once, on the first call: the TWinControl properties the combo box publishes, followed
    // by its own.
    static const std::vector<TPropInfo> props = [] {
        auto list = TWinControl::Publishable({"Color", "Enabled", "Font", "ParentColor", "ParentFont",
                                              "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible",
                                              "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown",
                                              "OnKeyPress", "OnKeyUp"});
        list.insert(list.end(), {
            PropObj<&TDriveComboBox::DirList, &TDriveComboBox::SetDirList>("DirList"),
            PropWStr<&TDriveComboBox::DriveText, &TDriveComboBox::SetDriveText>("Drive"),
            PropEvent<&TDriveComboBox::OnChange>("OnChange"),
            PropEvent<&TDriveComboBox::OnDropDown>("OnDropDown"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TDriveComboBox", &TCustomComboBox::StaticClass()).WithProps(props).WithFactory<TDriveComboBox>();
    return info;
}

TDriveComboBox::TDriveComboBox(TComponent* owner) : TCustomComboBox(owner)
{
    // A drop-down list only, so the user picks a drive and cannot type one.
    SetStyle(csDropDownList);
    wchar_t current[MAX_PATH] = {};
    // FDrive keeps its default 'c' when the current directory is not on a drive letter, for
    // example a UNC path.
    if (GetCurrentDirectoryW(MAX_PATH, current) && current[1] == L':') FDrive = static_cast<wchar_t>(std::towlower(current[0]));
    BuildList();
}

void TDriveComboBox::BuildList()
{
    wchar_t roots[512] = {};
    // The system fills `roots` with null-separated roots such as "C:\", ending in an empty string.
    // A return of 0 means failure, and then the loop adds no drives.
    DWORD length = GetLogicalDriveStringsW(511, roots);
    Items()->BeginUpdate();
    Items()->Clear();
    // Active for the whole loop, so queries on empty removable drives return errors instead of
    // showing a prompt.
    QuietErrors quiet;
    for (const wchar_t* root = roots; length > 0 && *root; root += std::wcslen(root) + 1) {
        std::wstring text(1, static_cast<wchar_t>(std::towlower(root[0])));
        text += L':';
        UINT type = GetDriveTypeW(root);
        // Only drives that answer at once are asked for their label: no waiting for a disk.
        if (type == DRIVE_FIXED || type == DRIVE_RAMDISK) {
            wchar_t label[MAX_PATH + 1] = {};
            if (GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0) && label[0])
                text += std::wstring(L" [") + label + L"]";
        }
        // Each entry is "c:", or "c: [label]" when the drive has a label; the first character is
        // always the lower-case letter that SetDrive and Click match on.
        Items()->Add(toUtf8(text));
    }
    Items()->EndUpdate();
    // Selects the entry whose letter matches FDrive. If no entry matches, no entry is selected by
    // this loop.
    for (int i = 0; i < Items()->Count(); ++i)
        if (toWide(Items()->Strings(i))[0] == FDrive) SetItemIndex(i);
}

void TDriveComboBox::SetDrive(wchar_t value)
{
    // Matching is done in lower case, so 'D' and 'd' select the same entry.
    value = static_cast<wchar_t>(std::towlower(value));
    int index = -1;
    for (int i = 0; i < Items()->Count() && index < 0; ++i)
        if (toWide(Items()->Strings(i))[0] == value) index = i;
    if (index < 0) return;  // no such drive
    bool changed = value != FDrive;
    FDrive = value;
    if (ItemIndex() != index) SetItemIndex(index);
    // While a layout is being read, only the drive and the entry are set; the DirList link and
    // OnChange are left alone until loading ends.
    if (ComponentState().Contains(csLoading)) return;
    // The folder list follows the chosen drive even when it had been moved elsewhere.
    if (FDirList && FDirList->Drive() != value) FDirList->SetDrive(value);
    if (changed) Change();
}

// Overridden to call only OnSelect and not the base class's Select.
void TDriveComboBox::Select()
{
    // A choice fires OnChange once, through SetDrive (from Click), and only when the drive changes.
    if (OnSelect) OnSelect(this);
}

void TDriveComboBox::SetDriveText(const std::wstring& value)
{
    if (!value.empty()) SetDrive(value[0]);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* value)
{
    // Registers for a free notification so Notification can clear the pointer when the folder list
    // is destroyed first, and unregisters from the previous list.
    if (value == FDirList) return;
    if (FDirList) FDirList->RemoveFreeNotification(this);
    FDirList = value;
    if (FDirList) FDirList->FreeNotification(this);
}

void TDriveComboBox::Notification(TComponent* component, TOperation operation)
{
    TCustomComboBox::Notification(component, operation);
    if (operation == opRemove && component == FDirList) FDirList = nullptr;
}

// The base Click runs first; the drive letter is then taken from the chosen entry's first
// character and passed to SetDrive.
void TDriveComboBox::Click()
{
    TCustomComboBox::Click();
    int index = ItemIndex();
    if (index >= 0) {
        std::wstring text = toWide(Items()->Strings(index));
        if (!text.empty()) SetDrive(text[0]);
    }
}

// --- TDirectoryListBox ----------------------------------------------------------------------

const TClassInfo& TDirectoryListBox::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        // No extra properties: the directory list box publishes only the shared set plus the three
        // below.
        auto list = fileListProps({});
        list.insert(list.end(), {
            PropWStr<&TDirectoryListBox::Directory, &TDirectoryListBox::SetDirectory>("Directory"),
            PropObj<&TDirectoryListBox::FileList, &TDirectoryListBox::SetFileList>("FileList"),
            PropEvent<&TDirectoryListBox::OnChange>("OnChange"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TDirectoryListBox", &TCustomListBox::StaticClass()).WithProps(props).WithFactory<TDirectoryListBox>();
    return info;
}

TDirectoryListBox::TDirectoryListBox(TComponent* owner) : TCustomListBox(owner)
{
    setBoundsFields(0, 0, 145, 97);
    // Owner-drawn so that DrawItem can indent the entries and put folder icons in front of them.
    SetStyle(lbOwnerDrawFixed);
    // At least 16 pixels, the height of the folder icons, or the font's text height plus 2 when
    // that is taller.
    SetItemHeight(std::max(16, FontTextHeight(FFont.get()) + 2));
    try {
        // The list starts in the process's current folder; if that cannot be expanded, the folder
        // stays empty and the list shows nothing.
        FDirectory = ExpandDirectory(L".");
    } catch (const EInOutError&) {
        FDirectory.clear();
    }
}

// SetDirectory only stores the folder while a layout is read, so the names are read and the file
// list is updated here, after loading ends.
void TDirectoryListBox::Loaded()
{
    TCustomListBox::Loaded();
    readDirectoryNames();
    if (FFileList && !FDirectory.empty()) FFileList->SetDirectory(FDirectory);
}

void TDirectoryListBox::SetDirectory(const std::wstring& value)
{
    // ExpandDirectory throws before any state changes, so a missing folder leaves the list as it
    // was.
    std::wstring full = ExpandDirectory(value);
    bool changed = !sameFileName(full, FDirectory);
    // The same folder with an empty list is read again, but OnChange does not fire and the file
    // list is not told.
    if (!changed && Items()->Count() > 0) return;
    FDirectory = full;
    if (ComponentState().Contains(csLoading)) return;
    readDirectoryNames();
    if (!changed) return;
    if (FFileList) FFileList->SetDirectory(FDirectory);
    if (OnChange) OnChange(this);
}

wchar_t TDirectoryListBox::Drive() const
{
    // Returns '\0' for a folder that is not on a drive letter, such as a UNC path.
    return FDirectory.size() >= 2 && FDirectory[1] == L':' ? static_cast<wchar_t>(std::towlower(FDirectory[0])) : L'\0';
}

void TDirectoryListBox::SetDrive(wchar_t value)
{
    if (value == L'\0' || std::towlower(value) == Drive()) return;
    // "X:" names that drive's current folder (kept by the system per drive).
    std::wstring drive{value, L':'};
    wchar_t folder[MAX_PATH] = {};
    // "d:" expands to the current folder the system keeps for drive d, which is the folder that
    // drive was last in.
    DWORD length = GetFullPathNameW(drive.c_str(), MAX_PATH, folder, nullptr);
    std::wstring target = length > 0 && length < MAX_PATH ? std::wstring(folder, length) : drive + L"\\";
    try {
        SetDirectory(target);
    } catch (const EInOutError&) {
        // If that folder is gone, the list falls back to the drive's root; if the root also fails,
        // EInOutError reaches the caller.
        SetDirectory(drive + L"\\");
    }
}

void TDirectoryListBox::SetFileList(TFileListBox* value)
{
    if (value == FFileList) return;
    if (FFileList) FFileList->RemoveFreeNotification(this);
    FFileList = value;
    if (!FFileList) return;
    FFileList->FreeNotification(this);
    // The new file list gets the current folder at once, except during loading, when Loaded passes
    // it on.
    if (!ComponentState().Contains(csLoading) && !FDirectory.empty()) FFileList->SetDirectory(FDirectory);
}

void TDirectoryListBox::Notification(TComponent* component, TOperation operation)
{
    TCustomListBox::Notification(component, operation);
    if (operation == opRemove && component == FFileList) FFileList = nullptr;
}

void TDirectoryListBox::readDirectoryNames()
{
    FParts.clear();
    std::vector<std::wstring> children;
    if (!FDirectory.empty()) {
        // FParts splits the folder into its chain: "C:\Temp\Sub" gives "C:\", "Temp" and "Sub".
        // The root is kept whole, and repeated separators are skipped.
        std::size_t root = rootLength(FDirectory);
        FParts.push_back(FDirectory.substr(0, root));
        std::size_t start = root;
        while (start < FDirectory.size()) {
            if (isSeparator(FDirectory[start])) {
                ++start;
                continue;
            }
            std::size_t end = FDirectory.find_first_of(L"\\/", start);
            if (end == std::wstring::npos) end = FDirectory.size();
            FParts.push_back(FDirectory.substr(start, end - start));
            start = end;
        }
        WIN32_FIND_DATAW data{};
        FindHandle find(joinPath(FDirectory, L"*"), data);
        if (find.valid()) {
            do {
                bool folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
                // Hidden and system folders are left out, as are the "." and ".." entries.
                bool hidden = data.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
                if (folder && !hidden && !isDotEntry(data.cFileName)) children.emplace_back(data.cFileName);
            } while (find.next(data));
        }
    }
    children = sortedUnique(std::move(children));
    TStrings* items = Items();
    items->BeginUpdate();
    items->Clear();
    // Items run parents first, then sub-folders, which is the order GetItemPath and DrawItem
    // expect.
    for (const std::wstring& part : FParts) items->Add(toUtf8(part));
    for (const std::wstring& child : children) items->Add(toUtf8(child));
    items->EndUpdate();
    // Selects the current folder, the last entry of the chain. With no folder, FParts is empty and
    // the index is -1.
    SetItemIndex(static_cast<int>(FParts.size()) - 1);
}

std::wstring TDirectoryListBox::GetItemPath(int index) const
{
    int parents = static_cast<int>(FParts.size());
    if (index < 0 || index >= Items()->Count()) return {};
    // A sub-folder entry is the current folder joined with its name.
    if (index >= parents) return joinPath(FDirectory, toWide(Items()->Strings(index)));
    std::wstring path = FParts[0];
    // A parent entry is the chain rebuilt up to `index`: with parts "C:\", "Temp" and "Sub", index
    // 1 gives "C:\Temp".
    for (int i = 1; i <= index; ++i) path = joinPath(path, FParts[static_cast<std::size_t>(i)]);
    return path;
}

void TDirectoryListBox::OpenCurrent()
{
    int index = ItemIndex();
    if (index >= 0) SetDirectory(GetItemPath(index));
}

void TDirectoryListBox::DblClick()
{
    TCustomListBox::DblClick();
    OpenCurrent();
}

void TDirectoryListBox::KeyPress(wchar_t& key)
{
    TCustomListBox::KeyPress(key);
    // Enter is handled after the base class has seen it, then set to 0 so the caller sees it as
    // consumed.
    if (key == L'\r') {
        key = 0;
        OpenCurrent();
    }
}

void TDirectoryListBox::DrawItem(int index, const RECT& rect, TOwnerDrawState state)
{
    if (OnDrawItem) {
        TCustomListBox::DrawItem(index, rect, state);
        return;
    }
    // Parents indented by depth with an open folder; the sub-folders one step further, closed.
    TCanvas* canvas = Canvas();
    canvas->FillRect(rect);
    int parents = static_cast<int>(FParts.size());
    // Parents sit at their own depth and every sub-folder one step below the last parent. With 3
    // parents, entry 1 is indented 3 + 8 = 11 pixels and entry 5 is indented 3 + 3*8 = 27 pixels.
    int level = std::min(index, parents);
    int indent = 3 + level * 8;
    int height = rect.bottom - rect.top;
    // A 16-pixel icon, vertically centred, then the text 20 pixels to the right of the icon's left
    // edge.
    if (HICON icon = folderIcon(index < parents))
        DrawIconEx(canvas->Handle(), rect.left + indent, rect.top + (height - 16) / 2, icon, 16, 16, 0, nullptr, DI_NORMAL);
    std::wstring text = toWide(Items()->Strings(index));
    SIZE extent = canvas->TextExtent(text);
    canvas->TextOut(rect.left + indent + 20, rect.top + (height - extent.cy) / 2, text);
}

// --- TFileListBox ---------------------------------------------------------------------------

const TClassInfo& TFileListBox::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        // The file list also publishes the selection properties, so more than one file can be
        // selected.
        auto list = fileListProps({"ExtendedSelect", "MultiSelect"});
        list.insert(list.end(), {
            PropWStr<&TFileListBox::Directory, &TFileListBox::SetDirectory>("Directory"),
            PropSet<&TFileListBox::FileType, &TFileListBox::SetFileType>("FileType", FileAttrInfo),
            PropWStr<&TFileListBox::Mask, &TFileListBox::SetMask>("Mask"),
            PropEvent<&TFileListBox::OnChange>("OnChange"),
        });
        return list;
    }();
    static const TClassInfo info =
        TClassInfo("TFileListBox", &TCustomListBox::StaticClass()).WithProps(props).WithFactory<TFileListBox>();
    return info;
}

TFileListBox::TFileListBox(TComponent* owner) : TCustomListBox(owner)
{
    setBoundsFields(0, 0, 145, 97);
    // Kept sorted by the list box as well as by sortedUnique.
    SetSorted(true);
    try {
        FDirectory = ExpandDirectory(L".");
    } catch (const EInOutError&) {
        FDirectory.clear();
    }
}

void TFileListBox::Loaded()
{
    TCustomListBox::Loaded();
    readFileNames();
}

void TFileListBox::CreateWnd()
{
    TCustomListBox::CreateWnd();
    // Reads the folder when the window appears, unless a setter or Loaded has already read it.
    if (!FRead) readFileNames();
}

void TFileListBox::SetDirectory(const std::wstring& value)
{
    std::wstring full = ExpandDirectory(value);
    // Until the first read, FRead is false, so the first setter always reads even when its value
    // equals the default.
    if (sameFileName(full, FDirectory) && FRead) return;
    FDirectory = full;
    if (!ComponentState().Contains(csLoading)) readFileNames();
}

void TFileListBox::SetMask(const std::wstring& value)
{
    if (value == FMask && FRead) return;
    FMask = value;
    if (!ComponentState().Contains(csLoading)) readFileNames();
}

void TFileListBox::SetFileType(TFileType value)
{
    if (value == FFileType && FRead) return;
    FFileType = value;
    if (!ComponentState().Contains(csLoading)) readFileNames();
}

void TFileListBox::readFileNames()
{
    FRead = true;
    std::vector<std::wstring> masks;
    // Splits at ';' and trims spaces: "*.jpg; *.bmp;" gives "*.jpg" and "*.bmp". The `<=` makes
    // the last piece count, and empty pieces are dropped.
    for (std::size_t start = 0; start <= FMask.size();) {
        std::size_t end = FMask.find(L';', start);
        if (end == std::wstring::npos) end = FMask.size();
        std::wstring mask = FMask.substr(start, end - start);
        // For a piece of only spaces, find_first_not_of returns npos, so this erases everything;
        // the next line then erases from 0, which leaves the piece empty.
        mask.erase(0, mask.find_first_not_of(L' '));
        mask.erase(mask.find_last_not_of(L' ') + 1);
        if (!mask.empty()) masks.push_back(mask);
        start = end + 1;
    }
    // No usable pattern means every file is listed.
    if (masks.empty()) masks.emplace_back(L"*.*");
    std::vector<std::wstring> names;
    if (!FDirectory.empty()) {
        QuietErrors quiet;
        for (const std::wstring& mask : masks) {
            WIN32_FIND_DATAW data{};
            FindHandle find(joinPath(FDirectory, mask), data);
            if (!find.valid()) continue;
            do {
                DWORD attributes = data.dwFileAttributes;
                // Folders are shown only with ftDirectory, as "[name]", and never as "." or "..".
                if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
                    if (FFileType.Contains(ftDirectory) && !isDotEntry(data.cFileName))
                        names.push_back(std::wstring(L"[") + data.cFileName + L"]");
                    continue;
                }
                // A hidden file needs ftHidden and a system file needs ftSystem; a file that is
                // both needs both flags. Plain files need ftNormal. No other attribute is checked.
                if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !FFileType.Contains(ftHidden)) continue;
                if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !FFileType.Contains(ftSystem)) continue;
                bool special = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
                if (!special && !FFileType.Contains(ftNormal)) continue;
                names.emplace_back(data.cFileName);
            } while (find.next(data));
        }
    }
    names = sortedUnique(std::move(names));
    TStrings* items = Items();
    items->BeginUpdate();
    items->Clear();
    for (const std::wstring& name : names) items->Add(toUtf8(name));
    items->EndUpdate();
}

std::wstring TFileListBox::FileName()
{
    int index = ItemIndex();
    if (index < 0 || index >= Items()->Count()) return {};
    return joinPath(FDirectory, toWide(Items()->Strings(index)));
}

void TFileListBox::Change()
{
    // The base class's handling runs first, then OnChange.
    TCustomListBox::Change();
    if (OnChange) OnChange(this);
}

}  // namespace toolkit
