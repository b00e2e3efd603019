// TItemStrings.
#include "toolkit/item_strings.h"

#include <algorithm>

#include "toolkit/exceptions.h"
#include "toolkit/text.h"
#include "toolkit/windows_api.h"

namespace toolkit {

// TItemStrings holds each item's text and object pointer in FItems and updates the vector before
// telling the host the index that changed, so the host can mirror it into its window. A sorted
// list keeps CompareItemText order: Add finds the place with upper_bound, Put and Insert throw,
// and turning Sorted on sorts in place and resets the host. Index checks go through checkIndex,
// which reports a bad index with IndexError.
const TClassInfo& TItemStrings::StaticClass()
{
    static const TClassInfo info = TClassInfo("TItemStrings", &TStrings::StaticClass());
    return info;
}

int CompareItemText(std::string_view a, std::string_view b)
{
    // Both texts are widened so that CompareStringW can compare them.
    std::wstring wa = toWide(a);
    std::wstring wb = toWide(b);
    int result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.c_str(), static_cast<int>(wa.size()),
                                wb.c_str(), static_cast<int>(wb.size()));
    // CompareStringW returns 1, 2 or 3 for less, equal or greater, and 0 when it fails.
    // Subtracting CSTR_EQUAL gives -1, 0 or 1, and a failure counts as equal.
    return result == 0 ? 0 : result - CSTR_EQUAL;
}

void TItemStrings::checkIndex(int index, bool allowEnd) const
{
    // allowEnd lets an insert use index == Count. With 3 items, Strings(3) fails, but Insert(3)
    // appends.
    if (index < 0 || index > Count() || (index == Count() && !allowEnd)) IndexError(index);
}

std::string TItemStrings::Strings(int index) const
{
    checkIndex(index);
    return FItems[static_cast<std::size_t>(index)].Text;
}

TObject* TItemStrings::Objects(int index) const
{
    checkIndex(index);
    return FItems[static_cast<std::size_t>(index)].Object;
}

void TItemStrings::PutObject(int index, TObject* object)
{
    checkIndex(index);
    FItems[static_cast<std::size_t>(index)].Object = object;
}

void TItemStrings::Put(int index, const std::string& text)
{
    checkIndex(index);
    // The index is checked before Sorted, so a bad index is reported first.
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    FItems[static_cast<std::size_t>(index)].Text = text;
    // The window has no "replace": the line goes and comes back at the same place.
    FHost.ItemDeleted(index);
    FHost.ItemInserted(index);
}

void TItemStrings::Insert(int index, const std::string& text) { InsertObject(index, text, nullptr); }

void TItemStrings::InsertObject(int index, const std::string& text, TObject* object)
{
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    checkIndex(index, true);
    FItems.insert(FItems.begin() + index, Item{text, object});
    FHost.ItemInserted(index);
}

int TItemStrings::sortedPosition(const std::string& text) const
{
    // After equal lines, as the system's sorted lists insert.
    auto it = std::upper_bound(FItems.begin(), FItems.end(), text,
                               [](const std::string& t, const Item& item) { return CompareItemText(t, item.Text) < 0; });
    return static_cast<int>(it - FItems.begin());
}

int TItemStrings::Add(const std::string& text)
{
    // In an unsorted list, Add appends.
    int index = FSorted ? sortedPosition(text) : Count();
    FItems.insert(FItems.begin() + index, Item{text, nullptr});
    FHost.ItemInserted(index);
    return index;
}

void TItemStrings::Delete(int index)
{
    checkIndex(index);
    FItems.erase(FItems.begin() + index);
    FHost.ItemDeleted(index);
}

void TItemStrings::Clear()
{
    FItems.clear();
    FHost.ItemsReset();
}

void TItemStrings::SetSorted(bool value)
{
    if (value == FSorted) return;
    FSorted = value;
    // Turning Sorted off keeps the present order.
    if (!value) return;
    // stable_sort keeps equal lines in their old order, and Add places new lines after equal ones
    // in the same way.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const Item& a, const Item& b) { return CompareItemText(a.Text, b.Text) < 0; });
    FHost.ItemsReset();
}

}  // namespace toolkit
