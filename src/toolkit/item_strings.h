// TItemStrings: the Items of a list box or combo box. The lines live here, so a control without
// a window (a hidden list) still has its items; every change is also handed to the control,
// which mirrors it into its window when it has one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/string_list.h"

namespace toolkit {

class TItemStrings : public TStrings {
    TOOLKIT_CLASS(TItemStrings)
public:
    // The control the items belong to; told after each change.
    class Host {
    public:
        virtual void ItemInserted(int index) = 0;
        virtual void ItemDeleted(int index) = 0;
        // Everything may have changed (cleared, sorted): the window is filled again.
        virtual void ItemsReset() = 0;
        virtual void ItemsUpdating(bool updating) = 0;

    protected:
        ~Host() = default;
    };

    explicit TItemStrings(Host& host) : FHost(host) {}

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

    // A sorted list keeps its lines in the order the system's list controls use (ignoring
    // case, by the user's locale); Add inserts in place and Insert is refused.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);

protected:
    void SetUpdateState(bool updating) override { FHost.ItemsUpdating(updating); }

private:
    struct Item {
        std::string Text;
        TObject* Object = nullptr;  // not owned
    };
    void checkIndex(int index, bool allowEnd = false) const;
    int sortedPosition(const std::string& text) const;

    Host& FHost;
    std::vector<Item> FItems;
    bool FSorted = false;
};

// Text order of the system's sorted list controls: case-insensitive, by the user's locale.
int CompareItemText(std::string_view a, std::string_view b);

}  // namespace toolkit
