// The choice of skinned-control class, as tables: the kinds a Skin3rd line may name (kind ->
// gate -> action), the rows that classify toolkit controls by class, and the rows that classify
// plain child windows by their Windows class name and style. Each row names the SkinControls
// member that must be on for it (kNoGate: none). A family adds its classes as rows here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "skinengine/skin_data.h"
#include "toolkit/controls.h"

namespace skinengine {

class TVerOruzForm;

constexpr int kNoGate = -1;
// The row's SkinControls member is on (always for kNoGate).
bool GateOn(const TSkinData* skinData, int gate);

// What a row is applied to: the window object, the control and its class name upper-cased
// (toolkit rows and kinds), or the child window, its class name lower-cased and its style.
struct KindTarget {
    TVerOruzForm& form;
    toolkit::TControl* control = nullptr;
    std::string className;
    HWND window = nullptr;
    DWORD style = 0;
};
using KindAction = void (*)(const KindTarget& target);

// A kind of Skin3rd: the lower-case word after "=".
struct ControlKind {
    const char* name;
    int gate;
    KindAction action;
};
std::span<const ControlKind> ControlKinds();
// The row of a kind (compared lower-cased); null for a kind the engine does not have.
const ControlKind* FindControlKind(std::string_view kind);

// A row of the toolkit class table or of the plain-window table: the first row whose test holds
// and whose gate is on decides.
struct MatchRow {
    bool (*matches)(const KindTarget& target);
    int gate;
    KindAction action;
};
std::span<const MatchRow> ClassRows();
std::span<const MatchRow> WindowRows();

// The kind a Skin3rd list gives the class (upper- or any-cased name): the text after "=" of
// the first line that begins with the lower-cased name and "=", at most 50 characters; false
// when no line does.
bool Skin3rdKind(const toolkit::TStringList* lines, std::string_view className, std::string& kind);

}  // namespace skinengine
