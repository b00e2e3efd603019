// TPersistent: assignment between objects and stored properties that are not published.
#include "toolkit/persistent.h"

#include "toolkit/exceptions.h"

namespace toolkit {

const TClassInfo& TPersistent::StaticClass()
{
    static const TClassInfo info = TClassInfo("TPersistent", &TObject::StaticClass());
    return info;
}

void TPersistent::Assign(TPersistent* source)
{
    // A null source is rejected here, before AssignTo is asked.
    if (!source) throw EInvalidOperation("Cannot assign nil to a " + ClassName());
    source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest)
{
    // Reached when the source's class has no way to copy into dest. The message names both
    // classes, and uses "nil" for a null dest.
    throw EInvalidOperation("Cannot assign a " + ClassName() + " to a " + (dest ? dest->ClassName() : "nil"));
}

void TPersistent::DefineProperties(TFiler&) {}

std::string TPersistent::GetNamePath() { return ClassName(); }

}  // namespace toolkit
