// TPersistent: objects that can be assigned to one another and stored in layouts, and TFiler,
// through which a class offers the layout reader the properties it stores itself.
#pragma once

#include <functional>
#include <string>

#include "toolkit/object.h"

namespace toolkit {

class TStream;
struct LayoutValue;

// What DefineProperties is handed while a layout is read. A class defines the properties that
// are not published but stored (a string list's "Strings", a picture's "Data", a skin
// component's "SkinStream"); the reader calls the matching reader when it meets one.
class TFiler {
public:
    virtual ~TFiler() = default;
    // A property stored as any layout value (a list of strings, a number ...).
    virtual void DefineProperty(const std::string& name, const std::function<void(const LayoutValue&)>& read) = 0;
    // A property stored as binary data `{ hex }`: `read` gets a stream over the bytes,
    // positioned at 0.
    virtual void DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>& read) = 0;
};

class TPersistent : public TObject {
    TOOLKIT_CLASS(TPersistent)
public:
    // Copies `source` into this object. The base asks `source` to AssignTo this object; if
    // neither side knows how it throws EInvalidOperation "Cannot assign a TX to a TY".
    virtual void Assign(TPersistent* source);
    // Defines stored properties that are not published (see TFiler). The base defines none.
    virtual void DefineProperties(TFiler& filer);
    // The object that owns this one in the sense of naming ("Form1.Button1.Font"); null.
    virtual TPersistent* GetOwner() { return nullptr; }
    virtual std::string GetNamePath();

protected:
    virtual void AssignTo(TPersistent* dest);
};

}  // namespace toolkit
