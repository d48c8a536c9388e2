// An image list: pictures addressed by index (button glyphs, tab images).
#pragma once

#include <vector>

#include "vcl/classes.h"
#include "vcl/graphics.h"

class TImageList : public vcl::TComponent {
public:
  using vcl::TComponent::TComponent;
  int Count() const { return int(images_.size()); }
  int Width = 16, Height = 16;
  // Appends a picture; returns its index.
  int Add(const vcl::TPicture& p) {
    images_.push_back(p);
    return int(images_.size()) - 1;
  }
  // Copies image Index into Bitmap; false (Bitmap cleared) for an index out of range.
  bool GetBitmap(int Index, vcl::TPicture& Bitmap) const {
    if (Index < 0 || Index >= Count()) {
      Bitmap.Clear();
      return false;
    }
    Bitmap.Assign(images_[size_t(Index)]);
    return true;
  }
  void Clear() { images_.clear(); }

private:
  std::vector<vcl::TPicture> images_;
};
