// Reading stored layouts into components: components created by class name (FindClass) and
// owned by the layout's root, controls parented to the windowed control whose block holds
// them, properties set by name, sub-object properties by dotted path (Font.Name), stored
// properties through DefineProperties (lists, binary data), references to other components
// and event handlers by name, and Loaded on every component once the whole tree is read.
//
// Errors name the layout, the line, the component and the property: "TFRMMAIN line 12: Error
// reading Button1.Caption: a string is expected, not an integer".
#pragma once

#include <string>
#include <string_view>

#include "toolkit/component.h"

namespace toolkit {

// Reads `text` into `instance` (whose class must be the layout's root class or descend from
// it), or, when `instance` is null, into a new component of the root class owned by `owner`.
// Returns the root. A root the reader created is freed again when reading fails.
TComponent* ReadComponentLayout(std::string_view text, TComponent* instance, TComponent* owner = nullptr,
                                const std::string& sourceName = "layout");

// The same from an RCDATA resource of the executable. Throws EResNotFound when it is missing.
TComponent* ReadComponentRes(const std::wstring& resourceName, TComponent* instance, TComponent* owner = nullptr);

// Reads the layouts of `instance`'s class and of its ancestors below `rootAncestor`, ancestors
// first, each from the RCDATA resource named like the class in upper case (TFRMMAIN). False
// when none of them has one.
bool InitInheritedComponent(TComponent* instance, TClass rootAncestor);

}  // namespace toolkit
