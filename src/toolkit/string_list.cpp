// TStrings and TStringList.
#include "toolkit/string_list.h"

#include <algorithm>

#include "toolkit/exceptions.h"
#include "toolkit/layout_parser.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"

namespace toolkit {

// --- TStrings -------------------------------------------------------------------------------

const TClassInfo& TStrings::StaticClass()
{
    static const TClassInfo info = TClassInfo("TStrings", &TPersistent::StaticClass());
    return info;
}

// Every index check ends here and throws EStringListError naming the bad index.
void TStrings::IndexError(int index)
{
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::Put(int index, const std::string& text)
{
    // The base replaces a line by deleting and reinserting it. The object is read first so it
    // survives, and the update bracket makes the two steps one batch.
    TObject* object = Objects(index);
    BeginUpdate();
    Delete(index);
    InsertObject(index, text, object);
    EndUpdate();
}

TObject* TStrings::Objects(int index) const
{
    // The base stores no objects: it checks the index and reports null, and its PutObject drops
    // what it is given.
    if (index < 0 || index >= Count()) IndexError(index);
    return nullptr;
}

void TStrings::PutObject(int, TObject*) {}

void TStrings::InsertObject(int index, const std::string& text, TObject* object)
{
    // Inserting the text and then setting the object means a subclass needs only Insert and
    // PutObject.
    Insert(index, text);
    PutObject(index, object);
}

int TStrings::Add(const std::string& text)
{
    // The base appends at Count(); the sorted TStringList overrides Add to choose its own place.
    int index = Count();
    Insert(index, text);
    return index;
}

int TStrings::AddObject(const std::string& text, TObject* object)
{
    int index = Add(text);
    PutObject(index, object);
    return index;
}

void TStrings::AddStrings(const TStrings& strings)
{
    BeginUpdate();
    // Each object pointer is copied with its text; with the base PutObject the pointers are
    // dropped.
    for (int i = 0; i < strings.Count(); ++i) AddObject(strings.Strings(i), strings.Objects(i));
    EndUpdate();
}

void TStrings::Move(int from, int to)
{
    if (from == to) return;
    BeginUpdate();
    // Text and object are read before Delete, and `to` counts in the list after removal: a,b,c
    // with Move(0, 2) gives b,c,a.
    std::string text = Strings(from);
    TObject* object = Objects(from);
    Delete(from);
    InsertObject(to, text, object);
    EndUpdate();
}

void TStrings::Exchange(int index1, int index2)
{
    BeginUpdate();
    std::string text1 = Strings(index1);
    TObject* object1 = Objects(index1);
    // The swap goes through Put and PutObject, so a subclass's own Put decides whether it is
    // allowed.
    Put(index1, Strings(index2));
    PutObject(index1, Objects(index2));
    Put(index2, text1);
    PutObject(index2, object1);
    EndUpdate();
}

int TStrings::IndexOf(std::string_view text) const
{
    for (int i = 0; i < Count(); ++i)
        if (CaseSensitiveNames() ? Strings(i) == text : sameText(Strings(i), text)) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == object) return i;
    return -1;
}

int TStrings::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        std::string line = Strings(i);
        // The name is the text before the first '='; lines without one never match.
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string_view key(line.data(), equals);
        if (CaseSensitiveNames() ? key == name : sameText(key, name)) return i;
    }
    return -1;
}

std::string TStrings::Names(int index) const
{
    std::string line = Strings(index);
    std::size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

std::string TStrings::Values(std::string_view name) const
{
    int index = IndexOfName(name);
    if (index < 0) return {};
    std::string line = Strings(index);
    // Everything after the first '=' is the value, so "a=b=c" gives "b=c" for name a. A missing
    // name gives "".
    return line.substr(line.find('=') + 1);
}

void TStrings::SetValue(std::string_view name, const std::string& value)
{
    int index = IndexOfName(name);
    // An empty value removes the line rather than storing "name=", so Values cannot tell an empty
    // value from a missing name.
    if (value.empty()) {
        if (index >= 0) Delete(index);
        return;
    }
    std::string line = std::string(name) + "=" + value;
    if (index < 0)
        Add(line);
    else
        Put(index, line);
}

std::string TStrings::Text() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        // Every line, the last included, ends with CR LF, so a single line "a" gives "a\r\n".
        text += "\r\n";
    }
    return text;
}

