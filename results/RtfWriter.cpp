/*
 * Builds the RTF text of a report piece by piece, each function appending a finished fragment to
 * the caller's stream or returning it for the caller to place. Nothing is remembered between
 * calls, so the caller keeps the order: the header first, the cells of a row before that row's
 * definition, the end last. Pictures travel as PNG bytes in hexadecimal, sized either in twips or
 * by a percentage. A Base64 helper wraps binary data into text lines.
 */
#include "results/RtfWriter.h"

#include <QBuffer>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace qx {

void WriteRtfHeader(RtfStream& stream, const QString& lineSpacing) {
  // The first fragment opens the document group that WriteRtfEnd closes. The font table and the
  // style sheet are opened in one fragment and closed in a later one, so the fragments have to
  // stay together and in this order.
  static const char* const kHeader[] = {
      R"({\rtf1\ansi\ansicpg1251\uc1\deff0\stshfdbch37\stshfloch37\stshfhich37\stshfbi37\deflang1049\deflangfe1049)",
      R"({\fonttbl{\f0\froman\fcharset204\fprq2{\*\panose 02020603050405020304}Times New Roman;})",
      R"({\f37\froman\fcharset204\fprq2{\*\panose 00000000000000000000};})",
      R"({\f83\froman\fcharset0\fprq2 Times New Roman;}{\f81\froman\fcharset238\fprq2 Times New Roman CE;}{\f84\froman\fcharset161\fprq2 Times New Roman Greek;}{\f85\froman\fcharset162\fprq2 Times New Roman Tur;}{\f86\froman\fcharset177\fprq2 Times New Roman (Hebrew);}{\f87\froman\fcharset178\fprq2 Times New Roman (Arabic);}{\f88\froman\fcharset186\fprq2 Times New Roman Baltic;}{\f89\froman\fcharset163\fprq2 Times New Roman (Vietnamese);}})",
      R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;})",
      R"({\stylesheet{\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs24\lang1049\langfe1049\cgrid\langnp1049\langfenp1049 \snext0 Normal;})",
      R"({\*\cs10 \additive \ssemihidden Default Paragraph Font;})",
      R"({\*\ts11\tsrowd\trftsWidthB3\trpaddl108\trpaddr108\trpaddfl3\trpaddft3\trpaddfb3\trpaddfr3\trcbpat1\trcfpat1\tscellwidthfts0\tsvertalt\tsbrdrt\tsbrdrl\tsbrdrb\tsbrdrr\tsbrdrdgl\tsbrdrdgr\tsbrdrh\tsbrdrv\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs20\lang1024\langfe1024\cgrid\langnp1024\langfenp1024 \snext11 \ssemihidden Normal Table;}})",
      R"({\*\rsidtbl \rsid1\rsid15864250})",
      R"({\*\generator qalvex;})",
      R"({\info{\author Tessdune}{\operator Tessdune}{\creatim\yr2007\mo7\dy10\hr19\min34}{\revtim\yr2007\mo7\dy10\hr19\min34}{\version2}{\edmins0}{\nofpages1}{\nofwords1}{\nofchars12}{\*\company Marlonex}{\nofcharsws12}{\vern16437}})",
      R"(\margl1418\margr850\margt1134\margb1134\widowctrl\ftnbj\aenddoc\noxlattoyen\expshrtn\noultrlspc\dntblnsbdb\nospaceforul\hyphcaps0\horzdoc\dghspace120\dgvspace120\dghorigin1701\dgvorigin1984\dghshow0\dgvshow3\jcompress\viewkind1\viewscale100\nolnhtadjtbl\rsidroot15864250 \fet0\sectd\linex0\sectdefaultcl\sftnbj )",
      R"({\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang {\pntxta .}}{\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang {\pntxta .}})",
      R"({\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang {\pntxta )}}{\*\pnseclvl5\pndec\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})",
      R"({\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl8\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}}{\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})",
      R"(\pard)",
  };
  for (const char* fragment : kHeader) stream.WriteBytes(fragment);
  // Line spacing is 360 twips, one and a half times the 240 of a single line. Only the exact text
  // "1.5" selects it; for other values nothing is added. It has to come after the closing \pard of
  // the header, which resets paragraph settings.
  if (lineSpacing == QLatin1String("1.5")) stream.WriteBytes(R"(\sl360\slmult1)");
  stream.WriteBytes(R"(\plain \ql \li0\ri0\nowidctlpar\faauto\rin0\lin0\itap0)");
  stream.WriteBytes(R"(\fs24\lang1049\langfe1049\cgrid\langnp1049\langfenp1049 )");
}

