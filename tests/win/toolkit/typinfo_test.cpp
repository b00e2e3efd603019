// Published properties by name: every kind read and written as text, typed access, neutral
// answers for missing properties and wrong kinds.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "probes.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

using namespace toolkit;
using namespace probes;

namespace {

// One row of the parameterised test: the property to look up, the kind PropType must report, the
// text written through SetPropValue, and the text GetPropValue must then give. The last may differ
// from what was written when a kind accepts several notations: "$FF" is written and "255" reads
// back.
struct KindCase {
    const char* property;
    TTypeKind kind;
    const char* written;
    const char* readBack;
};

// One row per kind (and per notation a kind accepts); names in any case.
const KindCase kKindCases[] = {
    {"Count", tkInteger, "42", "42"},
    {"count", tkInteger, "-7", "-7"},
    {"COUNT", tkInteger, "$FF", "255"},
    {"Colour", tkInteger, "clBtnFace", "-16777201"},
    {"Colour", tkInteger, "$00FF8040", "16744512"},
    {"Mood", tkEnumeration, "pmGrumpy", "pmGrumpy"},
    {"Mood", tkEnumeration, "PMHAPPY", "pmHappy"},
    {"Mood", tkEnumeration, "2", "pmGrumpy"},
    {"Active", tkEnumeration, "True", "True"},
    {"Active", tkEnumeration, "false", "False"},
    {"Flags", tkSet, "[pfRed, pfBlue]", "[pfRed,pfBlue]"},
    {"Flags", tkSet, "pfGreen", "[pfGreen]"},
    {"Flags", tkSet, "[]", "[]"},
    {"Label", tkLString, "plain text", "plain text"},
    {"Title", tkWString, "图片 x", "图片 x"},
    {"Tag", tkInteger, "99", "99"},  // inherited from TComponent's table
    {"Name", tkLString, "Probe9", "Probe9"},
};

// The fixture holds no state of its own; each test instance takes one KindCase row through
// GetParam.
class ToolkitPropertyKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ToolkitPropertyKinds, SetAsTextReadsBack)
{
    const KindCase& c = GetParam();
    // Each row gets a fresh probe with no owner, so a value written by one row cannot show up in
    // the next; TOwned deletes it when the test ends.
    TOwned<TPropProbe> probe(new TPropProbe(nullptr));
    EXPECT_EQ(PropType(probe.get(), c.property), c.kind);
    // ASSERT, not EXPECT: if the write is refused, the read-back check would only add a second,
    // misleading failure.
    ASSERT_TRUE(SetPropValue(probe.get(), c.property, c.written));
    EXPECT_EQ(GetPropValue(probe.get(), c.property), c.readBack);
}

// Test names must be unique, but Colour, Mood, Active and Flags each appear in several rows. The
// generator therefore adds the zero-based row index, so the fourth row is named "Colour3".
INSTANTIATE_TEST_SUITE_P(AllKinds, ToolkitPropertyKinds, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.property) + std::to_string(info.index);
                         });

TEST(ToolkitProperties, TypedAccessMatchesTheObject)
{
    TOwned<TPropProbe> probe(new TPropProbe(nullptr));
    TPropProbe* p = probe.get();

    // Each typed accessor is checked against the probe's own getter or setter, so a write through
    // the property table must be visible on the object and the reverse.
    EXPECT_TRUE(SetOrdProp(p, "Count", 1234));
    EXPECT_EQ(p->Count(), 1234);
    EXPECT_EQ(GetOrdProp(p, "Count"), 1234);

    p->SetMood(pmHappy);
    // pmHappy has ordinal 1, which agrees with "2" reading back as pmGrumpy in kKindCases.
    EXPECT_EQ(GetOrdProp(p, "Mood"), 1);
    EXPECT_EQ(GetEnumProp(p, "Mood"), "pmHappy");
    EXPECT_TRUE(SetEnumProp(p, "Active", "TRUE"));
    EXPECT_TRUE(p->Active());
    EXPECT_EQ(GetEnumName(BooleanInfo, 1), "True");
    // Ordinal 2 lies past the last Boolean name, and the answer is an empty name rather than a
    // failure.
    EXPECT_EQ(GetEnumName(BooleanInfo, 2), "");

    EXPECT_TRUE(SetSetProp(p, "Flags", "[pfBlue,pfGreen]"));
    // The text lists pfBlue first, the comparison lists pfGreen first: the order of members in set
    // text does not matter.
    EXPECT_EQ(p->Flags(), (TProbeFlags{pfGreen, pfBlue}));
    // As a mask the two members give 6, that is 2 + 4.
    EXPECT_EQ(GetOrdProp(p, "Flags"), 6);

    // Strings cross between ANSI (UTF-8 here) and wide properties without loss.
    EXPECT_TRUE(SetWideStrProp(p, "Label", L"标签"));
    EXPECT_EQ(p->Label(), "标签");
    EXPECT_TRUE(SetStrProp(p, "Title", "题目"));
    EXPECT_EQ(p->Title(), L"题目");
    EXPECT_EQ(GetWideStrProp(p, "Title"), L"题目");
    EXPECT_EQ(GetStrProp(p, "Title"), "题目");
    // The wide-view overload of SetPropValue is used here; the escapes spell the same two
    // characters as the expected title.
    EXPECT_TRUE(SetPropValue(p, "Title", std::wstring_view(L"\x56fe\x7247")));
    EXPECT_EQ(p->Title(), L"图片");

    // Objects: sub-objects and linked components, of the property's class only.
    EXPECT_EQ(GetObjectProp(p, "Font"), p->Font());
    EXPECT_EQ(GetObjectProp(p, "Font", &TFont::StaticClass()), p->Font());
    // A class filter that the object's class does not satisfy yields null, not the object.
    EXPECT_EQ(GetObjectProp(p, "Font", &TComponent::StaticClass()), nullptr);
    TOwned<TPropProbe> other(new TPropProbe(nullptr));
    other->SetName("Other");
    EXPECT_TRUE(SetObjectProp(p, "Buddy", other.get()));
    EXPECT_EQ(p->Buddy(), other.get());
    // The text of a component-valued property is the linked component's Name, which is why the
    // other probe is named first.
    EXPECT_EQ(GetPropValue(p, "Buddy"), "Other");
    TFont font;
    EXPECT_FALSE(SetObjectProp(p, "Buddy", &font));  // a TFont is no component
    // The refused write leaves the earlier link in place.
    EXPECT_EQ(p->Buddy(), other.get());
    EXPECT_TRUE(SetObjectProp(p, "Buddy", nullptr));
    EXPECT_EQ(p->Buddy(), nullptr);

    // Events: a handler of the event's type is taken, any other refused, an empty one clears.
    int pings = 0;
    // The handler counts only calls whose sender is p. The std::any holds exactly a TNotifyEvent,
    // the event's own type.
    EXPECT_TRUE(SetMethodProp(p, "OnPing", std::any(TNotifyEvent([&](TObject* sender) { pings += sender == p; }))));
    p->OnPing(p);
    EXPECT_EQ(pings, 1);
    // A std::function<void()> is a different type inside std::any, so it is refused and the old
    // handler stays set.
    EXPECT_FALSE(SetMethodProp(p, "OnPing", std::any(std::function<void()>([] {}))));
    EXPECT_TRUE(static_cast<bool>(p->OnPing));
    EXPECT_TRUE(SetMethodProp(p, "OnPing", std::any()));
    EXPECT_FALSE(static_cast<bool>(p->OnPing));
}

