#pragma once

#include <QIcon>

namespace qx {

// Toolbar pictures drawn at run time, so the program needs no image files of its own.
QIcon ProgramIcon();
QIcon ZoomIcon(bool zoomIn);
// A rounded tile with a short glyph ("+", "✎", "1") in the given colour.
QIcon GlyphIcon(const QString& glyph, const QColor& color);
QIcon PictureIcon();

// The editing modes of the "Операции" toolbar (ModeIcons.cpp).
enum class TModeIcon {
  None,
  Move,
  Room,
  RoomPolygon,
  Door,
  DoorPolygon,
  Window,
  WindowPolygon,
  CalcPoint,
  Scale
};
QIcon ModeIcon(TModeIcon kind);

}  // namespace qx
