#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

// A small XML element tree written in the layout of the common-report files: UTF-8 with a
// declaration, one element per line, one tab per level, CR LF line ends, every value written.
namespace qx {

class TXmlElement {
 public:
  explicit TXmlElement(QString name) : FName(std::move(name)) {}

  const QString& Name() const { return FName; }
  QString Text;

  // Appends a new child element.
  TXmlElement& AddChild(const QString& name);
  // The first child of that name, or a new one appended.
  TXmlElement& FindOrCreate(const QString& name);
  const TXmlElement* Find(const QString& name) const;
  const std::vector<std::unique_ptr<TXmlElement>>& Children() const { return FChildren; }

  // Sets an attribute; a new one goes after the existing ones.
  TXmlElement& SetAttribute(const QString& name, const QString& value);
  QString Attribute(const QString& name) const;
  const std::vector<std::pair<QString, QString>>& Attributes() const { return FAttributes; }

  void Write(QString& out, int depth) const;

 private:
  QString FName;
  std::vector<std::pair<QString, QString>> FAttributes;
  std::vector<std::unique_ptr<TXmlElement>> FChildren;
};

class TXmlDocument {
 public:
  TXmlDocument() : FRoot(QStringLiteral("Root")) {}
  TXmlElement& Root() { return FRoot; }
  const TXmlElement& Root() const { return FRoot; }

  QByteArray ToUtf8() const;
  // Replaces the file; throws EReportError naming the file when it cannot be written.
  void SaveToFile(const QString& fileName) const;

 private:
  TXmlElement FRoot;
};

// Real numbers of the XML files: at most 6 significant digits, "." as separator, no leading
// zero (".5"), exponent form below 0.01 ("9.9E-3") and from 10^8 on ("1.50000E8").
QString XmlFloat(double value);
inline QString XmlBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace qx
