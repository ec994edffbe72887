// Objects written to and read from the settings XML text, for tests of the
// records the settings object stores.
#pragma once

#include "core/IXmlSerializable.h"
#include "core/XmlDocument.h"
#include "core/XmlElement.h"
#include "core/XmlHeader.h"

#include <QByteArray>

namespace testsupport {

// The object's XML as the settings row stores it: UTF-8, without the
// formatting that the export flags leave out.
inline QByteArray compactText(IXmlSerializable& object)
{
    XmlDocument document;
    object.WriteToXml(document);
    document.Root()->SetExportFlags();
    return document.ToUtf8();
}

// The object read back from such a text.
inline void readText(IXmlSerializable& object, const QByteArray& text)
{
    XmlDocument document;
    document.Parse(text);
    object.ReadFromXml(*document.Root());
}

// The declaration every written document starts with.
inline const QByteArray xmlDeclaration = XmlHeader::DefaultDeclaration;

} // namespace testsupport
