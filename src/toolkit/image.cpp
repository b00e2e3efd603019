// TImage.
#include "toolkit/image.h"

#include "toolkit/exceptions.h"
#include "toolkit/scope_exit.h"
#include "toolkit/typinfo.h"

namespace toolkit {

// TImage shows a TPicture on a windowless control and registers the properties a layout stores.
// Every setter that changes how the picture sits calls pictureChanged, and so does the picture's
// OnChange. pictureChanged resizes the control for AutoSize, copies Transparent into the graphic,
// decides whether the control is opaque and asks for a repaint. Paint draws the graphic into the
// rectangle DestRect works out from Stretch, Proportional and Center. While Paint runs, FDrawing
// is set so that changes made during drawing do not ask for another repaint.
const TClassInfo& TImage::StaticClass()
{
    static const std::vector<TPropInfo> props = [] {
        auto list = TControl::Publishable({"Align", "Enabled", "ParentShowHint", "ShowHint", "Visible", "OnClick",
                                           "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
        list.insert(list.end(), {
            PropBool<&TImage::AutoSize, &TImage::SetAutoSize>("AutoSize"),
            PropBool<&TImage::Center, &TImage::SetCenter>("Center"),
            PropBool<&TImage::IncrementalDisplay, &TImage::SetIncrementalDisplay>("IncrementalDisplay"),
            PropObj<&TImage::Picture, &TImage::SetPicture>("Picture"),
            PropBool<&TImage::Proportional, &TImage::SetProportional>("Proportional"),
            PropBool<&TImage::Stretch, &TImage::SetStretch>("Stretch"),
            PropBool<&TImage::Transparent, &TImage::SetTransparent>("Transparent"),
        });
        return list;
    }();
    static const TClassInfo info = TClassInfo("TImage", &TGraphicControl::StaticClass()).WithProps(props).WithFactory<TImage>();
    return info;
}

// FPicture is owned by the image, so the OnChange callback that captures this goes with it. The
// default size is 105 by 105.
TImage::TImage(TComponent* owner) : TGraphicControl(owner), FPicture(std::make_unique<TPicture>())
{
    FControlStyle.Include(csReplicatable);
    FPicture->OnChange = [this](TObject*) { pictureChanged(); };
    setBoundsFields(0, 0, 105, 105);
}

TImage::~TImage() = default;

TCanvas* TImage::Canvas()
{
    // With no graphic, asking for Bitmap() gives the picture a bitmap, sized here to the control,
    // so drawing on a fresh image works.
    if (!FPicture->Graphic()) {
        TBitmap* bitmap = FPicture->Bitmap();
        bitmap->SetSize(FWidth, FHeight);
    }
    // A picture that already holds another kind of graphic fails this cast.
    auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic());
    if (!bitmap) throw EInvalidOperation("Can only modify an image if it contains a bitmap");
    return bitmap->Canvas();
}

void TImage::SetAutoSize(bool value)
{
    if (value == FAutoSize) return;
    FAutoSize = value;
    // Turning AutoSize off keeps the current size; turning it on resizes at once.
    if (value) pictureChanged();
}

void TImage::SetStretch(bool value)
{
    if (value == FStretch) return;
    FStretch = value;
    pictureChanged();
}

void TImage::SetProportional(bool value)
{
    if (value == FProportional) return;
    FProportional = value;
    pictureChanged();
}

void TImage::SetCenter(bool value)
{
    if (value == FCenter) return;
    FCenter = value;
    pictureChanged();
}

void TImage::SetTransparent(bool value)
{
    if (value == FTransparent) return;
    FTransparent = value;
    pictureChanged();
}

void TImage::pictureChanged()
{
    TGraphic* graphic = FPicture->Graphic();
    // An empty graphic never shrinks the control to its zero size.
    if (FAutoSize && graphic && !graphic->Empty()) SetBounds(FLeft, FTop, graphic->Width(), graphic->Height());
    if (graphic) {
        if (graphic->Transparent() != FTransparent) graphic->SetTransparent(FTransparent);  // changes again: once
        // An opaque picture covering the whole control lets the parent skip painting below it.
        bool covers = FStretch || (graphic->Width() >= FWidth && graphic->Height() >= FHeight);
        // For example, a 100x100 picture in a 105x105 control without Stretch does not cover it,
        // so the control stays non-opaque.
        if (!graphic->Transparent() && !graphic->Empty() && covers && !FCenter)
            FControlStyle.Include(csOpaque);
        else
            FControlStyle.Exclude(csOpaque);
    } else {
        FControlStyle.Exclude(csOpaque);
    }
    if (!FDrawing) InvalidateControl(FVisible, false);
}

RECT TImage::DestRect() const
{
    TGraphic* graphic = FPicture->Graphic();
    int width = graphic ? graphic->Width() : 0;
    int height = graphic ? graphic->Height() : 0;
    // Proportional alone only scales down, when the picture is larger than the control; Stretch
    // scales either way.
    if (FStretch || (FProportional && (width > FWidth || height > FHeight))) {
        if (FProportional && width > 0 && height > 0) {
            // The largest size of the picture's proportions that fits the control.
            long long scaledHeight = static_cast<long long>(height) * FWidth / width;
            if (scaledHeight <= FHeight) {
                height = static_cast<int>(scaledHeight);
                width = FWidth;
            } else {
                // For example, 100x200 into 105x105 would need a height of 210, so the width
                // becomes 100*105/200 = 52 and the height 105.
                width = static_cast<int>(static_cast<long long>(width) * FHeight / height);
                height = FHeight;
            }
        } else {
            // Stretch without Proportional, or a graphic of zero size, fills the whole control.
            width = FWidth;
            height = FHeight;
        }
    }
    RECT rect{0, 0, width, height};
    // A larger unscaled picture gets negative offsets and is clipped evenly: 200x200 in 105x105
    // moves by -47 on each axis.
    if (FCenter) OffsetRect(&rect, (FWidth - width) / 2, (FHeight - height) / 2);
    return rect;
}

void TImage::Paint()
{
    TGraphic* graphic = FPicture->Graphic();
    if (!graphic || graphic->Empty()) return;
    FDrawing = true;
    // FDrawing is reset even when StretchDraw throws.
    ScopeExit leave([this] { FDrawing = false; });
    TGraphicControl::Canvas()->StretchDraw(DestRect(), graphic);
}

}  // namespace toolkit
