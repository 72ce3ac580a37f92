#include "plan/CalcPoint.h"

namespace qx {

void TCalcPoint::Assign(const TCalcPoint& source) {
  Hr = source.Hr;
  Name = source.Name;
  X = source.X;
  Y = source.Y;
}

TCalcPoint* TQxGraphicObjectList::Add(std::unique_ptr<TCalcPoint> point) {
  FItems.push_back(std::move(point));
  return FItems.back().get();
}

TCalcPoint* TQxGraphicObjectList::Add() { return Add(std::make_unique<TCalcPoint>()); }

void TQxGraphicObjectList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  FItems.erase(FItems.begin() + index);
}

int TQxGraphicObjectList::IndexOf(const TCalcPoint* point) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[std::size_t(i)].get() == point) return i;
  return -1;
}

void TQxGraphicObjectList::SetSelectAll(bool isSelect) {
  for (const auto& p : FItems) p->SetSelected(isSelect);
}

int TQxGraphicObjectList::DeleteSelected() {
  int deleted = 0;
  for (int i = Count() - 1; i >= 0; --i) {
    if (FItems[std::size_t(i)]->Selected()) {
      Delete(i);
      ++deleted;
    }
  }
  return deleted;
}

bool TQxGraphicObjectList::HasSelected() const {
  for (const auto& p : FItems)
    if (p->Selected()) return true;
  return false;
}

void TCalcPointList::Assign(const TCalcPointList& source) {
  if (&source == this) return;
  Clear();
  for (const auto& p : source) Add()->Assign(*p);
}

}  // namespace qx
