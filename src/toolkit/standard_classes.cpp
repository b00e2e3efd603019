// The toolkit classes a stored layout may name without the program registering them.
#include "toolkit/standard_classes.h"

#include "toolkit/bit_button.h"
#include "toolkit/button_controls.h"
#include "toolkit/combo_box.h"
#include "toolkit/date_time_picker.h"
#include "toolkit/draw_grid.h"
#include "toolkit/edit.h"
#include "toolkit/file_controls.h"
#include "toolkit/forms.h"
#include "toolkit/group_box.h"
#include "toolkit/image.h"
#include "toolkit/image_list.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/menus.h"
#include "toolkit/panel.h"
#include "toolkit/progress_bar.h"
#include "toolkit/rich_edit.h"
#include "toolkit/spin_edit.h"
#include "toolkit/tab_controls.h"
#include "toolkit/timer.h"
#include "toolkit/track_bar.h"
#include "toolkit/up_down.h"

namespace toolkit {

// A function-local static's initializer runs only on the first call, and the language makes that
// first run happen once even across threads. The class lookups can therefore call this every time,
// and only the first call registers anything.
void RegisterStandardClasses()
{
    static const bool done = [] {
        RegisterClasses({&TForm::StaticClass(), &TTimer::StaticClass()});
        // Each class is reached through its StaticClass, which builds that class's information on
        // first use, as TSpinEdit's and TRichEdit's do with their properties and factories.
        RegisterClasses({&TLabel::StaticClass(), &TImage::StaticClass(), &TEdit::StaticClass(), &TMemo::StaticClass(),
                         &TComboBox::StaticClass(), &TListBox::StaticClass(), &TButton::StaticClass(),
                         &TCheckBox::StaticClass(), &TRadioButton::StaticClass(), &TProgressBar::StaticClass(),
                         &TUpDown::StaticClass(), &TPanel::StaticClass(), &TDriveComboBox::StaticClass(),
                         &TDirectoryListBox::StaticClass(), &TFileListBox::StaticClass(), &TMainMenu::StaticClass(),
                         &TPopupMenu::StaticClass(), &TMenuItem::StaticClass(), &TImageList::StaticClass(),
                         &TTrackBar::StaticClass(), &TBitBtn::StaticClass(), &TSpeedButton::StaticClass()});
        RegisterClasses({&TTabControl::StaticClass(), &TPageControl::StaticClass(), &TTabSheet::StaticClass(),
                         &TDateTimePicker::StaticClass(), &TSpinEdit::StaticClass(), &TRichEdit::StaticClass(),
                         &TGroupBox::StaticClass()});
        RegisterClasses({&TDrawGrid::StaticClass(), &TStringGrid::StaticClass()});
        // The flag itself is never read; the lambda exists only for the registrations it performs.
        return true;
    }();
    (void)done;
}

}  // namespace toolkit
