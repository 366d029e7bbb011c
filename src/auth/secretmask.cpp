#include "auth/secretmask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace mauth::mask {

const QString masked = QStringLiteral("*****");

bool isSecret(const QString& name) {
  // By rule rather than by a list of known names: a provider may add a member at any time
  // (session_state did), and a new name must not reach a log line in clear before someone
  // notices. Over-masking a harmless value costs nothing.
  const QString n = name.toLower();
  if (n.endsWith(QLatin1String("token"))) return true;  // access_token, id_token, authToken...
  static const QLatin1String parts[] = {
      QLatin1String("session"),       QLatin1String("secret"), QLatin1String("password"),
      QLatin1String("code"),          QLatin1String("verifier"),
      // Header names and keys of the service that carry credentials under other words.
      QLatin1String("authorization"), QLatin1String("cookie"), QLatin1String("apikey")};
  for (const QLatin1String& p : parts) {
    if (n.contains(p)) return true;
  }
  return false;
}

QString header(const QByteArray& name, const QByteArray& value) {
  return isSecret(QString::fromLatin1(name)) ? masked : QString::fromLatin1(value);
}

namespace {

QJsonValue maskValue(const QJsonValue& v);

QJsonObject maskObject(const QJsonObject& o) {
  QJsonObject out;
  for (auto it = o.begin(); it != o.end(); ++it) {
    out.insert(it.key(), isSecret(it.key()) ? QJsonValue(masked) : maskValue(it.value()));
  }
  return out;
}

QJsonValue maskValue(const QJsonValue& v) {
  if (v.isObject()) return maskObject(v.toObject());
  if (v.isArray()) {
    QJsonArray a;
    for (const QJsonValue& e : v.toArray()) a.append(maskValue(e));
    return a;
  }
  return v;
}

}  // namespace

QString body(const QByteArray& b) {
  if (b.isEmpty()) return QString();
  QJsonParseError err{};
  const QJsonDocument doc = QJsonDocument::fromJson(b, &err);
  if (err.error == QJsonParseError::NoError && (doc.isObject() || doc.isArray())) {
    const QJsonDocument out = doc.isObject() ? QJsonDocument(maskObject(doc.object()))
                                             : QJsonDocument(maskValue(doc.array()).toArray());
    return QString::fromUtf8(out.toJson(QJsonDocument::Compact));
  }
  static const QRegularExpression form(
      QStringLiteral("^[A-Za-z0-9_.~%+-]+=[^&\\s]*(&[A-Za-z0-9_.~%+-]+=[^&\\s]*)*$"));
  const QString text = QString::fromLatin1(b);
  if (form.match(text).hasMatch()) {
    QStringList pairs;
    for (const QString& pair : text.split(QLatin1Char('&'))) {
      const int eq = pair.indexOf(QLatin1Char('='));
      const QString name = QUrl::fromPercentEncoding(pair.left(eq).toLatin1());
      pairs << (isSecret(name) ? pair.left(eq) + QLatin1Char('=') + masked : pair);
    }
    return pairs.join(QLatin1Char('&'));
  }
  return QStringLiteral("[%1 bytes]").arg(b.size());
}

}  // namespace mauth::mask
