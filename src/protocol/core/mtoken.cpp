#include "protocol/core/mtoken.h"

#include <QXmlStreamReader>

#include "common/util.h"

MToken::MToken(QXmlStreamReader* reader) {
  while (!reader->atEnd() && !reader->hasError()) {
    if (reader->readNext() != QXmlStreamReader::StartElement) continue;
    const QStringRef name = reader->name();
    // Every element is looked at, also one that follows <token> directly: a compact answer
    // must not lose its token or user name.
    if (name == QLatin1String("authToken")) {
      if (reader->readNext() == QXmlStreamReader::Characters) m_token = reader->text().toString();
    } else if (name == QLatin1String("username")) {
      if (reader->readNext() == QXmlStreamReader::Characters) m_username = reader->text().toString();
    }
  }
  m_valid = !reader->hasError();
}

bool MToken::expired(const MToken& token, qint64 since) {
  if (!token.isValid()) return true;
  return Util::getmolvotimeofdayms() - since > 300000;
}

QString MToken::remaining(const QTime& started) {
  return QStringLiteral("%1 ms remaining").arg(300000 - started.msecsTo(QTime::currentTime()));
}
