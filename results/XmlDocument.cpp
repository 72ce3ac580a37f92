#include "results/XmlDocument.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/AtomicFile.h"
#include "results/ReportSources.h"

namespace qx {

namespace {

QString escaped(const QString& text, bool attribute) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == '&')
      out += QStringLiteral("&amp;");
    else if (c == '<')
      out += QStringLiteral("&lt;");
    else if (c == '>')
      out += QStringLiteral("&gt;");
    else if (attribute && c == '"')
      out += QStringLiteral("&quot;");
    else if (attribute && (c == '\r' || c == '\n' || c == '\t'))
      out += QStringLiteral("&#%1;").arg(c.unicode());
    else
      out += c;
  }
  return out;
}

const QString kNewLine = QStringLiteral("\r\n");

}  // namespace

TXmlElement& TXmlElement::AddChild(const QString& name) {
  FChildren.push_back(std::make_unique<TXmlElement>(name));
  return *FChildren.back();
}

TXmlElement& TXmlElement::FindOrCreate(const QString& name) {
  for (const auto& child : FChildren)
    if (child->Name() == name) return *child;
  return AddChild(name);
}

const TXmlElement* TXmlElement::Find(const QString& name) const {
  for (const auto& child : FChildren)
    if (child->Name() == name) return child.get();
  return nullptr;
}

TXmlElement& TXmlElement::SetAttribute(const QString& name, const QString& value) {
  for (auto& attribute : FAttributes) {
    if (attribute.first == name) {
      attribute.second = value;
      return *this;
    }
  }
  FAttributes.emplace_back(name, value);
  return *this;
}

QString TXmlElement::Attribute(const QString& name) const {
  for (const auto& attribute : FAttributes)
    if (attribute.first == name) return attribute.second;
  return QString();
}

void TXmlElement::Write(QString& out, int depth) const {
  const QString indent(depth, '\t');
  out += indent + '<' + FName;
  for (const auto& [name, value] : FAttributes) out += ' ' + name + "=\"" + escaped(value, true) + '"';
  if (FChildren.empty() && Text.isEmpty()) {
    out += "/>" + kNewLine;
    return;
  }
  out += '>' + escaped(Text, false);
  if (!FChildren.empty()) {
    out += kNewLine;
    for (const auto& child : FChildren) child->Write(out, depth + 1);
    out += indent;
  }
  out += "</" + FName + '>' + kNewLine;
}

QByteArray TXmlDocument::ToUtf8() const {
  QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kNewLine;
  FRoot.Write(out, 0);
  return out.toUtf8();
}

void TXmlDocument::SaveToFile(const QString& fileName) const {
  const QByteArray bytes = ToUtf8();
  if (const TFileWriteResult written = WriteFileAtomically(fileName, bytes); !written)
    throw EReportError(QStringLiteral("Не удалось сохранить отчет в файл \"%1\": %2")
                           .arg(QDir::toNativeSeparators(fileName), written.reason));
}

QString XmlFloat(double value) {
  if (value == 0 || !std::isfinite(value)) return value == 0 ? QStringLiteral("0") : QString::number(value);
  const QString sign = value < 0 ? QStringLiteral("-") : QString();
  const double a = std::fabs(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.5e", a);  // rounds to 6 significant digits, halves to even
  const QString sci = QString::fromLatin1(buf);
  const qsizetype ePos = sci.indexOf('e');
  const int exponent = sci.mid(ePos + 1).toInt();
  QString mantissa = sci.left(ePos);
  if (exponent >= 8) return sign + mantissa + 'E' + QString::number(exponent);
  if (exponent < -2) {
    while (mantissa.endsWith('0')) mantissa.chop(1);
    if (mantissa.endsWith('.')) mantissa.chop(1);
    return sign + mantissa + 'E' + QString::number(exponent);
  }
  // Print the value already rounded to 6 digits: whole numbers of 7 and 8 digits get zeros.
  std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 5 - exponent), std::strtod(buf, nullptr));
  QString text = QString::fromLatin1(buf);
  if (text.contains('.')) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
  }
  if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
  return sign + text;
}

}  // namespace qx
