// Components: ownership and freeing order, names, free notifications, the class registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "probes.h"
#include "toolkit/exceptions.h"
#include "toolkit/typinfo.h"

using namespace toolkit;
using namespace probes;

namespace {

std::vector<std::string> g_freed;

// Records its name when freed, and whether its owner was already marked as being destroyed.
class TTracked : public TComponent {
    TOOLKIT_CLASS(TTracked)
public:
    TTracked(TComponent* owner, const std::string& name) : TComponent(owner) { SetName(name); }
    bool OwnerWasDestroying = false;

protected:
    void BeforeDestruction() override
    {
        OwnerWasDestroying = Owner() && Owner()->ComponentState().Contains(csDestroying);
        g_freed.push_back(Name() + (Owner() && !OwnerWasDestroying ? "(early)" : ""));
        TComponent::BeforeDestruction();
    }
};

const TClassInfo& TTracked::StaticClass()
{
    static const TClassInfo info = TClassInfo("TTracked", &TComponent::StaticClass());
    return info;
}

TEST(ToolkitComponent, OwnerFreesOwnedInReverseCreationOrderExactlyOnce)
{
    g_freed.clear();
    auto* owner = new TTracked(nullptr, "owner");
    auto* a = new TTracked(owner, "a");
    new TTracked(a, "a1");
    new TTracked(a, "a2");
    auto* b = new TTracked(owner, "b");
    new TTracked(owner, "c");
    ASSERT_EQ(owner->ComponentCount(), 3);

    b->Free();  // freed first: leaves the owner's list, and is not freed again below
    EXPECT_EQ(g_freed, (std::vector<std::string>{"b(early)"}));
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(1)->Name(), "c");
    EXPECT_EQ(owner->FindComponent("b"), nullptr);

    g_freed.clear();
    owner->Free();
    // Last created first; what a component owns goes before the component itself finishes.
    EXPECT_EQ(g_freed, (std::vector<std::string>{"owner", "c", "a", "a2", "a1"}));
}

TEST(ToolkitComponent, NamesAreIdentifiersUniqueWithinTheOwnerIgnoringCase)
{
    TOwned<TComponent> owner(new TComponent(nullptr));
    auto* first = new TComponent(owner.get());
    first->SetName("Button1");
    auto* second = new TComponent(owner.get());
    EXPECT_EQ(owner->FindComponent("BUTTON1"), first);
    EXPECT_EQ(owner->FindComponent(""), nullptr);
    EXPECT_THROW(second->SetName("button1"), EComponentError);
    EXPECT_THROW(second->SetName("1st"), EComponentError);
    EXPECT_THROW(second->SetName("with space"), EComponentError);
    EXPECT_EQ(second->Name(), "");
    first->SetName("BUTTON1");  // its own name in another case is no clash
    second->SetName("Button2");
    EXPECT_EQ(owner->FindComponent("button2"), second);
    EXPECT_THROW(owner->Components(2), EComponentError);
}

TEST(ToolkitComponent, FreeNotificationClearsALinkToAComponentOfAnotherOwner)
{
    TOwned<TComponent> ownerA(new TComponent(nullptr));
    TOwned<TComponent> ownerB(new TComponent(nullptr));
    auto* probe = new TPropProbe(ownerA.get());
    auto* buddy = new TPropProbe(ownerB.get());
    probe->SetBuddy(buddy);
    buddy->Free();
    EXPECT_EQ(probe->Buddy(), nullptr);

    // Freed the other way round, the freed component leaves nothing pointing at it either.
    auto* other = new TPropProbe(ownerB.get());
    probe->SetBuddy(other);
    probe->Free();
    other->Free();
}

TEST(ToolkitComponent, ClassRegistryCreatesComponentsByNameWithAnOwner)
{
    TOwned<TComponent> owner(new TComponent(nullptr));
    TClass cls = FindClass("tpropprobe");
    ASSERT_EQ(cls, &TPropProbe::StaticClass());
    TComponent* made = cls->CreateInstance(owner.get());
    EXPECT_EQ(made->ClassName(), "TPropProbe");
    EXPECT_EQ(made->Owner(), owner.get());
    EXPECT_EQ(owner->Components(0), made);
    EXPECT_TRUE(made->InheritsFrom(&TComponent::StaticClass()));
    EXPECT_FALSE(made->InheritsFrom(&TControl::StaticClass()));

    // Another library's class name on a subclass: its own name, its ancestors' behaviour.
    TComponent* rz = FindClass("TRzProbe")->CreateInstance(owner.get());
    EXPECT_EQ(rz->ClassName(), "TRzProbe");
    EXPECT_TRUE(rz->Is<TPropProbe>());
    EXPECT_EQ(GetPropInfo(rz, "Count"), GetPropInfo(made, "count"));

    EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
    try {
        FindClass("TNoSuchClass");
        FAIL() << "FindClass accepted an unknown class";
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchClass not found");
    }
    // Classes that cannot be made by name say so instead of making something else.
    EXPECT_THROW(TControl::StaticClass().CreateInstance(owner.get()), EClassNotFound);
}

TEST(ToolkitComponent, LoadedClearsTheLoadingState)
{
    TOwned<TPropProbe> probe(new TPropProbe(nullptr));
    EXPECT_FALSE(probe->ComponentState().Contains(csLoading));
    probe->Loaded();
    EXPECT_EQ(probe->LoadedCalls, 1);
    EXPECT_FALSE(probe->ComponentState().Contains(csLoading));
}

}  // namespace
