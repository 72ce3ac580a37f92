/*
 * Keeps a list of radio buttons in step with a QButtonGroup: the id of a button in the group
 * equals its index in FButtons. Items are added and removed at the end, so the ids stay valid
 * without renumbering. A user's click reaches Clicked through the group's idClicked, while choices
 * made in code stay silent.
 */
#include "results/ui/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qx {

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent),
      FGroup(new QButtonGroup(this)),
      FLayout(new QGridLayout(this)),
      FColumns(columns) {
  FGroup->setExclusive(true);
  for (const QString& text : items) AddItem(text);
  SetItemIndex(0);
  connect(FGroup, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

QString TRadioGroup::ItemText(int index) const {
  return FButtons.value(index) ? FButtons[index]->text() : QString();
}

QStringList TRadioGroup::Items() const {
  QStringList texts;
  for (const QRadioButton* b : FButtons) texts << b->text();
  return texts;
}

void TRadioGroup::SetItemText(int index, const QString& text) {
  if (index >= 0 && index < Count()) FButtons[index]->setText(text);
}

void TRadioGroup::AddItem(const QString& text) {
  auto* button = new QRadioButton(text, this);
  Place(button, Count());
  FGroup->addButton(button, Count());
  FButtons << button;
}

void TRadioGroup::Place(QRadioButton* button, int index) {
  // With 3 columns, index 4 lands in row 1, column 1. FColumns must not be zero.
  FLayout->addWidget(button, index / FColumns, index % FColumns);
}

void TRadioGroup::RemoveLast() {
  if (FButtons.isEmpty()) return;
  const bool wasChosen = FButtons.last()->isChecked();
  QRadioButton* button = FButtons.takeLast();
  FGroup->removeButton(button);
  delete button;
  // Removing the sole item passes -1 here, which leaves nothing chosen.
  if (wasChosen) SetItemIndex(Count() - 1);
}

int TRadioGroup::ItemIndex() const { return FGroup->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  const QSignalBlocker blocker(FGroup);
  if (index >= 0 && index < Count()) {
    FButtons[index]->setChecked(true);
  } else if (QAbstractButton* checked = FGroup->checkedButton()) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for that one call.
    FGroup->setExclusive(false);
    checked->setChecked(false);
    FGroup->setExclusive(true);
  }
}

}  // namespace qx
