#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <cmath>
#include <limits>
#include <vector>

// Readers shared by the records: a key is taken only when its JSON type matches.
namespace mauth::json {

inline void readText(const QJsonObject& o, const char* key, QString& out) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isString()) out = v.toString();
}

inline void readBool(const QJsonObject& o, const char* key, bool& out) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isBool()) out = v.toBool();
}

// Whole seconds as 64-bit values: token times outlive 2038. A fractional number, or one
// beyond what a double holds exactly, counts as 0.
inline void readInt64(const QJsonObject& o, const char* key, qint64& out) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isDouble()) return;
  const double d = v.toDouble();
  constexpr double limit = 9007199254740992.0;  // 2^53
  if (std::trunc(d) != d || d > limit || d < -limit) {
    out = 0;
  } else {
    out = qint64(d);
  }
}

inline void readInt32(const QJsonObject& o, const char* key, int& out) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isDouble()) return;
  const double d = v.toDouble();
  if (std::trunc(d) != d || d > std::numeric_limits<int>::max() || d < std::numeric_limits<int>::min()) {
    out = 0;
  } else {
    out = int(d);
  }
}

inline void readList(const QJsonObject& o, const char* key, std::vector<QString>& out) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isArray()) return;
  out.clear();
  for (const QJsonValue& e : v.toArray()) out.push_back(e.toString());
}

inline void writeText(QJsonObject& o, const char* key, const QString& value) {
  if (!value.isEmpty()) o.insert(QLatin1String(key), value);
}

inline void writeList(QJsonObject& o, const char* key, const std::vector<QString>& list) {
  if (list.empty()) return;
  QJsonArray a;
  for (const QString& s : list) a.append(s);
  o.insert(QLatin1String(key), a);
}

}  // namespace mauth::json
