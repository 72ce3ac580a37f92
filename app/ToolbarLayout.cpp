#include "app/ToolbarLayout.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "settings/IniDocument.h"
#include "settings/SettingsSections.h"

namespace qx {

namespace {

constexpr int kLayoutRev = 2000;

struct TDockName {
  Qt::ToolBarArea area;
  const char* name;
};
constexpr TDockName kDocks[] = {{Qt::TopToolBarArea, "TBXDockTop"},
                                {Qt::LeftToolBarArea, "TBXDockLeft"},
                                {Qt::RightToolBarArea, "TBXDockRight"},
                                {Qt::BottomToolBarArea, "TBXDockBottom"}};

QString DockName(Qt::ToolBarArea area) {
  for (const auto& dock : kDocks)
    if (dock.area == area) return QString::fromLatin1(dock.name);
  return QString::fromLatin1(kDocks[0].name);
}

Qt::ToolBarArea DockArea(const QString& name) {
  for (const auto& dock : kDocks)
    if (name == QLatin1String(dock.name)) return dock.area;
  return Qt::NoToolBarArea;
}

bool Horizontal(Qt::ToolBarArea area) { return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea; }

QString Section(const QToolBar* toolbar) {
  return QString::fromLatin1(kSectionPanelPrefix) + toolbar->objectName();
}

// Where a floating toolbar goes: its stored place, moved onto a screen when no screen shows
// its top-left corner any more (a monitor unplugged, a smaller resolution).
QPoint PlaceOnScreen(QPoint stored, QSize size) {
  const QScreen* screen = QGuiApplication::screenAt(stored);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return stored;
  const QRect area = screen->availableGeometry();
  const int x = std::clamp(stored.x(), area.left(), std::max(area.left(), area.right() - size.width() + 1));
  const int y = std::clamp(stored.y(), area.top(), std::max(area.top(), area.bottom() - size.height() + 1));
  return {x, y};
}

// Takes a docked toolbar out of its dock as a small window of its own, the way dragging it out
// does; it stays in its dock's list and docks again when dragged back.
void Float(QToolBar& toolbar, QPoint stored, bool visible) {
  toolbar.hide();
  toolbar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  toolbar.adjustSize();
  toolbar.move(PlaceOnScreen(stored, toolbar.sizeHint()));
  toolbar.setVisible(visible);
  emit toolbar.topLevelChanged(true);
}

}  // namespace

void WriteToolbarLayout(const QMainWindow& window, const QList<QToolBar*>& toolbars, TIniDocument& doc) {
  // Rows of a dock are told apart by the toolbars' offset across the dock.
  std::map<Qt::ToolBarArea, std::vector<int>> rowOffsets;
  for (QToolBar* toolbar : toolbars) {
    const Qt::ToolBarArea area = window.toolBarArea(toolbar);
    if (toolbar->isFloating()) continue;
    rowOffsets[area].push_back(Horizontal(area) ? toolbar->y() : toolbar->x());
  }
  for (auto& [area, offsets] : rowOffsets) {
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  }

  for (QToolBar* toolbar : toolbars) {
    const QString section = Section(toolbar);
    const Qt::ToolBarArea area = window.toolBarArea(toolbar);
    const bool floating = toolbar->isFloating();
    int row = 0;
    if (!floating) {
      const auto& offsets = rowOffsets[area];
      const int offset = Horizontal(area) ? toolbar->y() : toolbar->x();
      row = int(std::lower_bound(offsets.begin(), offsets.end(), offset) - offsets.begin());
    }
    doc.WriteInteger(section, QStringLiteral("Rev"), kLayoutRev);
    doc.WriteBool(section, QStringLiteral("Visible"), !toolbar->isHidden());
    doc.WriteString(section, QStringLiteral("DockedTo"), floating ? QStringLiteral("+") : DockName(area));
    doc.WriteString(section, QStringLiteral("LastDock"), DockName(area));
    doc.WriteInteger(section, QStringLiteral("DockRow"), row);
    doc.WriteInteger(section, QStringLiteral("DockPos"), Horizontal(area) ? toolbar->x() : toolbar->y());
    doc.WriteInteger(section, QStringLiteral("FloatLeft"), floating ? toolbar->x() : 0);
    doc.WriteInteger(section, QStringLiteral("FloatTop"), floating ? toolbar->y() : 0);
  }
}

void ReadToolbarLayout(QMainWindow& window, const QList<QToolBar*>& toolbars, const TIniDocument& doc) {
  struct TPlace {
    Qt::ToolBarArea area;
    int row;
    int pos;
    int order;
    QToolBar* toolbar;
    bool visible;
    std::optional<QPoint> floatingAt;
  };
  std::vector<TPlace> places;
  for (int i = 0; i < toolbars.size(); ++i) {
    QToolBar* toolbar = toolbars[i];
    const QString section = Section(toolbar);
    TPlace place{Qt::TopToolBarArea, 0, 0, i, toolbar, true, std::nullopt};
    if (doc.SectionExists(section)) {
      const QString dockedTo = doc.ReadString(section, QStringLiteral("DockedTo"), QString());
      Qt::ToolBarArea area = DockArea(dockedTo);
      if (area == Qt::NoToolBarArea)
        area = DockArea(doc.ReadString(section, QStringLiteral("LastDock"), QString()));
      if (dockedTo == QLatin1String("+") && toolbar->isFloatable())
        place.floatingAt = QPoint(doc.ReadInteger(section, QStringLiteral("FloatLeft"), 0),
                                  doc.ReadInteger(section, QStringLiteral("FloatTop"), 0));
      if (area != Qt::NoToolBarArea && toolbar->isAreaAllowed(area)) place.area = area;
      place.row = doc.ReadInteger(section, QStringLiteral("DockRow"), 0);
      place.pos = doc.ReadInteger(section, QStringLiteral("DockPos"), 0);
      place.visible = doc.ReadBool(section, QStringLiteral("Visible"), true);
    }
    places.push_back(place);
  }
  std::sort(places.begin(), places.end(), [](const TPlace& a, const TPlace& b) {
    return std::tie(a.area, a.row, a.pos, a.order) < std::tie(b.area, b.row, b.pos, b.order);
  });
  for (std::size_t i = 0; i < places.size(); ++i) {
    const TPlace& place = places[i];
    if (i > 0 && places[i - 1].area == place.area && places[i - 1].row != place.row)
      window.addToolBarBreak(place.area);
    window.addToolBar(place.area, place.toolbar);
    place.toolbar->setVisible(place.visible);
  }
  // Floated once all are docked, so each keeps its dock, row and position to return to.
  for (const TPlace& place : places)
    if (place.floatingAt) Float(*place.toolbar, *place.floatingAt, place.visible);
}

}  // namespace qx
