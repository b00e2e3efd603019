// TCustomImageList and TImageList: equal-sized small pictures in one system image list, each
// with a mask, drawn by index (menus and buttons show them).
#pragma once

#include "toolkit/bitmap.h"
#include "toolkit/component.h"

namespace toolkit {

class TCustomImageList : public TComponent {
    TOOLKIT_CLASS(TCustomImageList)
public:
    explicit TCustomImageList(TComponent* owner);

    // Changing the size empties the list.
    int Width() const { return FWidth; }
    void SetWidth(int value);
    int Height() const { return FHeight; }
    void SetHeight(int value);
    int Count() const;
    // The system image list, made when first needed, owned by this object.
    HIMAGELIST Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    // Adds the picture (a strip of several when it is wider than Width) with its mask (null:
    // opaque); returns the index of the first image added. Throws EInvalidOperation when the
    // system refuses it.
    int Add(TBitmap* image, TBitmap* mask);
    // The same, with the pixels of `maskColor` transparent. `image` stays as it is.
    int AddMasked(TBitmap* image, TColor maskColor);
    void Delete(int index);
    void Clear();
    // Draws image `index` at (x, y); a disabled image is drawn greyed. Nothing for a bad index.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true);
    // Copies image `index` (on its mask's background colour) into `image`.
    void GetBitmap(int index, TBitmap* image);

    TNotifyEvent OnChange;

protected:
    ~TCustomImageList() override;
    void Changed();

private:
    void recreate();

    int FWidth = 16;
    int FHeight = 16;
    HIMAGELIST FHandle = nullptr;
};

class TImageList : public TCustomImageList {
    TOOLKIT_CLASS(TImageList)
public:
    explicit TImageList(TComponent* owner) : TCustomImageList(owner) {}
};

}  // namespace toolkit
