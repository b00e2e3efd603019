// The toolkit classes a stored layout may name without the program registering them.
#include "toolkit/standard_classes.h"

#include "toolkit/forms.h"
#include "toolkit/timer.h"

namespace toolkit {

void RegisterStandardClasses()
{
    static const bool done = [] {
        RegisterClasses({&TForm::StaticClass(), &TTimer::StaticClass()});
        return true;
    }();
    (void)done;
}

}  // namespace toolkit
