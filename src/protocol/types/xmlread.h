#pragma once

#include <QDateTime>
#include <QString>
#include <QXmlStreamReader>

// Small pieces every reader of the service's XML shares. They live here so that all records
// read times, flags and element texts the same way.
namespace Mftp {
namespace XmlRead {

// Time stamps of the file-system interface look like 2016-03-01-T12:30:00Z. The trailing Z
// means UTC, so the value is built in UTC; text of any other shape gives an invalid date-time.
QDateTime serviceTime(const QString& text);

// The decimal number in text[from, from + count), or -1 when a character there is no digit.
// For the fixed-width time stamps of the service, read without the library's date parser.
int digits(const QString& text, int from, int count);

// With the reader on a start tag: reads the text that follows it, joining pieces the reader
// reports separately (CDATA sections, split input). Returns false when the element starts
// with no text (an empty element, or a child element first); *text is then left alone.
// The reader is left on the first token after the text, which the caller still has to look at.
bool elementText(QXmlStreamReader& reader, QString* text);

// The service marks removed items with a "deleted" attribute. Its presence counts, except
// when it says "false". emptyIsDeleted decides what an empty value means.
bool deletedAttribute(const QXmlStreamAttributes& attributes, bool emptyIsDeleted);

// "true" exactly (as the service writes it) gives true; any other text false.
bool serviceBool(const QString& text);

// Debug line written when a record reader stops on a reader error.
void reportError(const char* signature, const QXmlStreamReader& reader);

inline bool isStart(const QXmlStreamReader& reader, QLatin1String name) {
  return reader.isStartElement() && reader.name() == name;
}
inline bool isEnd(const QXmlStreamReader& reader, QLatin1String name) {
  return reader.isEndElement() && reader.name() == name;
}

}  // namespace XmlRead
}  // namespace Mftp
