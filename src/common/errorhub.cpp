/*
 * Counts reported errors by type and signals whether each is the first of its type or a repeat.
 * One static mutex guards both the creation of the shared instance and its counts and blocking
 * set, while add_signal goes straight to the log without it.
 */
#include "common/errorhub.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include "common/mlogger.h"

QMutex Errorhub::mMutex;
std::shared_ptr<Errorhub> Errorhub::mInstance;

Errorhub::Errorhub() : QObject(nullptr) {
  // The signals reach the application object from worker threads through queued calls.
  qRegisterMetaType<Error>("Error");
}

Errorhub::~Errorhub() = default;

std::shared_ptr<Errorhub> Errorhub::get() {
  QMutexLocker lock(&mMutex);
  // The constructor is private, which std::make_shared could not reach.
  if (!mInstance) mInstance.reset(new Errorhub());
  return mInstance;
}

bool Errorhub::report(Error error, QString context) {
  QMutexLocker lock(&mMutex);
  const auto it = m_counts.constFind(error.type());
  const bool isNew = it == m_counts.constEnd();
  m_counts.insert(error.type(), isNew ? 1 : it.value() + 1);
  if (isNew) {
    emit new_error(error, context);
  } else {
    emit repeat_error(error, context);
  }
  // Blocking types are kept apart from the counts, so clear() leaves this answer unchanged.
  return m_blocking.contains(error.type());
}

void Errorhub::clear(Error::ErrorType type) {
  QMutexLocker lock(&mMutex);
  if (type == Error::NoError) {
    m_counts.clear();
  } else {
    // With its entry gone, the type's next report counts as 1 and emits new_error again.
    m_counts.remove(type);
  }
}

void Errorhub::add_blocking_error(Error::ErrorType type) {
  QMutexLocker lock(&mMutex);
  m_blocking.insert(type);
}

void Errorhub::add_signal(QString name, QByteArray data) {
  // The data is taken as text up to its first NUL byte.
  MLogger::logger(QStringLiteral("ERRHUB"))
      .warn(QStringLiteral("%1 [%2]").arg(name, QString::fromUtf8(data.constData())));
}

QByteArray Errorhub::SimpleError::toData() const {
  QJsonObject o;
  o.insert(QStringLiteral("message"), message);
  if (!additional.isEmpty()) o.insert(QStringLiteral("additional"), additional);
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}
