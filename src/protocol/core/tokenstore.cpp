/*
 * Fetches one server token for many receivers at a time. Get files the receiver as waiting and
 * queues push, which moves the waiting ones in flight and, if no round is running, asks the token
 * handle for an access token. With that answer the server is asked, finished parses the reply, and
 * serve gives the result to all in flight. A round has to end in serve, because receivers left in
 * flight would keep push from starting another.
 */
#include "protocol/core/tokenstore.h"

#include <QMutexLocker>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimerEvent>
#include <QXmlStreamReader>
#include <atomic>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/mnetworkreply.h"
#include "common/util.h"
#include "protocol/core/mftp.h"
#include "protocol/core/serverpath.h"
#include "protocol/core/tokenhandle.h"
#include "settings/molvoconfig.h"
#include "settings/servicehosts.h"

namespace {

const MLogger::Logger& log() {
  static const MLogger::Logger* l = new MLogger::Logger(MLogger::logger(QStringLiteral("TStore")));
  return *l;
}

std::atomic<int> s_tickMs{1000};
std::atomic<int> s_deadlineMs{10000};
QMutex s_instanceLock;
TokenStore* s_instance = nullptr;

}  // namespace

void TokenStore::Create(std::function<QString()> usernameSource,
                        std::function<void(QNetworkRequest&)> decorator) {
  QMutexLocker l(&s_instanceLock);
  if (s_instance) return;
  qRegisterMetaType<MToken>("MToken");
  s_instance = new TokenStore(std::move(usernameSource), std::move(decorator));
}

TokenStore* TokenStore::Get() {
  QMutexLocker l(&s_instanceLock);
  return s_instance;
}

// The tick is read once, when the store is constructed, so it must be set before Create; the
// deadline is read anew for each wait.
void TokenStore::setTimings(int tickMs, int deadlineMs) {
  s_tickMs = tickMs;
  s_deadlineMs = deadlineMs;
}

TokenStore::TokenStore(std::function<QString()> usernameSource,
                       std::function<void(QNetworkRequest&)> decorator)
    : m_tokens(Mftp::TokenHandle::create()),
      m_decorator(std::move(decorator)),
      m_username(std::move(usernameSource)),
      m_manager(std::make_unique<MNetworkAccessManager>()) {
  m_timer = startTimer(s_tickMs, Qt::CoarseTimer);
}

TokenStore::~TokenStore() {
  if (m_reply) {
    // Disconnected before the abort, which would otherwise emit finished into an object being
    // destroyed.
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
  }
}

// A receiver that is already waiting keeps its first callback; the second is dropped with a
// warning.
void TokenStore::Get(QObject* receiver, Callback callback) {
  QMutexLocker l(&m_lock);
  if (m_waiting.contains(receiver)) {
    log().warn(QString::asprintf("Duplicate token request : %p", static_cast<void*>(receiver)));
    return;
  }
  m_waiting.insert(receiver, std::make_shared<Request>(Request{std::move(callback)}));
  QMetaObject::invokeMethod(this, "push", Qt::QueuedConnection);
}

void TokenStore::push() {
  bool ask = false;
  {
    QMutexLocker l(&m_lock);
    if (m_waiting.isEmpty()) return;
    // Taken before the merge: with none in flight and two waiting, n is 0 and a round starts; a
    // third that comes during it sees n at 2 and shares its result.
    const int n = m_inFlight.size();
    for (auto it = m_waiting.cbegin(); it != m_waiting.cend(); ++it) m_inFlight.insert(it.key(), it.value());
    m_waiting.clear();
    ask = n == 0;
  }
  if (!ask) return;
  m_askingToken = true;
  const int round = ++m_tokenRound;
  m_tokenDeadline = Util::getmolvotimeofdayms() + s_deadlineMs;
  QPointer<TokenStore> self(this);
  m_tokens->get([self, round](const Mftp::TokenAnswer& answer) {
    // The flag alone is not enough: if round 1 timed out and round 2 is asking, the flag is set
    // again, and only the number rejects the late answer of round 1.
    if (!self || !self->m_askingToken || round != self->m_tokenRound) return;
    self->tokenAnswered(answer);
  });
}

void TokenStore::tokenAnswered(const Mftp::TokenAnswer& answer) {
  m_askingToken = false;
  if (!answer.success) {
    log().warn(QStringLiteral("Error getting token : %1").arg(answer.message));
    serve(MToken(), Error(answer.message));
    return;
  }
  const QString user = m_username ? m_username() : QString();
  if (user.isEmpty()) {
    serve(MToken(), Error(QStringLiteral("No username detected")));
    return;
  }
  // The user name is one path segment, whatever it holds.
  const QString address = sanitize(ServiceHosts::host(QString::fromLatin1(ServiceHosts::Api))) +
                          QStringLiteral("/rest/token/%1/createToken").arg(Mftp::encodePathSegment(user));
  QNetworkRequest request(QUrl(address, QUrl::StrictMode));
  if (answer.writeHeader) answer.writeHeader(&request);
  request.setRawHeader(QByteArrayLiteral("User-Agent"), Mftp::get_user_agent().toLatin1());
  m_reply = m_manager->get(request);
  limitReply(m_reply, ReplyLimit::Token);
  m_aborted = false;
  m_deadline = Util::getmolvotimeofdayms() + s_deadlineMs;
  connect(m_reply, &QNetworkReply::finished, this, &TokenStore::finished);
  int receivers = 0;
  {
    QMutexLocker l(&m_lock);
    receivers = m_inFlight.size();
  }
  log().trace(QStringLiteral("Getting token for %1 receivers").arg(receivers));
}

void TokenStore::finished() {
  auto* reply = qobject_cast<QNetworkReply*>(sender());
  if (!reply) return;
  if (reply == m_reply) m_reply = nullptr;
  m_aborted = false;
  const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
  Error error;
  if (replyOverLimit(reply)) {
    error = Error(Error::InvalidRequest, replyOverLimitText(reply));
  } else if (status == 200 && reply->error() == QNetworkReply::NoError) {
    const QByteArray body = reply->readAll();
    QXmlStreamReader reader(body);
    m_last = MToken(&reader);
  } else {
    error = Error(reply->errorString());
  }
  reply->deleteLater();
  // After a failure m_last still holds the last token parsed, if any, so receivers must look at
  // the error first.
  serve(m_last, error);
}

// The set is swapped out under the lock but told outside it, since a callback may call Get, which
// takes the same lock; that request then belongs to a new round.
void TokenStore::serve(const MToken& token, const Error& error) {
  Receivers served;
  {
    QMutexLocker l(&m_lock);
    served.swap(m_inFlight);
  }
  for (const auto& request : served) {
    if (request->callback) request->callback(token, error);
  }
}

// Deadlines are checked only on ticks: with 1000 and 10000 ms, a stalled wait ends about 10 to 11
// seconds after it began.
void TokenStore::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timer) return;
  push();
  const qint64 now = Util::getmolvotimeofdayms();
  if (m_reply && !m_aborted && m_deadline < now) {
    // Set first, since abort emits finished before it returns, and that clears m_reply and serves
    // the receivers.
    m_aborted = true;
    m_reply->abort();
  }
  if (m_askingToken && m_tokenDeadline < now) {
    // The token service never answered: the receivers hear so, and the next Get starts afresh.
    m_askingToken = false;
    log().warn(QStringLiteral("Error getting token : no answer in time"));
    serve(MToken(), Error(Error::Timeout, QStringLiteral("No access token in time")));
  }
}
