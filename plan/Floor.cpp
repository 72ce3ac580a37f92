#include "plan/Floor.h"

#include <algorithm>

namespace qx {

QString TFloor::SourceBackgImgFileExt() const {
  // Only the last path component counts: a dot in a folder name is no extension.
  const qsizetype slash =
      std::max(SourceBackgImgFileName.lastIndexOf('/'), SourceBackgImgFileName.lastIndexOf('\\'));
  const qsizetype dot = SourceBackgImgFileName.lastIndexOf('.');
  if (dot < 0 || dot < slash) return QString();
  return SourceBackgImgFileName.mid(dot);
}

void TFloor::Assign(const TFloor& source) {
  if (&source == this) return;
  Name = source.Name;
  FSourceBackgImg = source.FSourceBackgImg;
  SourceBackgImgFileName = source.SourceBackgImgFileName;
  Location = source.Location;
  FScale.assign(source.FScale);
}

int TFloorList::Add(QImage* ascen) { return Add(std::make_unique<TFloor>(ascen)); }

int TFloorList::Add(std::unique_ptr<TFloor> floor) {
  FItems.push_back(std::move(floor));
  return Count() - 1;
}

void TFloorList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  FItems.erase(FItems.begin() + index);
}

void TFloorList::Assign(const TFloorList& source) {
  if (&source == this) return;
  Clear();
  for (const auto& floor : source.FItems) {
    auto copy = std::make_unique<TFloor>();
    copy->Assign(*floor);
    Add(std::move(copy));
  }
}

QString TFloorList::GetFloorName(int index) const {
  if (index >= 0 && index < Count() && !FItems[std::size_t(index)]->Name.trimmed().isEmpty())
    return FItems[std::size_t(index)]->Name;
  return QStringLiteral("Этаж №") + QString::number(index + 1);
}

}  // namespace qx
