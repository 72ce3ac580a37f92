// The pictures of the user guide, which the build takes from the program's own windows: every
// picture the guide names is there, shows a window rather than an empty area, and is in
// help.pdf, in the guide's order and at its full size.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

namespace {

QByteArray ReadAll(const char* path) {
  QFile file(QString::fromUtf8(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll();
}

// The pictures of a PDF that Qt wrote: image objects with their JPEG data as the stream.
QList<QImage> PdfPictures(const QByteArray& pdf) {
  QList<QImage> pictures;
  for (qsizetype at = pdf.indexOf("/Subtype /Image"); at >= 0; at = pdf.indexOf("/Subtype /Image", at + 1)) {
    const qsizetype start = pdf.indexOf("stream\n", at) + 7;
    pictures << QImage::fromData(pdf.mid(start, pdf.indexOf("endstream", start) - start));
  }
  return pictures;
}

// The mean difference of the colour channels of two pictures of one size, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * a.width() * a.height());
}

// How many colours the picture has, and the share of its most frequent one.
std::pair<int, double> Colours(const QImage& picture) {
  QHash<QRgb, int> counts;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
  int most = 0;
  for (int n : counts) most = std::max(most, n);
  return {int(counts.size()), double(most) / (picture.width() * picture.height())};
}

TEST(HelpGuide, EveryPictureTheGuideNamesShowsAWindowAndIsInThePdfAtFullSize) {
  const QString guide = QString::fromUtf8(ReadAll(QX_HELP_MD));
  const QList<QImage> inPdf = PdfPictures(ReadAll(QX_HELP_PDF));
  QStringList names;
  for (const auto& match : QRegularExpression(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+)\))")).globalMatch(guide))
    names << match.captured(1);
  EXPECT_EQ(names,
            (QStringList{"main-window.png", "snap-rooms.png", "room-params.png", "model-params.png",
                         "results.png", "blocking-times.png", "blocking-map.png", "room-evacuation.png",
                         "evacuation-panel.png", "evacuation-margin.png", "sweep.png", "sweep-matrix.png"}));
  ASSERT_EQ(inPdf.size(), names.size());
  for (int i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].toStdString());
    const QImage picture(QDir(QStringLiteral(QX_GUIDE_PICTURES)).filePath(names[i]));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 400);
    EXPECT_GE(picture.height(), 250);
    // A window has text, frames and fields; an empty grab is one colour all over.
    const auto [colours, mostShare] = Colours(picture);
    EXPECT_GE(colours, 32);
    EXPECT_LT(mostShare, 0.9);
    // The same picture at its full size, give or take the JPEG compression.
    ASSERT_EQ(inPdf[i].size(), picture.size());
    EXPECT_LT(MeanDifference(inPdf[i], picture), 4);
  }
}

}  // namespace
