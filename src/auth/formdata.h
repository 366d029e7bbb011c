#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace mauth {

// The body of a form request ("application/x-www-form-urlencoded").
class formdata {
 public:
  void add(const QString& name, const QString& value) { texts.insert(name, value); }
  void add(const QString& name, int value) { numbers.insert(name, value); }
  QByteArray data() const;

  QHash<QString, QString> texts;
  QHash<QString, int> numbers;
};

}  // namespace mauth
