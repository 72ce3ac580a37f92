#pragma once

#include <QString>
#include <QStringList>

namespace qx {

// Splits a reply of the update service into items: commas separate items, and so do blanks
// and control characters; an item in double quotes may hold either ("" inside quotes is one
// quote). Two commas in a row give an empty item, and so does a comma at the very end.
QStringList SplitCommaText(const QString& text);

// The newer version a plain update reply offers, empty when it offers none: the first item,
// trimmed, must be exactly "true" and a second item must follow; that item is the version.
QString ParseUpdateReply(const QString& body);

}  // namespace qx