// With "qc\b", "fs24" and "f1" the result is {\pard\qc\b\fs24\f1 text}. The space ends the last
// control word and is not printed, and the braces keep the formatting from leaking into what
// follows. The text goes in as RTF: it brings its own \par, and user-typed names need RtfEscape
// first.
QString RtfParagraph(const QString& text, const QString& alignment, const QString& font,
                     const QString& size) {
  return QStringLiteral("{\\pard\\") + alignment + '\\' + size + '\\' + font + ' ' + text + '}';
}

void WriteRtfParagraph(const QString& text, const QString& alignment, const QString& font,
                       const QString& size, RtfStream& stream) {
  stream.Write(RtfParagraph(text, alignment, font, size));
}

// Word processors build a table only from paragraphs marked \intbl followed by a row
// definition that starts with \trowd; without them the cells run together as plain text.
void WriteRtfTableCells(const QString& text, const QString& alignment, const QString& font,
                        const QString& size, RtfStream& stream) {
  // The text needs one \cell for each boundary of the row definition written next, or the cells
  // and their borders no longer match.
  stream.Write(QStringLiteral("{\\pard\\intbl\\") + alignment + '\\' + size + '\\' + font + ' ' + text + '}');
}

void WriteRtfEmptyLines(int count, RtfStream& stream) {
  // The \par sits inside its own group, so the language settings end with it. A zero or negative
  // count writes nothing.
  for (int i = 0; i < count; ++i) stream.WriteBytes(R"({\lang1\langfe1\langnp1\insrsid1 \par})");
}

void WriteRtfEnd(RtfStream& stream) { stream.WriteBytes("}"); }

// Converts to Windows-1251 without escaping, so braces and backslashes in the text act as RTF.
void WriteRtfText(RtfStream& stream, const QString& text) { stream.Write(text); }

namespace {

// The row definition with a cell ending at each boundary (twips), then "\row".
QByteArray tableRowBytes(const std::vector<long long>& boundaries, int borderWidth,
                         const QString& rowPrefix) {
  const QByteArray bw = QByteArray::number(borderWidth);
  // The prefix follows \trowd because \trowd resets the row settings and would discard anything
  // set before it. It needs its own leading backslash, otherwise it would fuse with \trowd into
  // one unknown word.
  QByteArray row = "{\\trowd" + rowPrefix.toLatin1() + "\\trbrdrt\\brdrs\\brdrw" + bw +
                   "\\trautofit1\\trpaddl28\\trpaddr108\\trpaddfl3\\trpaddfr3";
  // In RTF \cellx closes the definition of a cell, so the borders of a cell must stand before it.
  // Boundaries are right edges measured along the row, not widths, and have to ascend.
  for (long long boundary : boundaries) {
    row += "\\clvertalt\\clbrdrt\\brdrs\\brdrw" + bw + "\\clbrdrl\\brdrs\\brdrw" + bw +
           "\\clbrdrb\\brdrs\\brdrw" + bw + "\\clbrdrr\\brdrs\\brdrw" + bw + "\\cellx" +
           QByteArray::number(boundary);
  }
  row += "\\row}";
  return row;
}

}  // namespace

