// TComponent: named objects that own other components and free them, and are created by class
// name and filled from stored layouts.
//
// Ownership: a component created with an owner is freed by it. The owner keeps its components
// in creation order and frees them in reverse order when it is freed, each exactly once; a
// component freed before its owner leaves the owner's list first. Free a component with Free()
// (or hold an owner-less one in TOwned<T>): the destructor is protected so that freeing always
// runs BeforeDestruction while the whole object is alive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/persistent.h"

namespace toolkit {

enum TComponentStateItem {
    csLoading,     // properties are being read from a stored layout; Loaded clears it
    csReading,     // the reader is setting this component's properties right now
    csWriting,
    csDestroying,  // being freed: its owner or itself is in BeforeDestruction
    csDesigning,   // never set: there is no form designer
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    TOOLKIT_CLASS(TComponent)
public:
    explicit TComponent(TComponent* owner);

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Throws EComponentError for an index out of range.
    TComponent* Components(int index) const;
    // Position in the owner's list, -1 without owner.
    int ComponentIndex() const;

    const std::string& Name() const { return FName; }
    // Throws EComponentError for a name that is not an identifier (empty is allowed) or that
    // another component of the same owner already has (names compare ignoring case).
    virtual void SetName(const std::string& value);
    std::int32_t Tag() const { return FTag; }
    void SetTag(std::int32_t value) { FTag = value; }
    TComponentState ComponentState() const { return FComponentState; }

    // The owned component of that name, ignoring case; null when there is none.
    TComponent* FindComponent(std::string_view name) const;

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees every owned component, last created first.
    void DestroyComponents();
    // Marks this component and everything it owns as being destroyed.
    void Destroying();

    // Asks for Notification(component, opRemove) when `component` is freed, and tells it the
    // same about this one. Components of the same owner hear of each other anyway.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Runs once after a stored layout has been read completely; clears csLoading.
    virtual void Loaded();
    // The layout reader's parent link: controls become children of the windowed control whose
    // `object ... end` block holds them.
    virtual void SetParentComponent(TComponent*) {}
    virtual TComponent* GetParentComponent() { return nullptr; }
    virtual bool HasParent() { return false; }

    TPersistent* GetOwner() override { return FOwner; }
    std::string GetNamePath() override { return FName; }

protected:
    ~TComponent() override;
    void BeforeDestruction() override;
    // Told about every component inserted into or removed from this one's owner tree, and about
    // components asked for with FreeNotification being freed. Overrides clear their references
    // to a removed component and call the base version.
    virtual void Notification(TComponent* component, TOperation operation);
    virtual void ValidateRename(TComponent* component, const std::string& currentName, const std::string& newName);
    void SetComponentState(TComponentState state) { FComponentState = state; }

private:
    friend class LayoutReader;
    void teardown();

    TComponent* FOwner = nullptr;  // not owned
    std::string FName;
    std::int32_t FTag = 0;
    std::vector<TComponent*> FComponents;   // owned, in creation order
    std::vector<TComponent*> FFreeNotifies;  // not owned
    TComponentState FComponentState;
};

}  // namespace toolkit
