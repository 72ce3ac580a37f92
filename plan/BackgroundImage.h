#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QSize>

#include "plan/Floor.h"

// The document's side of the background images: what the view shows as picture and frame
// layers. The view reads these after LayersChanged; while the user drags a frame, the view
// writes the new placement into the frame and the picture (the picture follows its frame).

namespace qx {

// One floor's rubber-band frame, carrying that floor's picture while the floor is active.
struct TRubberBandFrame {
  static constexpr int kTag = 3;         // how the mouse handling recognises a frame
  static constexpr float kMinSize = 10;  // canvas pixels, both directions
  static constexpr bool kKeepAspectRatio = true;

  TFloatRect Location;
  bool Visible = false;
  bool AcceptsMouse = false;
};

// The active floor's decoded background, drawn opaque behind the plan.
struct TBackgPicture {
  QImage Image;
  TFloatRect Location;  // canvas pixels; the image is stretched to it
};

// Decodes a background picture held in memory (BMP, PNG, JPEG, ...): the one way the program reads a
// picture. A null image when it is none, when its pixels would need more than
// file_limits::kDecodedImage, or when it is a PNG one of whose chunks states more bytes than the
// file holds; the last two are refused before anything of their size is allocated. The bytes
// never pass through a file, so a stored file name never becomes a path.
QImage DecodeBackgImage(const QByteArray& fileBytes);

// The lower-case format name ("png", "bmp", "jpeg", ...) the bytes decode as; empty when none.
QByteArray BackgImageFormat(const QByteArray& fileBytes);

// Where a new picture goes: centred on `centre`, shrunk to 90 % of the limiting canvas half
// when it is larger than the canvas, keeping its proportions.
TFloatRect PlaceNewBackgImage(QSize imageSize, QPointF centre, QSize canvasSize);

}  // namespace qx
