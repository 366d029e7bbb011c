/*
 * Carries a task from its request to its single announcement. A derived start() passes its reply
 * to log_rep_start() and later to log_rep_end(); between the two, abort() and the timer can reach
 * the running reply through m_reply. The outcome is stored by setResult(), setData() or
 * setError(), and postCompleted() announces it. For a chain, completedInternal() receives each
 * member's completed(), starts its next() and announces the outer task once the chain ends or
 * breaks. The tasks share one static configuration, which Initialize() must set before sanity()
 * can hold.
 */
#include "protocol/tasks/mftptask.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "common/mnetworkreply.h"
#include "protocol/core/tokenhandle.h"
#include "protocol/tasks/opinerror.h"
#include "settings/molvoconfig.h"

namespace MFTP {

namespace {

MLogger::Logger& log() {
  static MLogger::Logger logger = MLogger::logger(QStringLiteral("MFTPT"));
  return logger;
}

std::shared_ptr<Mftp::TokenHandle> makeStore() { return Mftp::TokenHandle::create(); }

QString textOf(const MftpTask* task) { return task->errorString(); }

}  // namespace

Config MftpTask::mConfig;

MftpTask::MftpTask(MNetworkAccessManager* manager, QObject* parent)
    : QObject(parent), m_store(makeStore()), m_manager(manager) {}

MftpTask::MftpTask(QString name, MNetworkAccessManager* manager, QObject* parent)
    : QObject(parent), m_store(makeStore()), m_manager(manager), m_name(std::move(name)) {}

// The timer is created without a parent, so nothing else would delete it.
MftpTask::~MftpTask() {
  delete m_timer;
  m_store.reset();
}

bool MftpTask::Initialize(Config config) {
  mConfig = config;
  return mConfig.isValid();
}

bool MftpTask::sanity() const { return m_manager != nullptr && mConfig.isValid(); }

// Accepts a chained task without looking at its success(); an override that returns false stops
// the chain at that task.
bool MftpTask::handleInternal(MftpTask*) { return true; }

QString MftpTask::errorString() const {
  return m_finished ? m_errorString : QStringLiteral("Not completed yet");
}

void MftpTask::setResult(QVariant result) {
  m_result = std::move(result);
  m_finished = true;
  m_success = true;
}

void MftpTask::setData(QVariant data) {
  m_data = std::move(data);
  m_finished = true;
  m_success = true;
}

bool MftpTask::setError(QString message) {
  m_finished = true;
  m_success = false;
  m_errorString = std::move(message);
  return false;
}

bool MftpTask::setError(QString format, QString argument) { return setError(format.arg(argument)); }

bool MftpTask::setError(QNetworkReply* reply) {
  // This comes first so that a reply over its limit is reported by its own text and its body is
  // not read here.
  if (replyOverLimit(reply)) return setError(replyOverLimitText(reply));
  const QByteArray body = reply->readAll();
  QXmlStreamReader reader(body);
  const OPINError element(reader);
  if (element.valid) return setError(element.toString());
  // The body may be binary; it is shown up to its first NUL byte.
  const int nul = body.indexOf('\0');
  const QString text = QString::fromUtf8(nul < 0 ? body : body.left(nul));
  // The status is the one log_rep_end() stored, so that call must come first; otherwise the text
  // shows 0 or an older status.
  return setError(QStringLiteral("HTTP Error %1 - (%2) %3").arg(toString()).arg(m_errorCode).arg(text));
}

// Creates the timer on first use. A further call restarts it with the full new interval, so the
// time already waited does not count.
void MftpTask::setTimeout(int milliseconds) {
  if (!m_timer) {
    m_timer = new QTimer;
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &MftpTask::timeout_slot);
  }
  if (m_timer->isActive()) m_timer->stop();
  m_timer->setInterval(milliseconds);
  m_timer->start();
}

void MftpTask::timeout_slot() {
  log().debug(
      QStringLiteral("Timeout of %1, reply %2")
          .arg(toString(), m_reply ? m_reply->url().toString(QUrl::RemoveQuery) : QStringLiteral("none")));
  // Aborting makes the reply emit finished(), so a timeout ends along the same path as any other
  // finished reply.
  if (m_reply && m_reply->isRunning()) m_reply->abort();
}

