#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

#include "common/error.h"

// The process-wide place where components report failures the application should hear of,
// and leave named diagnostic records in the log.
class Errorhub : public QObject {
  Q_OBJECT

 public:
  // A reporter's description of a failure, handed to add_signal as JSON.
  struct SimpleError {
    QString message;
    QString additional;  // may be empty
    QByteArray toData() const;
  };

  // Created by the first caller (the GUI thread), whose thread the hub then lives in.
  static std::shared_ptr<Errorhub> get();
  ~Errorhub() override;

  // Emits new_error for the first report of a type (since it was last cleared) and
  // repeat_error after that. Returns whether the type is a blocking one.
  // The signals are emitted under the hub's lock: a directly connected receiver must not
  // call back into the hub.
  bool report(Error error, QString context);
  // Forgets the count of one type; NoError forgets all of them.
  void clear(Error::ErrorType type);
  void add_blocking_error(Error::ErrorType type);
  // Writes "name [data]" as a warning on logger ERRHUB; nothing is kept.
  void add_signal(QString name, QByteArray data);

 signals:
  void new_error(Error err, QString context);
  void repeat_error(Error err, QString context);

 private:
  Errorhub();

  QHash<Error::ErrorType, int> m_counts;
  QSet<Error::ErrorType> m_blocking;

  static QMutex mMutex;
  static std::shared_ptr<Errorhub> mInstance;
};
