#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "plan/Scale.h"

class QImage;

namespace qx {

// Placement of a background image on the canvas, plan pixels (stored as four 32-bit floats).
struct TFloatRect {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;
  friend bool operator==(const TFloatRect&, const TFloatRect&) = default;
};

// One storey: its name, drawing scale and background image (the image file's own bytes).
class TFloor {
 public:
  TFloor() = default;
  explicit TFloor(const TScale& sourceScale) { FScale.assign(sourceScale); }
  explicit TFloor(QImage* ascen) : FScale(ascen) {}
  TFloor(const TFloor&) = delete;
  TFloor& operator=(const TFloor&) = delete;

  TScale& Scale() { return FScale; }
  const TScale& Scale() const { return FScale; }

  QString Name;
  QString SourceBackgImgFileName;  // without folder; its extension names the format
  TFloatRect Location;

  const QByteArray& SourceBackgImg() const { return FSourceBackgImg; }
  void SetSourceBackgImg(const QByteArray& bytes) { FSourceBackgImg = bytes; }

  // Extension of the stored file name with its dot; empty when there is none.
  QString SourceBackgImgFileExt() const;
  bool IsBackgImgExists() const { return !FSourceBackgImg.isEmpty() && !SourceBackgImgFileExt().isEmpty(); }

  void Assign(const TFloor& source);

 private:
  TScale FScale;
  QByteArray FSourceBackgImg;
};

// The floors of a plan in storey order (index = floor number); owns them.
class TFloorList {
 public:
  TFloorList() = default;
  TFloorList(const TFloorList&) = delete;
  TFloorList& operator=(const TFloorList&) = delete;

  int Count() const { return int(FItems.size()); }
  TFloor* operator[](int index) const { return FItems[std::size_t(index)].get(); }

  // Appends a floor without scale whose scale line is drawn on ascen; returns its index.
  int Add(QImage* ascen);
  // Appends a floor that takes ownership of the given one; returns its index.
  int Add(std::unique_ptr<TFloor> floor);
  void Delete(int index);
  void Clear() { FItems.clear(); }

  // Deep copy of every floor of the other list.
  void Assign(const TFloorList& source);

  // The name as typed, or "Этаж №" with the 1-based number when it is blank.
  QString GetFloorName(int index) const;

 private:
  std::vector<std::unique_ptr<TFloor>> FItems;
};

}  // namespace qx