void TStrings::SetText(std::string_view text)
{
    BeginUpdate();
    Clear();
    std::size_t start = 0;
    while (start < text.size()) {
        // Lines break at CR, LF or a CR LF pair. A final break adds no empty line and empty text
        // gives no lines: "a\r\nb\n" gives a and b, while "a\n\nb" gives a, an empty line and b.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            Add(std::string(text.substr(start)));
            break;
        }
        Add(std::string(text.substr(start, end - start)));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    EndUpdate();
}

std::string TStrings::CommaText() const
{
    std::string text;
    for (int i = 0; i < Count(); ++i) {
        std::string line = Strings(i);
        // An item is quoted when it is empty or holds a space, comma, double quote or control
        // character, and inner quotes are doubled. So say "hi" becomes "say ""hi""".
        bool quote = line.empty() || line.find_first_of(" ,\"") != std::string::npos ||
                     std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
        if (i > 0) text += ',';
        if (!quote) {
            text += line;
            continue;
        }
        text += '"';
        for (char c : line) {
            if (c == '"') text += '"';
            text += c;
        }
        text += '"';
    }
    return text;
}

void TStrings::SetCommaText(std::string_view text)
{
    BeginUpdate();
    Clear();
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        std::string item;
        // A quoted item runs to the next lone quote, with a doubled quote read as one. An unquoted
        // item stops at a comma or at any blank or control character.
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && static_cast<unsigned char>(text[i]) > ' ') item += text[i++];
        }
        Add(item);
        skipBlanks();
        if (i < text.size() && text[i] == ',') {
            ++i;
            skipBlanks();
            // A trailing comma stands for one more empty item: "a, b," gives a, b and an empty
            // item.
            if (i >= text.size()) Add(std::string());
        }
    }
    EndUpdate();
}

