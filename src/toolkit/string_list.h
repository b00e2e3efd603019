// TStrings and TStringList: lists of UTF-8 text lines, each with an optional object.
//
// TStrings is the abstract list that controls hand out for their items (a combo box's Items
// talks to its window); TStringList keeps the lines itself. Lines store UTF-8; Text joins them
// with CR LF. In a stored layout a list is the defined property "Strings" = ( 'a' 'b' ).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/persistent.h"

namespace toolkit {

class TStrings : public TPersistent {
    TOOLKIT_CLASS(TStrings)
public:
    virtual int Count() const = 0;
    // Throws EStringListError "List index out of bounds (i)" for a bad index.
    virtual std::string Strings(int index) const = 0;
    virtual void Put(int index, const std::string& text);
    virtual TObject* Objects(int index) const;
    virtual void PutObject(int index, TObject* object);
    virtual void Insert(int index, const std::string& text) = 0;
    virtual void InsertObject(int index, const std::string& text, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual int Add(const std::string& text);
    int AddObject(const std::string& text, TObject* object);
    void AddStrings(const TStrings& strings);
    void Append(const std::string& text) { Add(text); }
    void Move(int from, int to);
    void Exchange(int index1, int index2);

    // First line equal to `text` (ignoring ASCII case unless a list says otherwise), or -1.
    virtual int IndexOf(std::string_view text) const;
    int IndexOfObject(const TObject* object) const;
    // First line "name=..." whose name matches, or -1; and the value after the first '='.
    int IndexOfName(std::string_view name) const;
    std::string Names(int index) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, const std::string& value);

    // The lines joined, each followed by CR LF. Setting splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);
    // Comma-separated, quoting lines with blanks, commas or quotes in double quotes.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;
    // UTF-8 files (a leading byte order mark is skipped); paths are UTF-8.
    void LoadFromFile(const std::string& path);
    void SaveToFile(const std::string& path) const;

    void Assign(TPersistent* source) override;
    void DefineProperties(TFiler& filer) override;

    bool Equals(const TStrings& other) const;

protected:
    // Called on the first BeginUpdate and the last EndUpdate.
    virtual void SetUpdateState(bool) {}
    virtual bool CaseSensitiveNames() const { return false; }
    [[noreturn]] static void IndexError(int index);

private:
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
    TOOLKIT_CLASS(TStringList)
public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(FItems.size()); }
    std::string Strings(int index) const override;
    void Put(int index, const std::string& text) override;
    TObject* Objects(int index) const override;
    void PutObject(int index, TObject* object) override;
    void Insert(int index, const std::string& text) override;
    void InsertObject(int index, const std::string& text, TObject* object) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const std::string& text) override;
    int IndexOf(std::string_view text) const override;

    // A sorted list inserts in order and finds lines by binary search; Insert is refused.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    void Sort();
    // Binary search of a sorted list: true and the index when found, else false and the
    // index where it would be inserted.
    bool Find(std::string_view text, int& index) const;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    void SetUpdateState(bool updating) override;
    bool CaseSensitiveNames() const override { return FCaseSensitive; }

private:
    struct Item {
        std::string Text;
        TObject* Object = nullptr;  // not owned
    };
    int compare(std::string_view a, std::string_view b) const;
    void changing();
    void changed();
    void insertItem(int index, const std::string& text, TObject* object);

    std::vector<Item> FItems;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = dupIgnore;
};

}  // namespace toolkit
