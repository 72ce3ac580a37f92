/*
 * Turns XML bytes into a tree of TXmlElement with a pull parser, so that tests can check its
 * names, attributes and text, and lists the names of an element's children.
 */
#pragma once

#include <QXmlStreamReader>
#include <memory>

#include "results/XmlDocument.h"

// Reads an XML file back with Qt's parser into an element tree; fails the test on bad XML.
namespace qx::test {

inline std::unique_ptr<TXmlElement> ParseXml(const QByteArray& bytes, QString* error = nullptr) {
  QXmlStreamReader reader(bytes);
  std::unique_ptr<TXmlElement> root;
  // Path from the root to the element being read; the pointers own nothing, as the tree hangs on
  // root.
  std::vector<TXmlElement*> open;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      TXmlElement* element = nullptr;
      if (open.empty()) {
        root = std::make_unique<TXmlElement>(reader.name().toString());
        element = root.get();
      } else {
        element = &open.back()->AddChild(reader.name().toString());
      }
      for (const QXmlStreamAttribute& a : reader.attributes())
        element->SetAttribute(a.name().toString(), a.value().toString());
      open.push_back(element);
    } else if (reader.isEndElement()) {
      open.pop_back();
    } else if (reader.isCharacters() && !reader.isWhitespace() && !open.empty()) {
      // Text can arrive in several pieces, for instance around a child element, so it is appended.
      open.back()->Text += reader.text().toString();
    }
  }
  if (reader.hasError()) {
    if (error) *error = reader.errorString();
    // The part of the tree read before the error is dropped with root.
    return nullptr;
  }
  return root;
}

inline QStringList ChildNames(const TXmlElement& element) {
  QStringList names;
  for (const auto& child : element.Children()) names << child->Name();
  return names;
}

}  // namespace qx::test
