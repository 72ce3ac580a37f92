#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

#include "results/RtfStream.h"

class QIODevice;

// The fixed RTF fragments every report is assembled from. Font, size and alignment arguments
// are control words without their leading backslash ("f1", "fs24", "qc\b").
namespace qx {

void WriteRtfHeader(RtfStream& stream, const QString& lineSpacing);
void WriteRtfParagraph(const QString& text, const QString& alignment, const QString& font,
                       const QString& size, RtfStream& stream);
QString RtfParagraph(const QString& text, const QString& alignment, const QString& font, const QString& size);
// The cell texts of one table row (each followed by "\cell"), marked as table paragraphs.
void WriteRtfTableCells(const QString& text, const QString& alignment, const QString& font,
                        const QString& size, RtfStream& stream);
void WriteRtfEmptyLines(int count, RtfStream& stream);
void WriteRtfEnd(RtfStream& stream);
void WriteRtfText(RtfStream& stream, const QString& text);

// One row group after the row's cells: a row definition with borders and equal cell
// boundaries (multiples of the rounded cell width), then "\row".
void WriteRtfTableRow(int cellCount, int borderWidth, RtfStream& stream, const QString& rowPrefix,
                      int tableWidth);
// The same with cells of the given widths (twips), for a table whose columns differ.
void WriteRtfTableRow(const std::vector<int>& cellWidths, int borderWidth, RtfStream& stream);

// Goal size in twips: the picture scaled to fit 9000 x 13000 twips, proportions kept.
QSize FitPictureSize(int width, int height);

// PNG file bytes of the image (throws std::runtime_error when the encoder fails).
QByteArray EncodePng(const QImage& image);

QByteArray PngToRtf(const QImage& image);
void WritePngPicture(const QImage& image, RtfStream& stream);
// The picture as a PNG group scaled by `scale` percent; BitmapPictureRtf is the bytes written.
QByteArray BitmapPictureRtf(const QImage& bitmap, int scale);
void WriteBitmapPicture(const QImage& bitmap, int scale, RtfStream& stream);

// Base64 of the bytes from the device's current position to its end, in lines of 76
// characters separated by CR LF.
QString StreamToBase64(QIODevice& stream);

}  // namespace qx
