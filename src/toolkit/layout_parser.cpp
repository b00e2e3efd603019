// The stored-layout text format: tokenizer and recursive-descent parser.
#include "toolkit/layout_parser.h"

#include <cstdlib>
#include <limits>

#include "toolkit/exceptions.h"
#include "toolkit/text.h"

namespace toolkit {

const char* LayoutValue::kindName() const
{
    switch (kind) {
    case Kind::Integer: return "an integer";
    case Kind::Float: return "a number";
    case Kind::String: return "a string";
    case Kind::Ident: return "an identifier";
    case Kind::Set: return "a set";
    case Kind::List: return "a list";
    case Kind::Binary: return "binary data";
    case Kind::Collection: return "a collection";
    }
    return "a value";
}

namespace {

class Parser {
public:
    Parser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

    LayoutObject parseRoot()
    {
        // The size cap is checked before any scanning. The message shows it in megabytes: 64 << 20
        // shifted right by 20 gives 64.
        if (text_.size() > kMaxLayoutBytes) fail("the layout is larger than " + std::to_string(kMaxLayoutBytes >> 20) + " MB");
        // A UTF-8 byte order mark is skipped by offset only, and line_ stays 1.
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
        skipBlanks();
        LayoutObject root = parseObject(0);
        skipBlanks();
        // Only blanks may follow the root's 'end', so a second object block in the same text is an
        // error.
        if (pos_ < text_.size()) fail("text after the final 'end'");
        return root;
    }

private:
    // Every parse error ends here, tagged with the line where scanning stood. That can be later
    // than the cause when a helper skipped blank lines first.
    [[noreturn]] void fail(const std::string& problem) const
    {
        throw EReadError(source_ + " line " + std::to_string(line_) + ": " + problem);
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    // Newlines are counted here as they are skipped, which keeps line_ right. Code that moves pos_
    // over a '\n' without this helper, as readBinary does, must count the line itself.
    void skipBlanks()
    {
        while (!atEnd()) {
            char c = text_[pos_];
            if (c == '\n')
                ++line_;
            else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
                break;
            ++pos_;
        }
    }

    static bool identStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool identChar(char c) { return identStart(c) || (c >= '0' && c <= '9'); }
    static bool digit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // An identifier, possibly dotted (Font.Name, Form1.Button1).
    std::string readIdent(const char* what)
    {
        skipBlanks();
        if (!identStart(peek())) fail(std::string(what) + " expected");
        std::size_t start = pos_;
        for (;;) {
            while (!atEnd() && identChar(text_[pos_])) ++pos_;
            // A dot joins the name only when an identifier start follows it. So "Font.Name" is
            // read whole, while "Items." stops before the dot.
            if (peek() == '.' && pos_ + 1 < text_.size() && identStart(text_[pos_ + 1])) {
                ++pos_;
                continue;
            }
            break;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    void expect(char symbol)
    {
        skipBlanks();
        if (peek() != symbol) fail(std::string("'") + symbol + "' expected");
        ++pos_;
    }

    // Tests without consuming; callers take the keyword afterwards with readIdent. The word must
    // end at a non-identifier character, so "endX" is not "end".
    bool keywordAhead(std::string_view keyword)
    {
        skipBlanks();
        // pos_ never exceeds the text size, so this subtraction cannot wrap.
        if (text_.size() - pos_ < keyword.size()) return false;
        if (!sameText(text_.substr(pos_, keyword.size()), keyword)) return false;
        std::size_t after = pos_ + keyword.size();
        return after >= text_.size() || !identChar(text_[after]);
    }

    LayoutObject parseObject(int depth)
    {
        // depth is 0 for the root and grows by one per nested object. At kMaxLayoutDepth (64)
        // reading stops before recursing further.
        if (depth >= kMaxLayoutDepth) fail("objects nested too deeply");
        LayoutObject object;
        object.line = line_;
        if (keywordAhead("object"))
            object.kind = LayoutObject::Kind::Object;
        else if (keywordAhead("inherited"))
            object.kind = LayoutObject::Kind::Inherited;
        else if (keywordAhead("inline"))
            object.kind = LayoutObject::Kind::Inline;
        else
            fail("'object' expected");
        // Consumes whichever of the three keywords matched.
        readIdent("'object'");
        std::string first = readIdent("a component name");
        skipBlanks();
        // "object Button1: TButton" gives the name Button1 and the class TButton, while "object
        // TButton" leaves the name empty.
        if (peek() == ':') {
            ++pos_;
            object.name = first;
            object.className = readIdent("a class name");
        } else {
            object.className = first;
        }
        // readIdent accepts dotted names, so a dot is refused here for names and class names
        // alike.
        if (object.name.find('.') != std::string::npos || object.className.find('.') != std::string::npos)
            fail("a name may not contain '.'");
        skipBlanks();
        if (peek() == '[') {  // the position of an inherited child among its ancestor's: not needed
            ++pos_;
            readInteger();
            expect(']');
        }
        // Nested objects and properties may come in any order until 'end'. The keyword tests run
        // first, so a property whose name is one of these keywords is read as the start of a
        // block.
        for (;;) {
            skipBlanks();
            if (atEnd()) fail("'end' expected before the end of the text");
            if (keywordAhead("end")) {
                readIdent("'end'");
                return object;
            }
            if (keywordAhead("object") || keywordAhead("inherited") || keywordAhead("inline")) {
                object.children.push_back(parseObject(depth + 1));
                continue;
            }
            object.properties.push_back(parseProperty(depth));
        }
    }

    // depth is passed on so that values nested inside properties count against the same limit as
    // nested objects.
    LayoutProperty parseProperty(int depth)
    {
        LayoutProperty property;
        property.line = line_;
        property.name = readIdent("a property name or 'end'");
        expect('=');
        property.value = parseValue(depth + 1);
        return property;
    }

    LayoutValue parseValue(int depth)
    {
        // Lists, collections and their item properties each add one level, so a run of "( ( ( ..."
        // cannot recurse without bound.
        if (depth >= kMaxLayoutDepth) fail("values nested too deeply");
        skipBlanks();
        LayoutValue value;
        value.line = line_;
        char c = peek();
        // The first character decides the kind: quote or '#' for strings; sign, '$' or digit for
        // numbers; a letter for identifiers; then brackets for sets, lists, binary data and
        // collections.
        if (c == '\'' || c == '#') {
            value.kind = LayoutValue::Kind::String;
            value.text = readStringExpression();
        } else if (c == '-' || c == '+' || c == '$' || digit(c)) {
            readNumber(value);
        } else if (identStart(c)) {
            value.kind = LayoutValue::Kind::Ident;
            value.ident = readIdent("a value");
        } else if (c == '[') {
            ++pos_;
            value.kind = LayoutValue::Kind::Set;
            skipBlanks();
            // "[]" gives an empty set. Otherwise the members are comma-separated identifiers, and
            // a trailing comma fails inside readIdent.
            if (peek() != ']') {
                for (;;) {
                    value.set.push_back(readIdent("a set member"));
                    skipBlanks();
                    if (peek() == ',') {
                        ++pos_;
                        continue;
                    }
                    break;
                }
            }
            expect(']');
        } else if (c == '(') {
            ++pos_;
            value.kind = LayoutValue::Kind::List;
            // List items need no separators: "( 'a' 'b' )" gives two strings.
            for (;;) {
                skipBlanks();
                if (atEnd()) fail("')' expected before the end of the text");
                if (peek() == ')') {
                    ++pos_;
                    break;
                }
                value.items.push_back(parseValue(depth + 1));
            }
        } else if (c == '{') {
            ++pos_;
            value.kind = LayoutValue::Kind::Binary;
            readBinary(value.bytes);
        } else if (c == '<') {
            ++pos_;
            value.kind = LayoutValue::Kind::Collection;
            for (;;) {
                skipBlanks();
                if (atEnd()) fail("'>' expected before the end of the text");
                if (peek() == '>') {
                    ++pos_;
                    break;
                }
                if (!keywordAhead("item")) fail("'item' expected");
                LayoutCollectionItem item;
                item.line = line_;
                readIdent("'item'");
                skipBlanks();
                // The same ordinal index as in object headers, read and dropped.
                if (peek() == '[') {
                    ++pos_;
                    readInteger();
                    expect(']');
                }
                for (;;) {
                    skipBlanks();
                    if (atEnd()) fail("'end' expected before the end of the text");
                    if (keywordAhead("end")) {
                        readIdent("'end'");
                        break;
                    }
                    // Item properties get depth+1, one level deeper than the collection value
                    // itself.
                    item.properties.push_back(parseProperty(depth + 1));
                }
                value.collection.push_back(std::move(item));
            }
        } else if (atEnd()) {
            fail("a value expected before the end of the text");
        } else {
            fail(std::string("unexpected character '") + c + "'");
        }
        return value;
    }

    // Parses into a scratch value and rejects floats, so "[1.5]" fails where "[-2]" passes.
    std::int64_t readInteger()
    {
        LayoutValue v;
        readNumber(v);
        if (v.kind != LayoutValue::Kind::Integer) fail("an integer expected");
        return v.integer;
    }

    void readNumber(LayoutValue& value)
    {
        skipBlanks();
        bool negative = false;
        // A sign may be separated from its digits by blanks: "- 5" reads as -5.
        if (peek() == '-' || peek() == '+') {
            negative = peek() == '-';
            ++pos_;
            skipBlanks();
        }
        value.kind = LayoutValue::Kind::Integer;
        if (peek() == '$') {
            ++pos_;
            std::uint64_t n = 0;
            int digits = 0;
            while (!atEnd() && hexValue(text_[pos_]) >= 0) {
                // More than 16 hex digits cannot fit 64 bits.
                if (++digits > 16) fail("number out of range");
                n = n * 16 + static_cast<std::uint64_t>(hexValue(text_[pos_++]));
            }
            if (digits == 0) fail("hexadecimal digits expected after '$'");
            // Hex is a bit pattern: $FFFFFFFF reads as a 32-bit -1 where a 32-bit value is set.
            value.integer = static_cast<std::int64_t>(n);
            // The sign is applied after the bit pattern is taken: "-$10" gives -16.
            if (negative) value.integer = -value.integer;
            return;
        }
        std::size_t start = pos_;
        while (!atEnd() && digit(text_[pos_])) ++pos_;
        if (pos_ == start) fail("a number expected");
        bool isFloat = false;
        // A dot counts only with a digit after it, so "1." leaves the dot unread and the value an
        // integer.
        if (peek() == '.' && pos_ + 1 < text_.size() && digit(text_[pos_ + 1])) {
            isFloat = true;
            ++pos_;
            while (!atEnd() && digit(text_[pos_])) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            // An 'e' with no digits after it, as in "2e", is put back and the number ends before
            // it.
            std::size_t save = pos_++;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (digit(peek())) {
                isFloat = true;
                while (!atEnd() && digit(text_[pos_])) ++pos_;
            } else {
                pos_ = save;
            }
        }
        std::string digits(text_.substr(start, pos_ - start));
        if (isFloat) {
            value.kind = LayoutValue::Kind::Float;
            // strtod gets only the unsigned digits; the sign is applied afterwards.
            value.number = std::strtod(digits.c_str(), nullptr);
            if (negative) value.number = -value.number;
            return;
        }
        std::uint64_t n = 0;
        for (char d : digits) {
            // Tested before each step, so n * 10 + 9 never wraps. Any value it refuses would
            // exceed the signed limit below anyway.
            if (n > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) fail("number out of range");
            n = n * 10 + static_cast<std::uint64_t>(d - '0');
        }
        // A minus allows one more than a plus: 9223372036854775808 is accepted only as
        // -9223372036854775808.
        std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
        if (n > limit) fail("number out of range");
        // 0 - n wraps in unsigned arithmetic, so n = 2^63 becomes the smallest int64 without
        // signed overflow.
        value.integer = negative ? static_cast<std::int64_t>(0 - n) : static_cast<std::int64_t>(n);
    }

    // Quoted parts and #codes run together; '+' joins the next run, also on the next line.
    std::wstring readStringExpression()
    {
        std::wstring result;
        for (;;) {
            readStringRun(result);
            // Position and line are saved together because skipBlanks counts newlines. When no '+'
            // follows, both are restored, so the skipped blank lines are counted only once, when
            // they are read again.
            std::size_t savePos = pos_;
            int saveLine = line_;
            skipBlanks();
            if (peek() == '+') {
                ++pos_;
                skipBlanks();
                // A '+' must be followed by another string part, so "'a' + 5" fails here.
                if (peek() != '\'' && peek() != '#') fail("a string expected after '+'");
                continue;
            }
            pos_ = savePos;
            line_ = saveLine;
            return result;
        }
    }

    void readStringRun(std::wstring& out)
    {
        // 16 << 20 UTF-16 units, checked after each part is appended.
        constexpr std::size_t kMaxString = 16u << 20;
        bool any = false;
        for (;;) {
            char c = peek();
            if (c == '\'') {
                ++pos_;
                std::string utf8;
                for (;;) {
                    // A quoted part must close on its own line; longer text is split into parts
                    // joined with '+'.
                    if (atEnd() || text_[pos_] == '\n' || text_[pos_] == '\r') fail("unterminated string");
                    char s = text_[pos_++];
                    if (s == '\'') {
                        // Two quotes inside a quoted part stand for one: 'it''s' gives it's.
                        if (peek() == '\'') {
                            ++pos_;
                            utf8 += '\'';
                            continue;
                        }
                        break;
                    }
                    utf8 += s;
                }
                // Each quoted part is converted from UTF-8 on its own before being appended.
                out += toWide(utf8);
            } else if (c == '#') {
                ++pos_;
                std::uint32_t code = 0;
                int digits = 0;
                if (peek() == '$') {
                    ++pos_;
                    // At most nine digits are read. Nine decimal digits stay below 2^32, so the
                    // decimal sum cannot wrap.
                    while (!atEnd() && hexValue(text_[pos_]) >= 0 && digits < 9) {
                        code = code * 16 + static_cast<std::uint32_t>(hexValue(text_[pos_++]));
                        ++digits;
                    }
                } else {
                    while (!atEnd() && digit(text_[pos_]) && digits < 9) {
                        code = code * 10 + static_cast<std::uint32_t>(text_[pos_++] - '0');
                        ++digits;
                    }
                }
                if (digits == 0) fail("a character code expected after '#'");
                // Each code is one UTF-16 unit, so values above 0xFFFF are refused; a character
                // beyond that takes two #codes.
                if (code > 0xFFFF) fail("character code #" + std::to_string(code) + " out of range");
                out += static_cast<wchar_t>(code);
            } else {
                break;
            }
            any = true;
            if (out.size() > kMaxString) fail("string too long");
        }
        if (!any) fail("a string expected");
    }

    // Pairs hex digits into bytes whatever the spacing: "0A 00\n FF" gives 0x0A, 0x00, 0xFF, and
    // even "0 A" gives 0x0A. high is -1 while no first nibble is pending.
    void readBinary(std::vector<std::uint8_t>& bytes)
    {
        int high = -1;
        for (;;) {
            if (atEnd()) fail("'}' expected before the end of the text");
            char c = text_[pos_++];
            if (c == '}') break;
            // This loop moves pos_ itself instead of calling skipBlanks, so it counts line breaks
            // here.
            if (c == '\n') {
                ++line_;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r') continue;
            int v = hexValue(c);
            if (v < 0) fail(std::string("hexadecimal digit expected in binary data, not '") + c + "'");
            if (high < 0) {
                high = v;
            } else {
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
                high = -1;
            }
        }
        if (high >= 0) fail("binary data with an odd number of hexadecimal digits");
    }

    // text_ and source_ are borrowed, so the text and the source name must outlive the parser.
    std::string_view text_;
    const std::string& source_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

// The parser lives only for this call, so the borrowed text and name need only last that long.
LayoutObject parseLayout(std::string_view text, const std::string& sourceName)
{
    return Parser(text, sourceName).parseRoot();
}

}  // namespace toolkit
