// The settings file over any bytes: the INI text itself and the settings store reading every
// value from it. Rewriting the text keeps it as it is, and the store never fails on a file.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fuzz/FuzzSupport.h"
#include "settings/GlobalState.h"
#include "settings/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = qx::fuzz::Bytes(data, size);
  const qx::TIniDocument doc = qx::TIniDocument::FromBytes(bytes);
  const QByteArray text = doc.ToBytes();
  QX_FUZZ_CHECK(qx::TIniDocument::FromBytes(text).ToBytes() == text);

  static QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("qalvex.ini"));
  QFile file(fileName);
  QX_FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
  file.close();
  qx::TGlobalState state(fileName);
  (void)state;
  return 0;
}
