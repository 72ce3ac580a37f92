#pragma once

#include <QGroupBox>
#include <QList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace qx {

// A titled group of exclusive choices whose items can be added, removed and renamed while
// the window is open, laid out in a number of columns (filled row by row).
class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& title, const QStringList& items, int columns = 1, QWidget* parent = nullptr);

  int Count() const { return int(FButtons.size()); }
  QString ItemText(int index) const;
  QStringList Items() const;
  void SetItemText(int index, const QString& text);
  void AddItem(const QString& text);
  // Removes the last item; when it was the chosen one, the new last item is chosen (silently).
  void RemoveLast();
  // -1 when no item is chosen.
  int ItemIndex() const;
  // Chooses an item without emitting Clicked.
  void SetItemIndex(int index);

 signals:
  // The user chose an item.
  void Clicked(int index);

 private:
  void Place(QRadioButton* button, int index);

  QButtonGroup* FGroup;
  QGridLayout* FLayout;
  QList<QRadioButton*> FButtons;
  int FColumns;
};

}  // namespace qx
