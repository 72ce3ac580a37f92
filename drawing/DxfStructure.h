#pragma once

#include <QByteArray>
#include <optional>

namespace qx {

// Whether a text DXF file is made of pairs of lines, each a group code (a whole number) and its
// value, ending with the pair 0, EOF (and DOS's Ctrl+Z marks), with no NUL byte and no carriage
// return but before a line feed. The outside reader is handed only such files: on some malformed
// ones (a NUL in a header value, a file of carriage returns) it never returns.
bool IsWellFormedDxfText(const QByteArray& bytes);

// A binary DXF ("AutoCAD Binary DXF"): refused, since the outside reader never returned on
// damaged ones a few bytes long; AutoCAD and every other program save DXF as text too.
bool IsBinaryDxf(const QByteArray& bytes);

}  // namespace qx
