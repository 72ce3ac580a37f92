// qx_make_help SOURCE.md OUTPUT.pdf: lays the Markdown guide out on A4 pages and writes a PDF.

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

#include "common/AtomicFile.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: qx_make_help SOURCE.md OUTPUT.pdf\n");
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
  document.print(&writer);
  if (const qx::TFileWriteResult written = qx::WriteFileAtomically(QString::fromLocal8Bit(argv[2]), pdf);
      !written) {
    std::fprintf(stderr, "cannot write %s: %s\n", argv[2], qPrintable(written.reason));
    return 1;
  }
  return 0;
}