void TStrings::BeginUpdate()
{
    // Updates nest. Only the first BeginUpdate and the matching last EndUpdate call
    // SetUpdateState, and an extra EndUpdate at 0 does nothing.
    if (FUpdateCount++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromStream(TStream& stream)
{
    // Text is read from the stream's current position to its end. A leading UTF-8 byte-order mark
    // is dropped; the other bytes are taken as they are.
    std::vector<std::uint8_t> bytes = stream.ReadRemaining();
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    SetText(text);
}

void TStrings::SaveToStream(TStream& stream) const
{
    std::string text = Text();
    // Text() is written at the stream's current position, with no byte-order mark.
    stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void TStrings::LoadFromFile(const std::string& path)
{
    TFileStream file(path, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TStrings::SaveToFile(const std::string& path) const
{
    TFileStream file(path, fmCreate);
    SaveToStream(file);
}

void TStrings::Assign(TPersistent* source)
{
    if (auto* strings = dynamic_cast<TStrings*>(source)) {
        // Assigning a list to itself would clear the source before copying, so it is skipped.
        if (strings == this) return;
        BeginUpdate();
        Clear();
        AddStrings(*strings);
        EndUpdate();
        return;
    }
    TPersistent::Assign(source);
}

void TStrings::DefineProperties(TFiler& filer)
{
    // When read from a stored layout, the value must be a list of strings, each converted to UTF-8
    // and added in order. Any other kind throws EReadError naming that kind.
    filer.DefineProperty("Strings", [this](const LayoutValue& value) {
        if (value.kind != LayoutValue::Kind::List)
            throw EReadError(std::string("a list of strings is expected, not ") + value.kindName());
        BeginUpdate();
        Clear();
        for (const LayoutValue& item : value.items) {
            if (item.kind != LayoutValue::Kind::String)
                throw EReadError(std::string("a list of strings is expected, not ") + item.kindName());
            Add(toUtf8(item.text));
        }
        EndUpdate();
    });
}

bool TStrings::Equals(const TStrings& other) const
{
    // Only the texts are compared, in order and case-sensitively; objects are ignored.
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != other.Strings(i)) return false;
    return true;
}

// --- TStringList ----------------------------------------------------------------------------

const TClassInfo& TStringList::StaticClass()
{
    static const TClassInfo info = TClassInfo("TStringList", &TStrings::StaticClass());
    return info;
}

std::string TStringList::Strings(int index) const
{
    if (index < 0 || index >= Count()) IndexError(index);
    return FItems[static_cast<std::size_t>(index)].Text;
}

void TStringList::Put(int index, const std::string& text)
{
    // A sorted list keeps its order through Add, so replacing or inserting at a chosen index is
    // refused.
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    if (index < 0 || index >= Count()) IndexError(index);
    changing();
    FItems[static_cast<std::size_t>(index)].Text = text;
    changed();
}

TObject* TStringList::Objects(int index) const
{
    if (index < 0 || index >= Count()) IndexError(index);
    return FItems[static_cast<std::size_t>(index)].Object;
}

void TStringList::PutObject(int index, TObject* object)
{
    if (index < 0 || index >= Count()) IndexError(index);
    changing();
    FItems[static_cast<std::size_t>(index)].Object = object;
    changed();
}

void TStringList::Insert(int index, const std::string& text) { InsertObject(index, text, nullptr); }

void TStringList::InsertObject(int index, const std::string& text, TObject* object)
{
    if (FSorted) throw EStringListError("Operation not allowed on sorted list");
    if (index < 0 || index > Count()) IndexError(index);
    insertItem(index, text, object);
}

void TStringList::insertItem(int index, const std::string& text, TObject* object)
{
    changing();
    FItems.insert(FItems.begin() + index, Item{text, object});
    changed();
}

int TStringList::Add(const std::string& text)
{
    if (!FSorted) {
        int index = Count();
        insertItem(index, text, nullptr);
        return index;
    }
    int index = 0;
    if (Find(text, index)) {
        // On a sorted list Find gives the place that keeps the order. dupIgnore returns the
        // existing index without adding, dupError throws, and dupAccept inserts before the equal
        // items. For sorted a,c, Add("b") inserts at index 1.
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
    }
    insertItem(index, text, nullptr);
    return index;
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count()) IndexError(index);
    changing();
    FItems.erase(FItems.begin() + index);
    changed();
}

void TStringList::Clear()
{
    // Clearing an empty list fires no change events.
    if (FItems.empty()) return;
    changing();
    FItems.clear();
    changed();
}

int TStringList::compare(std::string_view a, std::string_view b) const
{
    return FCaseSensitive ? a.compare(b) : compareText(a, b);
}

int TStringList::IndexOf(std::string_view text) const
{
    if (!FSorted) return TStrings::IndexOf(text);
    int index = 0;
    return Find(text, index) ? index : -1;
}

bool TStringList::Find(std::string_view text, int& index) const
{
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        // Looking for b in a,c: middle 0 (a < b) sets low to 1, then middle 1 (c > b) sets high to
        // 0, giving index 1 and false. On a match, dupAccept keeps searching left so index lands
        // on the first equal item; otherwise the search stops at the match it hits.
        int middle = (low + high) / 2;
        int c = compare(FItems[static_cast<std::size_t>(middle)].Text, text);
        if (c < 0) {
            low = middle + 1;
        } else {
            high = middle - 1;
            if (c == 0) {
                found = true;
                if (FDuplicates != dupAccept) low = middle;
            }
        }
    }
    index = low;
    return found;
}

void TStringList::SetSorted(bool value)
{
    if (value == FSorted) return;
    // The list is sorted before the flag is set; turning Sorted off keeps the current order.
    if (value) Sort();
    FSorted = value;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (value == FCaseSensitive) return;
    FCaseSensitive = value;
    // The sorted order depends on the comparison, so a change re-sorts.
    if (FSorted) Sort();
}

void TStringList::Sort()
{
    changing();
    // stable_sort keeps equal items in their previous order.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const Item& a, const Item& b) { return compare(a.Text, b.Text) < 0; });
    changed();
}

void TStringList::changing()
{
    // While UpdateCount() is above 0, both events are held back.
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::changed()
{
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating)
{
    // Leaving an update runs changed(), which fires OnChange once UpdateCount() is 0; entering
    // runs changing() under the same test.
    if (updating)
        changing();
    else
        changed();
}

}  // namespace toolkit
