// TCustomImageList and TImageList over the system image lists.
#include "toolkit/image_list.h"

#include <algorithm>

#include "toolkit/exceptions.h"
#include "toolkit/typinfo.h"

namespace toolkit {

// TCustomImageList wraps a system image list that Handle() makes on first need, at the current
// Width and Height with 24-bit colour and a mask. The list is destroyed when the size changes and
// when the object goes. Adding always goes through Handle(), so the first Add creates the list.
// Counting, deleting, drawing and copying test FHandle and do nothing before the list exists.
// Changes end in Changed, which fires OnChange. TImageList publishes only Height, Width and
// OnChange.
const TClassInfo& TCustomImageList::StaticClass()
{
    static const TClassInfo info = TClassInfo("TCustomImageList", &TComponent::StaticClass());
    return info;
}

const TClassInfo& TImageList::StaticClass()
{
    static const TPropInfo props[] = {
        PropInt<&TImageList::Height, &TImageList::SetHeight>("Height"),
        PropInt<&TImageList::Width, &TImageList::SetWidth>("Width"),
        PropEvent<&TImageList::OnChange>("OnChange"),
    };
    static const TClassInfo info =
        TClassInfo("TImageList", &TCustomImageList::StaticClass()).WithProps(props).WithFactory<TImageList>();
    return info;
}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

TCustomImageList::~TCustomImageList()
{
    // The image list handle is owned here.
    if (FHandle) ImageList_Destroy(FHandle);
}

void TCustomImageList::recreate()
{
    // All images are dropped. The next Handle() call makes an empty list at the new size, and
    // Count is 0 until then.
    if (FHandle) {
        ImageList_Destroy(FHandle);
        FHandle = nullptr;
    }
    Changed();
}

void TCustomImageList::SetWidth(int value)
{
    // Out-of-range sizes are clamped, so 0 becomes 1; a clamped value equal to the current size
    // does not empty the list.
    value = std::clamp(value, 1, 32768);
    if (value == FWidth) return;
    FWidth = value;
    recreate();
}

void TCustomImageList::SetHeight(int value)
{
    value = std::clamp(value, 1, 32768);
    if (value == FHeight) return;
    FHeight = value;
    recreate();
}

HIMAGELIST TCustomImageList::Handle()
{
    if (!FHandle) {
        // The last two arguments are the starting capacity and the amount the list grows by each
        // time it fills.
        FHandle = ImageList_Create(FWidth, FHeight, ILC_COLOR24 | ILC_MASK, 4, 4);
        if (!FHandle) RaiseLastOSError("ImageList_Create");
    }
    return FHandle;
}

// Count is 0 without a handle, and asking for it creates no list.
int TCustomImageList::Count() const { return FHandle ? ImageList_GetImageCount(FHandle) : 0; }

void TCustomImageList::Changed()
{
    if (OnChange) OnChange(this);
}

int TCustomImageList::Add(TBitmap* image, TBitmap* mask)
{
    if (!image || image->Empty()) throw EInvalidOperation("Cannot add an empty image to an image list");
    // An empty mask counts as none, so the image is added without a mask.
    int index = ImageList_Add(Handle(), image->Handle(), mask && !mask->Empty() ? mask->Handle() : nullptr);
    // ImageList_Add returns -1 when it fails.
    if (index < 0) throw EInvalidOperation("Failed to add the image to the image list");
    Changed();
    return index;
}

int TCustomImageList::AddMasked(TBitmap* image, TColor maskColor)
{
    if (!image || image->Empty()) throw EInvalidOperation("Cannot add an empty image to an image list");
    // The system blackens the masked pixels of the bitmap it is given: it gets a copy.
    TBitmap copy;
    copy.Assign(image);
    // ColorToRGB turns a system colour such as clBtnFace into the actual RGB value the API needs.
    int index = ImageList_AddMasked(Handle(), copy.Handle(), ColorToRGB(maskColor));
    if (index < 0) throw EInvalidOperation("Failed to add the image to the image list");
    Changed();
    return index;
}

void TCustomImageList::Delete(int index)
{
    // An out-of-range index is ignored without firing OnChange.
    if (!FHandle || index < 0 || index >= Count()) return;
    ImageList_Remove(FHandle, index);
    Changed();
}

void TCustomImageList::Clear()
{
    // Index -1 removes every image. OnChange fires even when there is no list.
    if (FHandle) ImageList_Remove(FHandle, -1);
    Changed();
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled)
{
    if (!canvas || !FHandle || index < 0 || index >= Count()) return;
    HDC dc = canvas->Handle();
    if (enabled) {
        ImageList_Draw(FHandle, index, dc, x, y, ILD_NORMAL);
        return;
    }
    // A disabled image is taken out as an icon so that DrawStateW can grey it. When no icon can be
    // made, nothing is drawn.
    HICON icon = ImageList_GetIcon(FHandle, index, ILD_NORMAL);
    if (!icon) return;
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, FWidth, FHeight, DST_ICON | DSS_DISABLED);
    DestroyIcon(icon);
}

void TCustomImageList::GetBitmap(int index, TBitmap* image)
{
    if (!image || !FHandle || index < 0 || index >= Count()) return;
    // The bitmap is filled with clBtnFace first, so the masked pixels come out in that colour.
    image->SetSize(FWidth, FHeight);
    TCanvas* canvas = image->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(RECT{0, 0, FWidth, FHeight});
    ImageList_Draw(FHandle, index, canvas->Handle(), 0, 0, ILD_NORMAL);
    image->FreeContext();
}

}  // namespace toolkit
