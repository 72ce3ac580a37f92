#include "app/ShortcutEditor.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <array>

#include "app/ShortcutChangeDialog.h"
#include "settings/IniFile.h"
#include "settings/StoredShortcut.h"

namespace qx {

namespace {

constexpr int kRowHeight = 18;
constexpr int kTextLeft = 22;

const QString kShortcutInUse =
    QStringLiteral("Горячая клавиша уже используется, пожалуйста, выберите другую");

// Paints the rows through the editor.
class TRowDelegate : public QStyledItemDelegate {
 public:
  TRowDelegate(const TShortcutEditor& editor, QObject* parent)
      : QStyledItemDelegate(parent), FEditor(editor) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    FEditor.ListDrawItem(*painter, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
  }

 private:
  const TShortcutEditor& FEditor;
};

QString WithoutFirstAmpersand(QString caption) {
  const qsizetype amp = caption.indexOf(u'&');
  if (amp >= 0) caption.remove(amp, 1);
  return caption;
}

int StoredShortcutOf(const QAction& action) {
  const QKeySequence key = action.shortcut();
  return key.isEmpty() ? 0 : ShortcutToStored(key[0]);
}

void ApplyStoredShortcut(QAction& action, int stored) {
  const QKeyCombination key = StoredToShortcut(stored);
  action.setShortcut(key.key() == Qt::Key_unknown ? QKeySequence() : QKeySequence(key));
}

bool IsToolbarToggle(const QAction& action) {
  const auto* toolbar = qobject_cast<const QToolBar*>(action.parent());
  return toolbar && toolbar->toggleViewAction() == &action;
}

// A command whose button also drops down a list (the recent projects of "Открыть...").
bool HasDropDown(const QAction& action) {
  for (const QObject* object : action.associatedObjects())
    if (const auto* button = qobject_cast<const QToolButton*>(object); button && button->menu()) return true;
  return false;
}

// Applies `visit` to every action of the menu tree, depth first in menu order.
void ForEachMenuAction(const QList<QAction*>& items, const std::function<void(QAction&)>& visit) {
  for (QAction* item : items) {
    visit(*item);
    if (const QMenu* submenu = item->menu()) ForEachMenuAction(submenu->actions(), visit);
  }
}

}  // namespace

bool IsExcludedMenuItem(const QString& name) {
  static const std::array kExcluded = {
      "NSMB", "NLayerSel", "TBFillingTypeMap", "NLayerParams", "TBLang", "N002", "N003", "N004", "N005",
      "N006", "N007",      "NFillMap"};
  for (const char* excluded : kExcluded)
    if (name == QLatin1String(excluded)) return true;
  return false;
}

QString GetMenuItemPath(const QList<const QAction*>& chain) {
  if (chain.isEmpty()) return {};
  QString path = WithoutFirstAmpersand(chain.last()->text());
  for (qsizetype i = chain.size() - 2; i >= 0; --i) {
    const QString caption = WithoutFirstAmpersand(chain[i]->text());
    if (!caption.isEmpty()) path = caption + QStringLiteral(" -> ") + path;
  }
  return path;
}

TShortcutEditor::TShortcutEditor(QListWidget* AList, std::function<void(const QString&)> inform)
    : List(AList), FInform(std::move(inform)), FChangeDialog(new TfrmShortcutChange(AList->window())) {
  List->clear();
  List->setItemDelegate(new TRowDelegate(*this, List));
  List->setUniformItemSizes(true);
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(List, &QListWidget::itemDoubleClicked, List, [this] { ListDblClick(); });
}

TShortcutEditor::~TShortcutEditor() = default;

void TShortcutEditor::LoadShortCuts(const QMenuBar& MainMenu, const QString& IniFile,
                                    const QString& Section) {
  const TIniDocument doc = TIniFile(IniFile).Load();
  ForEachMenuAction(MainMenu.actions(), [&](QAction& item) {
    const QString name = item.objectName();
    if (name.isEmpty() || !doc.ValueExists(Section, name)) return;
    ApplyStoredShortcut(item, doc.ReadInteger(Section, name, StoredShortcutOf(item)));
  });
}

void TShortcutEditor::Execute(const QMenuBar& MainMenu, const QString& IniFile, const QString& Section) {
  fIniFile = IniFile;
  fSection = Section;
  List->clear();
  FEntries.clear();
  QList<const QAction*> chain;
  CollectMenuItems(MainMenu.actions(), chain);
}

void TShortcutEditor::CollectMenuItems(const QList<QAction*>& items, QList<const QAction*>& chain) {
  for (QAction* item : items) {
    if (item->isSeparator() || IsExcludedMenuItem(item->objectName())) continue;
    chain << item;
    auto entry = std::make_unique<TTempShortCut>(TTempShortCut{StoredShortcutOf(*item), item});
    const QMenu* submenu = item->menu();
    // Only plain commands: a submenu, a toolbar toggle or a command with a drop-down list is not
    // one, and a command without a name could not be stored.
    if (!submenu && !IsToolbarToggle(*item) && !HasDropDown(*item) && !item->objectName().isEmpty()) {
      auto* row = new QListWidgetItem(GetMenuItemPath(chain), List);
      row->setData(Qt::UserRole, static_cast<int>(FEntries.size()));
      FEntries.push_back(std::move(entry));
    }
    if (submenu) CollectMenuItems(submenu->actions(), chain);
    chain.removeLast();
  }
}

const TTempShortCut* TShortcutEditor::Entry(int row) const { return EntryAt(row); }

TTempShortCut* TShortcutEditor::EntryAt(int row) const {
  const QListWidgetItem* item = List->item(row);
  if (!item) return nullptr;
  return FEntries[static_cast<std::size_t>(item->data(Qt::UserRole).toInt())].get();
}

bool TShortcutEditor::IsShortCutUsed(int ShortCut) const {
  for (const auto& entry : FEntries)
    if (entry->ShortCut == ShortCut) return true;
  return false;
}

void TShortcutEditor::ListDblClick() {
  const int row = List->currentRow();
  TTempShortCut* entry = EntryAt(row);
  if (!entry || !List->currentItem()->isSelected()) return;
  const std::optional<int> chosen = FChangeDialog->Execute(entry->ShortCut);
  if (!chosen) return;
  // Even the row's own shortcut counts as taken: the check does not know whose it is.
  if (*chosen != 0 && IsShortCutUsed(*chosen))
    FInform(kShortcutInUse);
  else
    entry->ShortCut = *chosen;
  List->viewport()->update();
}

void TShortcutEditor::Save() {
  std::vector<std::pair<QString, int>> values;
  for (int row = 0; row < List->count(); ++row) {
    const TTempShortCut* entry = Entry(row);
    if (entry->MenuItem) values.emplace_back(entry->MenuItem->objectName(), entry->ShortCut);
  }
  // The menu takes the keys first: they work for this run even when the file refuses them.
  for (int row = 0; row < List->count(); ++row) {
    const TTempShortCut* entry = Entry(row);
    if (entry->MenuItem) ApplyStoredShortcut(*entry->MenuItem, entry->ShortCut);
  }
  TIniFile(fIniFile).Update([&](TIniDocument& doc) {
    for (const auto& [name, shortcut] : values) doc.WriteInteger(fSection, name, shortcut);
  });
}

void TShortcutEditor::ListDrawItem(QPainter& painter, const QRect& rect, int row, bool selected) const {
  const TTempShortCut* entry = Entry(row);
  const QListWidgetItem* item = List->item(row);
  if (!entry || !item) return;
  const QPalette& palette = List->palette();
  painter.save();
  painter.fillRect(rect, selected ? palette.highlight() : palette.base());
  painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
  // Icons sit in a column of their own, so the texts of all rows start at the same place.
  if (entry->MenuItem && !entry->MenuItem->icon().isNull())
    entry->MenuItem->icon().paint(&painter, QRect(rect.left() + 2, rect.top() + 2, 14, 14));
  const QRect textRect(rect.left() + kTextLeft, rect.top() + 3, rect.width() - kTextLeft, rect.height() - 3);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, item->text());
  const QKeyCombination key = StoredToShortcut(entry->ShortCut);
  const QString keyText =
      key.key() == Qt::Key_unknown ? QString() : QKeySequence(key).toString(QKeySequence::NativeText);
  const QRect keyRect(rect.left(), rect.top() + 3, rect.width() - 9, rect.height() - 3);
  painter.drawText(keyRect, Qt::AlignRight | Qt::AlignTop, keyText);
  painter.setPen(QColor(Qt::lightGray));
  painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  painter.restore();
}

}  // namespace qx
