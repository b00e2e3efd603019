// The drive, folder and file lists over a temporary folder: masks, hidden files, sorting,
// multi-selection without a window, folder navigation with real double clicks, and the chain
// drive list -> folder list -> file list.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

#include "control_testing.h"
#include "toolkit/file_controls.h"
#include "toolkit/text.h"

using namespace toolkit;
using namespace control_testing;

namespace {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    // Builds the folder name from the process id, so that test processes running at the same time
    // each get their own folder.
    TempFolder()
    {
        // GetTempPathW returns the folder with a trailing backslash, so the name can be appended
        // straight to it.
        wchar_t base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        path_ = std::wstring(base) + L"vellumo_files_" + std::to_wstring(GetCurrentProcessId());
        // Clears a folder left behind by an earlier run with the same process id, whose files
        // would otherwise show up in every listing.
        removeTree(path_);
        CreateDirectoryW(path_.c_str(), nullptr);
        // The folder as the lists name it: full, no trailing separator.
        path_ = ExpandDirectory(path_);
    }
    // Removes the whole tree, including the hidden files and sub-folders that the tests create.
    ~TempFolder() { removeTree(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& path() const { return path_; }
    // Joins with a single backslash, which relies on path_ having no trailing separator. Names may
    // hold a sub-path such as "alpha\\inner.bmp".
    std::wstring at(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Creates an empty file, truncating any file already there (CREATE_ALWAYS). The attributes,
    // such as FILE_ATTRIBUTE_HIDDEN, are set at creation.
    void file(const std::wstring& name, DWORD attributes = FILE_ATTRIBUTE_NORMAL) const
    {
        HANDLE h = CreateFileW(at(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
    }
    // The result of CreateDirectoryW is not checked, so an existing folder of that name is left as
    // it is.
    void folder(const std::wstring& name) const { CreateDirectoryW(at(name).c_str(), nullptr); }

private:
    // Removes the tree depth-first: each child's contents go before the child itself, and the
    // folder itself goes last.
    static void removeTree(const std::wstring& path)
    {
        WIN32_FIND_DATAW data{};
        HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                // Skipping "." and ".." keeps the recursion from descending into the folder itself
                // or its parent.
                if (name == L"." || name == L"..") continue;
                std::wstring full = path + L"\\" + name;
                // Attributes such as read-only would make the delete fail, so each entry is reset
                // to normal before it is removed.
                SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    removeTree(full);
                else
                    DeleteFileW(full.c_str());
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        // Runs even when nothing was found, so on a path that does not exist (as in the
        // constructor's first call) it simply fails.
        RemoveDirectoryW(path.c_str());
    }

    std::wstring path_;
};

// Copies the list's item texts in display order, so they can be compared with a whole expected
// vector at once.
std::vector<std::string> itemsOf(TCustomListBox* list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list->Items()->Count(); ++i) items.push_back(list->Items()->Strings(i));
    return items;
}

// The mix is chosen so that masks have something to tell apart: extensions in mixed case, a
// ".jpeg" that "*.jpg" must not match, a hidden ".jpg", and a folder whose name matches "*.jpg".
void samplePictures(const TempFolder& temp)
{
    temp.file(L"b.jpg");
    temp.file(L"A.BMP");
    temp.file(L"c.Jpg");
    temp.file(L"notes.txt");
    temp.file(L"d.jpeg");
    temp.file(L"secret.jpg", FILE_ATTRIBUTE_HIDDEN);
    temp.folder(L"sub.jpg");
}

// One mask together with the item names expected for it, in display order.
struct MaskCase {
    const wchar_t* mask;
    std::vector<std::string> expected;
};

TEST(ToolkitFileListBox, MaskSelectsTheFilesCaseInsensitivelyAndSorted)
{
    TempFolder temp;
    samplePictures(temp);
    // Spaces around the parts are ignored. An empty mask lists the same files as "*.*". Patterns
    // that overlap still list "A.BMP" only once. The hidden file and the folder never appear while
    // the file type is left at its default.
    const MaskCase cases[] = {
        {L"*.jpg;*.bmp", {"A.BMP", "b.jpg", "c.Jpg"}},
        {L"*.*", {"A.BMP", "b.jpg", "c.Jpg", "d.jpeg", "notes.txt"}},
        {L"", {"A.BMP", "b.jpg", "c.Jpg", "d.jpeg", "notes.txt"}},
        {L" *.txt ; *.jpeg ", {"d.jpeg", "notes.txt"}},
        {L"*.bmp;*.BMP;a.*", {"A.BMP"}},
        {L"*.png", {}},
    };
    TOwned<TFileListBox> list(new TFileListBox(nullptr));
    list->SetDirectory(temp.path());
    // One list serves every case, and each SetMask reads the folder again.
    for (const MaskCase& c : cases) {
        list->SetMask(c.mask);
        EXPECT_EQ(itemsOf(list.get()), c.expected) << toUtf8(c.mask);
    }
    list->SetMask(L"*.jpg");
    // Adding hidden files and directories brings in "secret.jpg" and the folder, which is shown in
    // brackets and comes first here.
    list->SetFileType(TFileType{ftNormal, ftHidden, ftDirectory});
    EXPECT_EQ(itemsOf(list.get()), (std::vector<std::string>{"[sub.jpg]", "b.jpg", "c.Jpg", "secret.jpg"}));
    // A new file shows after Update.
    temp.file(L"new.jpg");
    // Going back to normal files only drops the hidden file and the folder. "new.jpg" appears only
    // because Update reads the folder again.
    list->SetFileType(TFileType{ftNormal});
    list->Update();
    EXPECT_EQ(itemsOf(list.get()), (std::vector<std::string>{"b.jpg", "c.Jpg", "new.jpg"}));
    // A folder that does not exist throws, and the list keeps the directory it had before.
    EXPECT_THROW(list->SetDirectory(temp.at(L"missing")), EInOutError);
    EXPECT_EQ(list->Directory(), temp.path());
}

TEST(ToolkitFileListBox, AHiddenMultiSelectListSelectsByNameWithoutAWindow)
{
    TempFolder temp;
    samplePictures(temp);
    // The list starts invisible and placed outside the form, so showing the form does not give it
    // a window.
    LayoutForm form(R"(object Form1: TForm
  ClientWidth = 200
  ClientHeight = 100
  object fList: TFileListBox
    Left = 840
    Top = 40
    Visible = False
    MultiSelect = True
  end
end
)");
    auto* list = form.find<TFileListBox>("fList");
    form.show();
    list->SetDirectory(temp.path() + L"\\");  // a trailing separator is dropped
    EXPECT_EQ(list->Directory(), temp.path());
    EXPECT_FALSE(list->HandleAllocated());
    // Five items: the five visible files, with the hidden file and the folder left out.
    ASSERT_EQ(list->Items()->Count(), 5);
    // Commas on both sides make the search match whole names only: ",b.jpg," is found, and a bare
    // "jpg" could not match. In sorted order "b.jpg" is item 1 and "notes.txt" is item 4.
    const std::string chosen = ",b.jpg,notes.txt,";
    for (int i = 0; i < list->Items()->Count(); ++i)
        list->SetSelected(i, chosen.find("," + list->Items()->Strings(i) + ",") != std::string::npos);
    EXPECT_EQ(list->SelCount(), 2);
    EXPECT_TRUE(list->Selected(1));
    EXPECT_TRUE(list->Selected(4));
    // Reading the folder again starts with nothing selected.
    list->Update();
    EXPECT_EQ(list->SelCount(), 0);
}

// DirList and FileList link the three controls into a chain, and the file list's mask keeps only
// .jpg and .bmp files.
constexpr char kPicker[] = R"(object Form1: TForm
  Left = 60
  Top = 60
  ClientWidth = 505
  ClientHeight = 312
  object DriveComboBox1: TDriveComboBox
    Left = 16
    Top = 16
    Width = 217
    DirList = DirectoryListBox1
  end
  object DirectoryListBox1: TDirectoryListBox
    Left = 16
    Top = 40
    Width = 217
    Height = 234
    FileList = FileListBox1
  end
  object FileListBox1: TFileListBox
    Left = 256
    Top = 40
    Width = 233
    Height = 234
    MultiSelect = True
    Mask = '*.jpg;*.bmp'
  end
end
)";

TEST(ToolkitDirectoryListBox, ListsParentsThenSubFoldersAndDoubleClickOpensThem)
{
    TempFolder temp;
    samplePictures(temp);
    // "Zeta" in upper case and "alpha" in lower case show that folders are sorted without regard
    // to case.
    temp.folder(L"Zeta");
    temp.folder(L"alpha");
    // The only file inside "alpha", so the file list's contents prove it followed the move.
    temp.file(L"alpha\\inner.bmp");
    LayoutForm form(kPicker);
    auto* folders = form.find<TDirectoryListBox>("DirectoryListBox1");
    auto* files = form.find<TFileListBox>("FileListBox1");
    std::vector<std::wstring> changes;
    // Records the directory at each change, so both the number of changes and their order can be
    // checked.
    folders->OnChange = [&](TObject*) { changes.push_back(folders->Directory()); };
    form.show();

    folders->SetDirectory(temp.path());
    EXPECT_EQ(changes, std::vector<std::wstring>{temp.path()});
    EXPECT_EQ(files->Directory(), temp.path());
    EXPECT_EQ(itemsOf(files), (std::vector<std::string>{"A.BMP", "b.jpg", "c.Jpg"}));

    // The root, each folder down to the current one, then its sub-folders in order.
    std::vector<std::string> items = itemsOf(folders);
    // The last part of the path, after the final backslash, which is how the list names the
    // current folder.
    std::string leaf = toUtf8(temp.path().substr(temp.path().rfind(L'\\') + 1));
    ASSERT_GE(items.size(), 5u);
    // The first three characters of the path, the drive letter, colon and backslash, which the
    // list shows as its root item.
    EXPECT_EQ(items.front(), toUtf8(temp.path().substr(0, 3)));
    std::vector<std::string> tail(items.end() - 4, items.end());
    EXPECT_EQ(tail, (std::vector<std::string>{leaf, "alpha", "sub.jpg", "Zeta"}));
    // The index of the current folder. For example, with seven items it is 3, followed by its
    // three sub-folders.
    int current = static_cast<int>(items.size()) - 4;
    EXPECT_EQ(folders->ItemIndex(), current);
    EXPECT_EQ(folders->GetItemPath(current), temp.path());
    EXPECT_EQ(folders->GetItemPath(current + 1), temp.at(L"alpha"));

    // A double click on "alpha" opens it; the file list follows.
    RECT alpha = folders->ItemRect(current + 1);
    // A real double click, 30 pixels in from the item's left edge and halfway down its height.
    doubleClick(folders->Handle(), alpha.left + 30, (alpha.top + alpha.bottom) / 2);
    EXPECT_EQ(folders->Directory(), temp.at(L"alpha"));
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(files->Directory(), temp.at(L"alpha"));
    EXPECT_EQ(itemsOf(files), std::vector<std::string>{"inner.bmp"});
    // "alpha" has no sub-folders, so once it is open it is the last item.
    EXPECT_EQ(itemsOf(folders).back(), "alpha");

    // And a double click on its parent goes back.
    RECT parent = folders->ItemRect(current);
    doubleClick(folders->Handle(), parent.left + 30, (parent.top + parent.bottom) / 2);
    EXPECT_EQ(folders->Directory(), temp.path());
    EXPECT_EQ(files->Directory(), temp.path());
}

TEST(ToolkitDriveComboBox, ChoosingADriveMovesTheFolderListAndTheFileList)
{
    TempFolder temp;
    LayoutForm form(kPicker);
    auto* drives = form.find<TDriveComboBox>("DriveComboBox1");
    auto* folders = form.find<TDirectoryListBox>("DirectoryListBox1");
    auto* files = form.find<TFileListBox>("FileListBox1");
    form.show();
    ASSERT_GE(drives->Items()->Count(), 1);
    for (int i = 0; i < drives->Items()->Count(); ++i) {
        std::string item = drives->Items()->Strings(i);
        // Each drive item starts with a lower-case letter followed by a colon.
        EXPECT_TRUE(item.size() >= 2 && item[1] == ':' && item[0] >= 'a' && item[0] <= 'z') << item;
    }
    // Lowered to match the lower-case letters the drive items use.
    wchar_t tempDrive = static_cast<wchar_t>(std::towlower(temp.path()[0]));
    drives->SetDrive(tempDrive);
    EXPECT_EQ(folders->Drive(), tempDrive);
    folders->SetDirectory(temp.path());
    EXPECT_EQ(files->Directory(), temp.path());
    // Another drive chosen with the keyboard, as the user would.
    int tempIndex = -1;
    for (int i = 0; i < drives->Items()->Count(); ++i)
        if (toWide(drives->Items()->Strings(i))[0] == tempDrive) tempIndex = i;
    ASSERT_GE(tempIndex, 0);
    // The skip comes after the temporary folder's drive has been checked to be in the list, so
    // that check runs even on a machine with one drive.
    if (drives->Items()->Count() < 2) GTEST_SKIP() << "only one drive";
    EXPECT_EQ(drives->ItemIndex(), tempIndex);
    int changes = 0;
    drives->OnChange = [&](TObject*) { ++changes; };
    // Moves down from the first item and up otherwise, so the selection always lands on a
    // neighbouring, different drive. An lParam of 1 is a repeat count of one.
    SendMessageW(drives->Handle(), WM_KEYDOWN, tempIndex == 0 ? VK_DOWN : VK_UP, 1);
    wchar_t other = toWide(drives->Items()->Strings(drives->ItemIndex()))[0];
    EXPECT_NE(other, tempDrive);
    EXPECT_EQ(drives->Drive(), other);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(folders->Drive(), other);
    EXPECT_EQ(files->Directory(), folders->Directory());
    // And back, set by the program.
    drives->SetDrive(tempDrive);
    // Setting the drive from the program fires OnChange as well, so the count goes from 1 to 2.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(folders->Drive(), tempDrive);
    EXPECT_EQ(files->Directory(), folders->Directory());
}

}  // namespace
