#include "protocol/types/xmlread.h"

#include <QDebug>

namespace Mftp {
namespace XmlRead {

QDateTime serviceTime(const QString& text) {
  // yyyy-MM-dd-'T'HH:mm:ss'Z' is exactly 21 characters.
  if (text.size() != 21 || text.mid(10, 2) != QLatin1String("-T") || text.at(20) != QLatin1Char('Z')) {
    return QDateTime();
  }
  const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
  const QTime time = QTime::fromString(text.mid(12, 8), QStringLiteral("HH:mm:ss"));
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
  return value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

bool serviceBool(const QString& text) { return text == QLatin1String("true"); }

void reportError(const char* signature, const QXmlStreamReader& reader) {
  qDebug().noquote()
      << QStringLiteral("%1 Error during parsing \"%2\"").arg(QLatin1String(signature), reader.errorString());
}

}  // namespace XmlRead
}  // namespace Mftp
