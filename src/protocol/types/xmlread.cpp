/*
 * Turns small pieces of the service's XML into plain values for the record readers. The functions
 * share no state; elementText moves the reader it is given, while the others only look at their
 * input. serviceTime checks the length and the separators first and then takes its numbers from
 * digits, which depends on that check.
 */
#include "protocol/types/xmlread.h"

#include <QDebug>

namespace Mftp {
namespace XmlRead {

// Makes no bounds check of its own, so from + count must not pass the end of the text. For "0730",
// from 2 and count 2 give 30; a sign or a space gives -1.
int digits(const QString& text, int from, int count) {
  int value = 0;
  for (int i = from; i < from + count; ++i) {
    const QChar c = text.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

QDateTime serviceTime(const QString& text) {
  // yyyy-MM-dd-'T'HH:mm:ss'Z' is exactly 21 characters. Read by hand: the date parser of the
  // library consults the local time zone (a file-system look-up) for every field, and every
  // answer of the service carries several of these.
  if (text.size() != 21 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-') ||
      text.mid(10, 2) != QLatin1String("-T") || text.at(14) != QLatin1Char(':') ||
      text.at(17) != QLatin1Char(':') || text.at(20) != QLatin1Char('Z')) {
    return QDateTime();
  }
  const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
  const int hour = digits(text, 12, 2), minute = digits(text, 15, 2), second = digits(text, 18, 2);
  if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0) return QDateTime();
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  // Digits alone do not make a date: 2016-02-30 gets this far and is refused by QDate, as hour 24
  // is by QTime.
  if (!date.isValid() || !time.isValid()) {
    return QDateTime();
  }
  return QDateTime(date, time, Qt::UTC);
}

bool elementText(QXmlStreamReader& reader, QString* text) {
  reader.readNext();
  if (!reader.isCharacters()) {
    return false;
  }
  QString joined;
  while (reader.isCharacters()) {
    // text() is a view into the reader's buffer, so it is appended before readNext() invalidates
    // it.
    joined += reader.text();
    reader.readNext();
  }
  *text = joined;
  return true;
}

bool deletedAttribute(const QXmlStreamAttributes& attributes, bool emptyIsDeleted) {
  if (!attributes.hasAttribute(QLatin1String("deleted"))) {
    return false;
  }
  const QString value = attributes.value(QLatin1String("deleted")).toString().trimmed();
  if (value.isEmpty()) {
    return emptyIsDeleted;
  }
  // " False " means not deleted, while "0" or "no" means deleted.
  return value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

bool serviceBool(const QString& text) { return text == QLatin1String("true"); }

void reportError(const char* signature, const QXmlStreamReader& reader) {
  qDebug().noquote()
      << QStringLiteral("%1 Error during parsing \"%2\"").arg(QLatin1String(signature), reader.errorString());
}

}  // namespace XmlRead
}  // namespace Mftp
