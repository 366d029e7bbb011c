/*
 * Sends a small JSON record about the user and client to a web hook from a separate thread.
 * pusher::initialize() starts the thread and its worker, create() hands out handles to that
 * worker, and a handle's push() queues the data across. The worker then gets a token, checks the
 * address and posts. g_lock guards the current thread and worker, so initialize() has to come
 * before create() for a handle to have any effect.
 */
#include "server/customer/intercom.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QThread>
#include <mutex>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/util.h"
#include "protocol/core/tokenhandle.h"
#include "settings/molvoconfig.h"
#include "settings/servicehosts.h"
#include "server/tokenhost.h"

namespace intercom {

namespace {
MLogger::Logger intercomLog() { return MLogger::logger(QStringLiteral("INTERCOM")); }

std::mutex g_lock;
// Never destroyed: at exit the thread may still be running after its bounded wait, and a
// running QThread must not be destroyed.
QThread* g_thread = nullptr;
std::shared_ptr<worker> g_worker;

// A fresh thread per run: a worker of an earlier run keeps its stopped thread, so what was
// queued to it after the shutdown is never carried out, not even once a new run has started.
QThread* newHookThread() {
  if (g_thread && g_thread->isFinished()) delete g_thread;
  g_thread = new QThread;
  g_thread->setObjectName(QStringLiteral("intercom"));
  return g_thread;
}
}  // namespace

QByteArray data::serialize() const {
  // Read once so that both time fields carry the same value.
  const qint64 now = Util::getmolvotimeofday();
  QJsonObject attributes;
  attributes.insert(QStringLiteral("desktop_last_seen_at"), now);
  attributes.insert(QStringLiteral("desktop_version"), desktop_version);
  attributes.insert(QStringLiteral("desktop_os"), desktop_os);
  attributes.insert(QStringLiteral("desktop_update_channel"), desktop_update_channel);
  QJsonObject o;
  o.insert(QStringLiteral("user_id"), user_id);
  o.insert(QStringLiteral("last_request_at"), now);
  o.insert(QStringLiteral("custom_attributes"), attributes);
  return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

worker::worker() = default;
worker::~worker() = default;

// Runs in the hook thread and not in the constructor, because the worker is built in the caller's
// thread and the network manager must belong to the thread that uses it. Repeated calls do
// nothing, so push() and notify() can call it first.
void worker::initialize() {
  if (m_manager) return;
  m_tokens = Mftp::TokenHandle::create();
  m_manager = std::make_shared<MNetworkAccessManager>();
}

QNetworkRequest worker::createRequest() const {
  QNetworkRequest request(QUrl(sanitize(ServiceHosts::host(QString::fromLatin1(ServiceHosts::Api))) +
                               QStringLiteral("/hooks/intercom/user")));
  request.setRawHeader("Accept", "application/json");
  request.setRawHeader("Content-Type", "application/json");
  return request;
}

void worker::push(intercom::data d) {
  initialize();
  std::weak_ptr<MNetworkAccessManager> manager = m_manager;
  // The answer may come after push() has returned, so d is captured by value. The worker owns the
  // manager, and the weak pointer lets the callback stop before it uses this once the manager is
  // gone.
  m_tokens->get([this, d, manager](const Mftp::TokenAnswer& token) {
    if (!token.success) {
      intercomLog().trace(QStringLiteral("invalid token for intercom push : %1").arg(token.message));
      return;
    }
    std::shared_ptr<MNetworkAccessManager> nam = manager.lock();
    if (!nam) return;
    QNetworkRequest request = createRequest();
    // A bearer token only ever goes out over TLS (or to this machine's emulator).
    if (!Molvo::mayCarryToken(request.url())) {
      intercomLog().warn(QStringLiteral("Not pushing intercom data: the hook's address is not https"));
      return;
    }
    token.writeHeader(&request);
    QNetworkReply* reply = nam->post(request, d.serialize());
    // With the reply as context the handler ends with it. The status is 0 when no HTTP answer
    // came, and deleteLater() is needed because the manager does not free finished replies by
    // default.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply] {
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      intercomLog().trace(QStringLiteral("Got %1 %2").arg(status).arg(reply->url().toString(QUrl::RemoveQuery)));
      reply->deleteLater();
    });
  });
}

// Sends nothing to the hook: it asks for a token as push() does, then writes the key and the body
// to the trace log.
void worker::notify(QString key, intercom::data d) {
  initialize();
  m_tokens->get([key, d](const Mftp::TokenAnswer& token) {
    if (token.success) {
      // Both texts go into one arg() call, so a percent sign followed by a digit in the key is not
      // taken for a placeholder.
      intercomLog().trace(QStringLiteral("pretending to push intercom key: %1 => %2")
                      .arg(key, QString::fromUtf8(d.serialize())));
    } else {
      intercomLog().trace(QStringLiteral("invalid tokenf or intercom notify : %1").arg(token.message));
    }
  });
}

pusher::pusher(std::shared_ptr<worker> w) : m_worker(std::move(w)) {}

void pusher::initialize() {
  std::lock_guard<std::mutex> lock(g_lock);
  if (g_thread && g_thread->isRunning()) return;
  QThread* thread = newHookThread();
  // Queued calls by name copy their arguments through the meta-type system, which must know the
  // type first.
  qRegisterMetaType<intercom::data>("intercom::data");
  thread->start(QThread::InheritPriority);
  auto w = std::make_shared<worker>();
  w->moveToThread(thread);
  g_worker = w;
  // Queued before the worker can be handed out, so it runs ahead of any push. Slots are found by
  // name at run time, so renaming one compiles but breaks the call.
  QMetaObject::invokeMethod(w.get(), "initialize", Qt::QueuedConnection);
}

// A handle keeps the worker it was made with, null if none was started. After a restart, callers
// need a new handle to reach the new worker.
std::shared_ptr<pusher> pusher::create() {
  std::lock_guard<std::mutex> lock(g_lock);
  return std::make_shared<pusher>(g_worker);
}

// The wait happens with g_lock held, so create() and initialize() block for up to waitMs. The
// pointer is kept, which makes a second call harmless and lets initialize() see whether the thread
// still runs.
void pusher::shutdown(int waitMs) {
  std::lock_guard<std::mutex> lock(g_lock);
  if (!g_thread) return;
  g_thread->quit();
  if (!g_thread->wait(waitMs)) intercomLog().warn(QStringLiteral("The hook thread did not end in time"));
}

void pusher::push(intercom::data d) {
  if (!d.isValid()) {
    qWarning() << "Unable to push invalid data";
    return;
  }
  if (!m_worker) return;
  QMetaObject::invokeMethod(m_worker.get(), "push", Qt::QueuedConnection, Q_ARG(intercom::data, d));
}

void pusher::notify(QString key, intercom::data d) {
  if (!d.isValid()) {
    qWarning() << "unable to notify with invalid data";
    return;
  }
  if (!m_worker) return;
  QMetaObject::invokeMethod(m_worker.get(), "notify", Qt::QueuedConnection, Q_ARG(QString, key),
                            Q_ARG(intercom::data, d));
}

}  // namespace intercom
