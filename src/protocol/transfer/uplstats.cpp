/*
 * Gathers timing and byte counts for single uploads and posts them as JSON batches from a
 * background thread. An upload fills its report through status() and poke(), then
 * uplstats::report() shows it to the sink and queues it to the network worker. The worker collects
 * reports and sends them as one batch when its timer fires. Until initialize() has run, and again
 * after shutdown(), a report reaches the sink only. One mutex guards the replaceable clock,
 * another the thread and worker pointers.
 */
#include "protocol/transfer/uplstats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimerEvent>
#include <QUrl>
#include <QUrlQuery>
#include <atomic>

#include "common/mnetworkaccessmanager.h"
#include "common/util.h"
#include "settings/servicekeys.h"

namespace uplr {

namespace {

std::atomic<uplstats::Sink> s_sink{nullptr};
// Read once, when init() starts the timer: a later change does not alter a timer already running.
std::atomic<int> s_period{5000};

QMutex s_clockLock;
// Callers hold s_clockLock while they use the returned reference.
std::function<qint64()>& clockFn() {
  static std::function<qint64()> fn;
  return fn;
}
// The replacement clock runs with s_clockLock held, so it must not call setClock() itself.
qint64 nowMs() {
  QMutexLocker l(&s_clockLock);
  return clockFn() ? clockFn()() : Util::getmolvotimeofdayms();
}

QMutex s_serviceLock;
QThread* s_thread = nullptr;
std::shared_ptr<networkthread> s_network;

// Has to match the 50 ms timer with which UploadFileTask calls poke(), or the tick counts no
// longer convert to time.
constexpr int TickLengthMs = 50;

}  // namespace

std::shared_ptr<report> report::create() { return std::make_shared<report>(); }

void report::setClock(std::function<qint64()> clock) {
  QMutexLocker l(&s_clockLock);
  clockFn() = std::move(clock);
}

// Only growth counts, so a repeated position cannot cut a pause short. Growth at 1000, 1400 and
// 1500 ms gives a longest pause of 400; the wait before the first growth is not a pause.
void report::status(qint64 sofar, qint64 total) {
  Q_UNUSED(total)
  if (sofar <= completed) return;
  const qint64 now = nowMs();
  if (last_status_ms > 0 && now - last_status_ms > longest_pause) longest_pause = now - last_status_ms;
  last_status_ms = now;
  completed = sofar;
}

// Sorts each tick by what changed since the one before. With total_bytes 1000, ticks that see 0,
// 400, 400, 1000, 1000 after a start at 0 count as idle, active, idle, active, waiting.
void report::poke() {
  if (completed != last_poke_completed) {
    ++active_ticks;
  } else if (completed != 0 && completed == total_bytes) {
    ++waiting_ticks;
  } else {
    ++idle_ticks;
  }
  last_poke_completed = completed;
}

QJsonObject report::json() const {
  QJsonObject o;
  if (!xid.isEmpty()) o.insert(QStringLiteral("xid"), xid);
  o.insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags));
  if (!uri.isEmpty()) o.insert(QStringLiteral("uri"), uri);
  if (error.type() != Error::NoError) o.insert(QStringLiteral("error"), error.errorString());
  if (!random_data.isEmpty()) o.insert(QStringLiteral("random_data"), QJsonObject::fromVariantMap(random_data));
  QJsonObject transfer{{QStringLiteral("active"), active_ticks},
                       {QStringLiteral("idle"), idle_ticks},
                       {QStringLiteral("tick_len_ms"), TickLengthMs}};
  // Waiting for the answer is idle time for the request but not for the transfer: 10 active, 3
  // idle and 2 waiting ticks give idle 3 above and 5 here.
  QJsonObject request{{QStringLiteral("active"), active_ticks},
                      {QStringLiteral("idle"), idle_ticks + waiting_ticks},
                      {QStringLiteral("tick_len_ms"), TickLengthMs}};
  QJsonObject metrics;
  metrics.insert(QStringLiteral("tls_setup"), double(tls_setup));
  metrics.insert(QStringLiteral("total_bytes"), double(total_bytes));
  metrics.insert(QStringLiteral("total_time"), double(ended_ms - started_ms));
  metrics.insert(QStringLiteral("transferred_bytes"), double(transferred_bytes));
  metrics.insert(QStringLiteral("time_to_first_byte"), double(time_to_first_byte));
  metrics.insert(QStringLiteral("longest_pause"), double(longest_pause));
  metrics.insert(QStringLiteral("resume_pos"), double(resume_pos));
  metrics.insert(QStringLiteral("transfer-ticks"), transfer);
  metrics.insert(QStringLiteral("request-ticks"), request);
  o.insert(QStringLiteral("metrics"), metrics);
  return o;
}

