// qx_make_help SOURCE.md PICTURES OUTPUT.pdf: lays the Markdown guide out on A4 pages and writes
// a PDF. The guide names its pictures relative to the folder PICTURES.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

#include "common/AtomicFile.h"
#include "common/RuntimeFolder.h"

namespace {

// Puts every picture the document names into it from `folder`, shrunk to `maxWidth` (in the
// document's units) when wider. Says which picture is missing, if one is.
QString AddPictures(QTextDocument& document, const QString& folder, qreal maxWidth) {
  QList<std::pair<QTextCursor, QTextImageFormat>> shrunk;  // changed after the walk
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QImage picture(QDir(folder).filePath(format.name()));
      if (picture.isNull()) return format.name();
      document.addResource(QTextDocument::ImageResource, QUrl(format.name()), picture);
      if (picture.width() <= maxWidth) continue;
      format.setWidth(maxWidth);
      format.setHeight(maxWidth * picture.height() / picture.width());
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      shrunk.append({cursor, format});
    }
  }
  for (auto& [cursor, format] : shrunk) cursor.setCharFormat(format);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const qx::TRuntimeFolder runtimeFolder;  // before Qt starts
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: qx_make_help SOURCE.md PICTURES OUTPUT.pdf\n");
    return 2;
  }
  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  QTextDocument document;
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10.5);
  document.setDefaultFont(font);
  document.setMarkdown(QString::fromUtf8(source.readAll()));

  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(QStringLiteral("Qalvex: руководство пользователя"));
  writer.setCreator(QStringLiteral("Qalvex"));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(20, 18, 18, 18), QPageLayout::Millimeter);
  writer.setResolution(300);
  // The width of the text in the document's units (1/96 inch): the page's without its margins
  // and the 2 cm on either side that QTextDocument::print adds.
  const qreal textWidth = (writer.width() * 96.0 / writer.resolution()) - 2 * (2 / 2.54 * 96);
  if (const QString missing = AddPictures(document, QString::fromLocal8Bit(argv[2]), textWidth);
      !missing.isEmpty()) {
    std::fprintf(stderr, "cannot read the picture %s in %s\n", qPrintable(missing), argv[2]);
    return 1;
  }
  document.print(&writer);
  if (const qx::TFileWriteResult written = qx::WriteFileAtomically(QString::fromLocal8Bit(argv[3]), pdf);
      !written) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[3], qPrintable(written.reason));
    return 1;
  }
  return 0;
}