void MftpTask::log_rep_start(QNetworkReply* reply) {
  const QString op = reply->operation() == QNetworkAccessManager::GetOperation ? QStringLiteral("GET")
                                                                               : QStringLiteral("POST");
  // Queries may carry keys or tokens, so they stay out of the log.
  log().trace(QStringLiteral("%2 %1").arg(reply->url().toString(QUrl::RemoveQuery), op));
  limitReply(reply, ReplyLimit::Answer);
  m_reply = reply;
}

void MftpTask::log_rep_end(QNetworkReply* reply) {
  // Without an HTTP answer the attribute is an invalid QVariant and the status becomes 0.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  log().trace(QStringLiteral("GOT (%2) %1").arg(reply->url().toString(QUrl::RemoveQuery)).arg(status));
  if (m_timer && m_timer->isActive()) m_timer->stop();
  // Cleared so that a later abort() or timeout does not touch a reply that has ended.
  m_reply = nullptr;
  m_errorCode = status;
}

bool MftpTask::prepareRequest(QNetworkRequest* request) {
  request->setRawHeader("x-client-taskversion", "1");
  request->setRawHeader("x-client-device", QUrl::toPercentEncoding(Molvo::Config::Get().Devicename()));
  request->setRawHeader("Accept", "application/xml");
  request->setRawHeader("x-client-cid", Molvo::Config::Get().ClientIDB());
  return Molvo::Config::Get().setHeaders(request);
}

bool MftpTask::prepareBasicAuthRequest(QNetworkRequest* request) {
  request->setRawHeader("Accept", "application/xml");
  return Molvo::Config::Get().setHeaders(request);
}

// For example, "/a b+c%" becomes "/a%20b%2Bc%25".
QByteArray MftpTask::EncodeUrlBytes(QString text) { return QUrl::toPercentEncoding(text, "/:", "%+?"); }

QUrl MftpTask::CreateUrl(QString text) {
  return QUrl::fromEncoded(EncodeUrlBytes(std::move(text)), QUrl::TolerantMode);
}

void MftpTask::abort() {
  log().trace(QStringLiteral("Aborting %1").arg(toString()));
  m_aborted = true;
  if (m_reply) {
    // With no reply of its own, the task passes the abort on to the chained task recorded last.
    m_reply->abort();
  } else if (m_current) {
    m_current->abort();
  }
  log().trace(QStringLiteral("Aborted %1").arg(toString()));
}

// Queued, so a task that finishes inside start() returns to its caller before listeners hear of
// it.
void MftpTask::postCompleted() { QMetaObject::invokeMethod(this, "completed", Qt::QueuedConnection); }

void MftpTask::completedInternal() {
  auto* sender = qobject_cast<MftpTask*>(QObject::sender());
  // The sender is null when this is called directly instead of through a signal.
  if (!sender) return;
  if (handleInternal(sender)) {
    MftpTask* following = sender->next();
    if (following) {
      // The finished task is disconnected first, so a repeated signal from it cannot start its
      // successor again.
      disconnect(sender, &MftpTask::completed, this, &MftpTask::completedInternal);
      connect(following, &MftpTask::completed, this, &MftpTask::completedInternal);
      if (following->start()) {
        m_current = following;
        return;
      }
      log().error(QStringLiteral("Failed to start internal task : %1 : %2")
                      .arg(following->toString(), textOf(sender)));
      // A task whose start() returned false sends no completed(), so its error is taken over here
      // and the chain is announced below.
      setError(textOf(following));
    } else {
      m_current = sender;
    }
  } else {
    const QString text = textOf(sender);
    if (text.contains(QLatin1String("invalid_grant"))) {
      m_errorCode = 401;
      m_errorString = text;
    }
    log().error(QStringLiteral("Internal event failed : %1 : %2").arg(sender->toString(), text));
  }
  if (m_announced) {
    log().warn(QStringLiteral("Double complete from %1 >> %2").arg(sender->toString(), toString()));
    return;
  }
  // Never reset, so one task object announces at most one chain.
  m_announced = true;
  postCompleted();
}

}  // namespace MFTP