QByteArray data(const std::vector<std::shared_ptr<report>>& reports) {
  QJsonArray a;
  for (const auto& r : reports) {
    if (r) a.append(r->json());
  }
  return QJsonDocument(a).toJson(QJsonDocument::Indented);
}

networkthread::networkthread(QString baseUrl, QByteArray userAgent)
    : mBaseUrl(std::move(baseUrl)), mUserAgent(std::move(userAgent)) {
  while (mBaseUrl.endsWith(QLatin1Char('/'))) mBaseUrl.chop(1);
}

networkthread::~networkthread() = default;

// Runs in the worker's own thread, so that the manager and the timer belong to it.
void networkthread::init() {
  if (mTimerId != -1) return;
  mNetwork = std::make_shared<MNetworkAccessManager>();
  mTimerId = startTimer(s_period.load(), Qt::CoarseTimer);
}

// Arrives as a queued call in the worker's thread, the same one that runs timerEvent(), so
// mPending needs no lock.
void networkthread::report(std::shared_ptr<uplr::report> data) {
  if (data) mPending.push_back(std::move(data));
}

void networkthread::timerEvent(QTimerEvent* event) {
  if (event->timerId() != mTimerId || mPending.empty()) return;
  std::vector<std::shared_ptr<uplr::report>> batch;
  batch.swap(mPending);
  push(std::move(batch));
}

// The batch has already left mPending: whatever returns early here, or fails on the network, is
// dropped and not tried again.
void networkthread::push(std::vector<std::shared_ptr<uplr::report>> reports) {
  if (!mNetwork) return;
  QUrl url(mBaseUrl + QStringLiteral("/stats/batch/desktop"));
  // The key travels in the query, where the service reads it; so only over https.
  if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) return;
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("apikey"), ServiceKeys::value(QString::fromLatin1(ServiceKeys::StatisticsApiKey)));
  url.setQuery(query);
  const QByteArray body = uplr::data(reports);
  QNetworkRequest request(url);
  request.setRawHeader("User-Agent", mUserAgent);
  request.setRawHeader("Content-Type", "application/json");
  request.setRawHeader("Content-Length", QByteArray::number(body.size()));
  QNetworkReply* reply = mNetwork->post(request, body);
  connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

std::shared_ptr<uplstats> uplstats::create() { return std::make_shared<uplstats>(); }

void uplstats::setPeriod(int ms) { s_period = ms > 0 ? ms : 5000; }

void uplstats::initialize(QString baseUrl, QByteArray userAgent) {
  QMutexLocker l(&s_serviceLock);
  if (s_network) return;
  // The queued call in report() looks this type up by name and could not carry its argument
  // without it.
  qRegisterMetaType<std::shared_ptr<uplr::report>>("std::shared_ptr<uplr::report>");
  s_network = std::make_shared<networkthread>(std::move(baseUrl), std::move(userAgent));
  if (!s_thread) {
    s_thread = new QThread();
    s_thread->setObjectName(QStringLiteral("uplstats"));
  }
  s_thread->start(QThread::InheritPriority);
  // Must come before init() is queued, which then runs in the new thread.
  s_network->moveToThread(s_thread);
  QMetaObject::invokeMethod(s_network.get(), "init", Qt::QueuedConnection);
}

void uplstats::shutdown() {
  std::shared_ptr<networkthread> network;
  QThread* thread = nullptr;
  {
    QMutexLocker l(&s_serviceLock);
    // Taken out under the lock, which is released before the wait, so reports from other threads
    // find no worker instead of blocking.
    network = std::move(s_network);
    s_network.reset();
    thread = s_thread;
  }
  if (!thread) return;
  if (network && thread->isRunning()) {
    // Its timer and its network manager belong to its thread: they end there, the last thing
    // the thread does, rather than at the process's exit on another thread.
    networkthread* target = network.get();
    QMetaObject::invokeMethod(
        target,
        [n = std::move(network)]() mutable {
          n.reset();
          QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
  } else {
    thread->quit();
  }
  // The last reports may be on their way out; a request that hangs is not waited for long.
  if (!thread->wait(2000)) return;
  QMutexLocker l(&s_serviceLock);
  if (s_thread == thread) s_thread = nullptr;
  delete thread;
}

// The sink runs in the caller's thread, before the lock is taken.
void uplstats::report(std::shared_ptr<uplr::report> report) {
  if (!report) return;
  if (Sink sink = s_sink.load()) sink(report);
  std::shared_ptr<networkthread> target;
  {
    QMutexLocker l(&s_serviceLock);
    // This copy keeps the worker alive until the call is queued, even if shutdown() lets go of it
    // meanwhile.
    target = s_network;
  }
  if (target)
    QMetaObject::invokeMethod(target.get(), "report", Qt::QueuedConnection,
                              Q_ARG(std::shared_ptr<uplr::report>, report));
}

void uplstats::setSink(Sink sink) { s_sink.store(sink); }

}  // namespace uplr
