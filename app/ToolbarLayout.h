#pragma once

#include <QList>

class QMainWindow;
class QToolBar;

namespace qx {

class TIniDocument;

// The toolbar layout in the settings file: one section "PANEL_" + toolbar name per toolbar with
// "Rev" (2000), "Visible", "DockedTo" (dock name, "+" when floating), "LastDock", "DockRow",
// "DockPos", "FloatLeft" and "FloatTop".
void WriteToolbarLayout(const QMainWindow& window, const QList<QToolBar*>& toolbars, TIniDocument& doc);
// Docks every toolbar where its section says, rows in "DockRow" order and toolbars within a row
// in "DockPos" order; toolbars without a section keep the given order in the top dock's first
// row. A toolbar that was floating floats again at "FloatLeft", "FloatTop", moved onto a screen
// when none shows that place; it docks back into its last dock when dragged there.
void ReadToolbarLayout(QMainWindow& window, const QList<QToolBar*>& toolbars, const TIniDocument& doc);

}  // namespace qx
