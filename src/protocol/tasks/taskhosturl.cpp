#include "protocol/tasks/taskhosturl.h"

#include "protocol/core/mftp.h"

namespace Mftp {

QUrl taskHostUrl(const QString& pathTemplate, const QStringList& values) {
  // Filled in one pass, so that an encoded value such as "%2F" is never taken for a place.
  QString path;
  for (int i = 0; i < pathTemplate.size(); ++i) {
    const QChar c = pathTemplate.at(i);
    const int place = i + 1 < pathTemplate.size() ? pathTemplate.at(i + 1).digitValue() : -1;
    if (c != QLatin1Char('%') || place < 1 || place > values.size()) {
      path.append(c);
      continue;
    }
    const QString& value = values.at(place - 1);
    if (value == QLatin1String(".") || value == QLatin1String("..")) return QUrl();
    // Unreserved characters and "@" stay as they are; "/" and everything else is encoded.
    path.append(QString::fromLatin1(
        QUrl::toPercentEncoding(value.normalized(QString::NormalizationForm_C), QByteArrayLiteral("@"))));
    ++i;
  }
  const QString host = base_urls().value(QStringLiteral("tasks")).value(QStringLiteral("tasks"));
  return QUrl(host + path, QUrl::TolerantMode);
}

}  // namespace Mftp
