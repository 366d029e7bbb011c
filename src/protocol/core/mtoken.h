#pragma once

#include <QMetaType>
#include <QString>
#include <QTime>

class QXmlStreamReader;

// A web login token of the service, exchanged for the access token; opens the service's web
// pages and web actions. Never written to a log.
class MToken {
 public:
  MToken() = default;
  // Reads <token><authToken>..</authToken><username>..</username></token> (the elements at any
  // depth, a later one overwriting an earlier one); valid when the reader met no XML error.
  explicit MToken(QXmlStreamReader* reader);

  bool isValid() const { return m_valid; }
  QString toString() const { return m_token; }
  QString username() const { return m_username; }
  int ttl() const { return 1799; }

  // Invalid, or obtained (client clock ms `since`) more than five minutes ago.
  static bool expired(const MToken& token, qint64 since);
  static QString remaining(const QTime& started);

  bool operator==(const MToken& other) const { return m_token == other.m_token; }

 private:
  bool m_valid = false;
  QString m_username;
  QString m_token;
};

Q_DECLARE_METATYPE(MToken)
