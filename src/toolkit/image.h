// TImage: a windowless control showing a picture, stored in layouts as Picture.Data (the
// graphic's class name, then its data: "TBitmap" and a counted BMP file).
#pragma once

#include <memory>

#include "toolkit/bitmap.h"
#include "toolkit/controls.h"

namespace toolkit {

class TImage : public TGraphicControl {
    TOOLKIT_CLASS(TImage)
public:
    explicit TImage(TComponent* owner);

    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(TPicture* value) { FPicture->Assign(value); }
    // The picture's bitmap canvas; an image without a picture gets a bitmap of its own size.
    // Throws EInvalidOperation when the picture is not a bitmap.
    TCanvas* Canvas();

    // The control takes the picture's size whenever the picture changes.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    // The picture fills the whole control (kept in proportion with Proportional).
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    // The picture's transparent colour (its bottom-left pixel) lets the parent show through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    bool IncrementalDisplay() const { return FIncrementalDisplay; }
    void SetIncrementalDisplay(bool value) { FIncrementalDisplay = value; }

    // Where the picture is drawn, in client coordinates.
    RECT DestRect() const;

protected:
    ~TImage() override;
    void Paint() override;

private:
    void pictureChanged();

    std::unique_ptr<TPicture> FPicture;
    bool FAutoSize = false;
    bool FStretch = false;
    bool FProportional = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FIncrementalDisplay = false;
    bool FDrawing = false;
};

}  // namespace toolkit
