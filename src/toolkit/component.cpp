// TComponent: ownership, names, free notifications and the loading state.
#include "toolkit/component.h"

#include <algorithm>

#include "toolkit/exceptions.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

const TClassInfo& TComponent::StaticClass()
{
    static const TPropInfo props[] = {
        PropStr<&TComponent::Name, &TComponent::SetName>("Name"),
        PropInt<&TComponent::Tag, &TComponent::SetTag>("Tag"),
    };
    static const TClassInfo info = TClassInfo("TComponent", &TPersistent::StaticClass()).WithProps(props).WithFactory<TComponent>();
    return info;
}

TComponent::TComponent(TComponent* owner)
{
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Reached without BeforeDestruction only when the object was deleted directly or its
    // constructor threw; leave nothing pointing at it either way.
    teardown();
}

void TComponent::BeforeDestruction()
{
    Destroying();
    teardown();
    TPersistent::BeforeDestruction();
}

void TComponent::teardown()
{
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        auto& back = other->FFreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw EComponentError("List index out of bounds (" + std::to_string(index) + ")");
    return FComponents[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const
{
    if (!FOwner) return -1;
    auto& list = FOwner->FComponents;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetName(const std::string& value)
{
    if (FName == value) return;
    if (!value.empty() && !isValidIdent(value))
        throw EComponentError("'" + value + "' is not a valid component name");
    if (FOwner)
        FOwner->ValidateRename(this, FName, value);
    else
        ValidateRename(nullptr, FName, value);
    FName = value;
}

void TComponent::ValidateRename(TComponent* component, const std::string& currentName, const std::string& newName)
{
    if (component && !newName.empty() && !sameText(currentName, newName)) {
        TComponent* other = FindComponent(newName);
        if (other && other != component)
            throw EComponentError("A component named " + newName + " already exists");
    }
}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (sameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->FOwner == this) return;
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    ValidateRename(component, std::string(), component->FName);
    FComponents.push_back(component);
    component->FOwner = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it == FComponents.end()) return;
    Notification(component, opRemove);
    // Notification may have changed the list; look again.
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), component), FComponents.end());
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        // Taken out with a notification first, so that whatever refers to it (a sibling, the
        // owner) lets go before it is gone.
        TComponent* last = FComponents.back();
        RemoveComponent(last);
        last->Free();
    }
}

void TComponent::Destroying()
{
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this) return;
    if (!FOwner || component->FOwner != FOwner) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end()) {
            FFreeNotifies.push_back(component);
            component->FreeNotification(this);
        }
    }
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component);
    if (it == FFreeNotifies.end()) return;
    FFreeNotifies.erase(it);
    component->RemoveFreeNotification(this);
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component) RemoveFreeNotification(component);
    // Down the owner tree; a receiver may free components meanwhile, so walk by index.
    for (std::size_t i = FComponents.size(); i-- > 0;) {
        if (i >= FComponents.size()) continue;
        FComponents[i]->Notification(component, operation);
    }
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

}  // namespace toolkit
