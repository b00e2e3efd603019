// TRichEdit.
#include "toolkit/rich_edit.h"

#include "toolkit/windows_api.h"

#include <richedit.h>

#include "toolkit/typinfo.h"

namespace toolkit {

const TClassInfo& TRichEdit::StaticClass()
{
    static const TClassInfo info = TClassInfo("TRichEdit", &TCustomMemo::StaticClass()).WithFactory<TRichEdit>();
    return info;
}

void TRichEdit::CreateParams(TCreateParams& params)
{
    // The library registers the class when it loads and stays for the life of the program.
    static const HMODULE library = LoadLibraryW(L"riched20.dll");
    (void)library;
    TCustomMemo::CreateParams(params);
    CreateSubClass(params, RICHEDIT_CLASSW);
}

}  // namespace toolkit
