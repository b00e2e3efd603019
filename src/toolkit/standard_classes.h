// The toolkit classes a stored layout may name, registered for FindClass.
#pragma once

namespace toolkit {

// Registers every creatable toolkit class once; called by the class lookups themselves.
void RegisterStandardClasses();

}  // namespace toolkit