TEST(ToolkitProperties, MissingPropertiesAndWrongKindsGiveNeutralValues)
{
    TOwned<TPropProbe> probe(new TPropProbe(nullptr));
    TPropProbe* p = probe.get();
    p->SetCount(5);
    // The same checks run twice: once on a real object asked for an unknown name, and once on a
    // null object. Both must give the neutral answers.
    for (TPropProbe* instance : {p, static_cast<TPropProbe*>(nullptr)}) {
        SCOPED_TRACE(instance ? "missing property" : "null object");
        EXPECT_EQ(GetPropInfo(instance, "NoSuch"), nullptr);
        EXPECT_EQ(PropType(instance, "NoSuch"), tkUnknown);
        EXPECT_EQ(GetOrdProp(instance, "NoSuch"), -1);
        EXPECT_EQ(GetEnumProp(instance, "NoSuch"), "");
        EXPECT_EQ(GetStrProp(instance, "NoSuch"), "");
        EXPECT_EQ(GetWideStrProp(instance, "NoSuch"), L"");
        EXPECT_EQ(GetObjectProp(instance, "NoSuch"), nullptr);
        EXPECT_EQ(GetPropValue(instance, "NoSuch"), "");
        EXPECT_FALSE(SetPropValue(instance, "NoSuch", "1"));
        EXPECT_FALSE(SetOrdProp(instance, "NoSuch", 1));
        EXPECT_FALSE(SetMethodProp(instance, "NoSuch", std::any()));
    }
    // Another kind than asked for: neutral as well, and nothing changes.
    EXPECT_EQ(GetOrdProp(p, "Label"), -1);
    EXPECT_EQ(GetEnumProp(p, "Count"), "");
    EXPECT_EQ(GetObjectProp(p, "Count"), nullptr);
    EXPECT_EQ(GetStrProp(p, "Count"), "");
    EXPECT_FALSE(SetStrProp(p, "Count", "9"));
    // Text that does not convert is refused.
    EXPECT_FALSE(SetPropValue(p, "Count", "12abc"));
    EXPECT_FALSE(SetPropValue(p, "Mood", "pmNope"));
    // "3" is one past pmGrumpy, the last ordinal (2).
    EXPECT_FALSE(SetPropValue(p, "Mood", "3"));
    EXPECT_FALSE(SetPropValue(p, "Flags", "[pfRed, pfPurple]"));
    EXPECT_FALSE(SetPropValue(p, "Flags", "[pfRed,]"));
    EXPECT_FALSE(SetPropValue(p, "Font", "Tahoma"));
    // None of the refused writes above may have changed the object.
    EXPECT_EQ(p->Count(), 5);
    EXPECT_EQ(p->Mood(), pmCalm);
    EXPECT_TRUE(p->Flags().Empty());
    // A property without a setter reads but does not write.
    EXPECT_EQ(GetStrProp(p, "Version"), "1.0");
    EXPECT_FALSE(SetPropValue(p, "Version", "2.0"));
}

TEST(ToolkitProperties, TablesChainToTheParentClass)
{
    std::vector<std::string> names;
    // The list starts with TComponent's properties, then the probe's own, each in table order.
    for (const TPropInfo* info : GetPropList(&TPropProbe::StaticClass())) names.push_back(info->Name);
    // This guards the three index reads below.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Name");
    EXPECT_EQ(names[1], "Tag");
    EXPECT_EQ(names[2], "Count");
    // The subclass under another name sees the same properties.
    EXPECT_EQ(GetPropInfo(&TRzProbe::StaticClass(), "Title"), GetPropInfo(&TPropProbe::StaticClass(), "TITLE"));
}

}  // namespace
