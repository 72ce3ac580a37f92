#pragma once

#include <QByteArray>
#include <QString>

// The text of an RTF document as Windows-1251 bytes. Characters the code page lacks become
// RTF Unicode escapes with "?" as the fallback ("\u951\'3f"), so no text is lost.
namespace qx {

class RtfStream {
 public:
  void Write(const QString& text);
  // Bytes that are already RTF (title files, picture data) go in unchanged.
  void WriteBytes(const QByteArray& bytes) { FBytes.append(bytes); }

  const QByteArray& Bytes() const { return FBytes; }
  // The document decoded back from Windows-1251 (for the XML reports that carry it as text).
  QString Text() const;
  bool IsEmpty() const { return FBytes.isEmpty(); }

 private:
  QByteArray FBytes;
};

// Escapes "\", "{" and "}" so that a name typed by the user stays plain text in the document.
QString RtfEscape(const QString& text);

}  // namespace qx
