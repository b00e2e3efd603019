// The stored-layout text format: a parser from the classic form-text syntax to a tree of
// objects and property values. Reading the tree into components is layout_reader.h's job.
//
//   object frmMain: TfrmMain              (also `inherited Name: TClass`, `inline ...`)
//     Left = 192                          integers, decimal or $hex, with sign
//     Caption = 'Vellumo '#22270'x' +     strings: quoted parts ('' is a quote) and #nnn UTF-16
//       'more'                              code units, joined by '+' across lines
//     BorderIcons = [biSystemMenu, biMinimize]        sets
//     Font.Name = 'Tahoma'                dotted paths into sub-objects
//     Items.Strings = ( 'a' 'b' )         lists of values
//     SkinStream = { 0A000000 ... }       binary data in hex, any layout of blanks and lines
//     Panels = < item Width = 50 end >    collections
//     object Button1: TButton ... end     nested objects
//   end
//
// Quoted text is UTF-8 in the layout and becomes UTF-16. Limits keep hostile input harmless:
// nesting depth, value sizes and the text size are capped, every error names the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

struct LayoutValue;
struct LayoutProperty;

struct LayoutCollectionItem {
    int line = 0;
    std::vector<LayoutProperty> properties;
};

struct LayoutValue {
    enum class Kind { Integer, Float, String, Ident, Set, List, Binary, Collection };
    Kind kind = Kind::Integer;
    int line = 0;
    std::int64_t integer = 0;
    double number = 0;
    std::wstring text;                // String
    std::string ident;                // Ident (also True/False, nil)
    std::vector<std::string> set;     // Set: member names
    std::vector<LayoutValue> items;   // List
    std::vector<std::uint8_t> bytes;  // Binary
    std::vector<LayoutCollectionItem> collection;

    const char* kindName() const;
};

struct LayoutProperty {
    int line = 0;
    std::string name;  // may be a dotted path: Font.Name
    LayoutValue value;
};

struct LayoutObject {
    enum class Kind { Object, Inherited, Inline };
    Kind kind = Kind::Object;
    int line = 0;
    std::string name;       // may be empty
    std::string className;
    std::vector<LayoutProperty> properties;
    std::vector<LayoutObject> children;
};

// Limits of the format. Real layouts are far below them.
constexpr std::size_t kMaxLayoutBytes = 64u << 20;
constexpr int kMaxLayoutDepth = 64;

// Parses one `object ... end` block (leading blanks, a UTF-8 byte order mark and trailing blanks
// allowed). Throws EReadError "<sourceName> line N: <problem>".
LayoutObject parseLayout(std::string_view text, const std::string& sourceName);

}  // namespace toolkit