void WriteRtfTableRow(int cellCount, int borderWidth, RtfStream& stream, const QString& rowPrefix,
                      int tableWidth) {
  // Halves round to the even number: 9353 over 2 cells is 4676.5 and gives 4676. Each boundary is
  // a multiple of this rounded width, so the last one, here 9352, may differ slightly from
  // tableWidth.
  const long long w = std::llround(std::nearbyint(double(tableWidth) / cellCount));
  std::vector<long long> boundaries;
  // The clamp keeps a negative count from turning into a huge unsigned size.
  boundaries.reserve(std::size_t(std::max(cellCount, 0)));
  for (int i = 1; i <= cellCount; ++i) boundaries.push_back(i * w);
  stream.WriteBytes(tableRowBytes(boundaries, borderWidth, rowPrefix));
}

void WriteRtfTableRow(const std::vector<int>& cellWidths, int borderWidth, RtfStream& stream) {
  std::vector<long long> boundaries;
  boundaries.reserve(cellWidths.size());
  long long end = 0;
  // Turns widths into right edges by a running sum: 1000, 2000, 1500 become 1000, 3000, 4500.
  for (int width : cellWidths) boundaries.push_back(end += width);
  stream.WriteBytes(tableRowBytes(boundaries, borderWidth, QString()));
}

QSize FitPictureSize(int width, int height) {
  // The tighter side decides: 600 x 400 gives min(15, 32.5) = 15 and so 9000 x 6000. Small
  // pictures are enlarged as well. Both dimensions have to be positive, as each is a divisor.
  const double s = std::min(9000.0 / width, 13000.0 / height);
  return QSize(int(std::nearbyint(width * s)), int(std::nearbyint(height * s)));
}

QByteArray EncodePng(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // QImage::save reports failure only through its return value; the exception stops a report from
  // being written with an empty picture.
  if (image.isNull() || !image.save(&buffer, "PNG"))
    throw std::runtime_error("Could not encode a report picture as PNG");
  return png;
}

QByteArray PngToRtf(const QImage& image) {
  const QSize goal = FitPictureSize(image.width(), image.height());
  // The source size is in pixels, the goal size in twips. The space before the data is essential:
  // PNG data starts with the hex digits 89, which would otherwise be read as part of the \pichgoal
  // number. Hex takes two characters per byte, doubling the size of the picture in the document.
  return "{\\pict\\pngblip\\picw" + QByteArray::number(image.width()) + "\\pich" +
         QByteArray::number(image.height()) + "\\picwgoal" + QByteArray::number(goal.width()) + "\\pichgoal" +
         QByteArray::number(goal.height()) + " " + EncodePng(image).toHex().toUpper() + "}";
}

void WritePngPicture(const QImage& image, RtfStream& stream) { stream.WriteBytes(PngToRtf(image)); }

// Unlike PngToRtf this states no pixel or goal size, only the same percentage for both axes, so
// proportions are kept and nothing limits the picture to the page.
QByteArray BitmapPictureRtf(const QImage& bitmap, int scale) {
  const QByteArray s = QByteArray::number(scale);
  return "{\\pict\\picscalex" + s + "\\picscaley" + s + "\\pngblip\\ " + EncodePng(bitmap).toHex().toUpper() +
         "}";
}

void WriteBitmapPicture(const QImage& bitmap, int scale, RtfStream& stream) {
  stream.WriteBytes(BitmapPictureRtf(bitmap, scale));
}

QString StreamToBase64(QIODevice& stream) {
  const QByteArray base64 = stream.readAll().toBase64();
  QString text;
  // Two characters of line break per 76 of data is one per 38, so the text is built without
  // reallocation.
  text.reserve(base64.size() + base64.size() / 38);
  for (qsizetype pos = 0; pos < base64.size(); pos += 76) {
    // The break goes before each line but the first, so none trails: 200 characters become lines
    // of 76, 76 and 48. An empty device gives an empty string.
    if (pos > 0) text += QStringLiteral("\r\n");
    text += QString::fromLatin1(base64.mid(pos, 76));
  }
  return text;
}

}  // namespace qx
