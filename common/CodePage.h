#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251, the single-byte Cyrillic code page of room names in project files and of the
// report documents. Every byte value decodes to one character (0x98, unassigned in the code
// page, decodes to U+0098 as the system converters do), so decoding then encoding returns the
// same bytes.

namespace qx {

QString FromCp1251(const QByteArray& bytes);

// Characters without a Windows-1251 byte become '?'.
QByteArray ToCp1251(const QString& text);

// The Windows-1251 byte of one character, or -1 when the code page has none.
int Cp1251Byte(QChar c);

}  // namespace qx
