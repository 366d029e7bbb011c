/*
 * Carries out client tasks: looks up a list of checksums in local databases and posts how many
 * were found. A task gets its callbacks first, then a checksum list; the look-up pass runs
 * synchronously and hands its counts to the report, which goes on asynchronously through a token
 * request and an HTTP post. The report's exits meet in deliverFinish, which passes on the stored
 * error. The callbacks hold a shared pointer to the task, so it must be owned by a std::shared_ptr
 * before a non-empty list is added.
 */
#include "server/tasks/abstracetask.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "common/util.h"
#include "protocol/core/mftp.h"
#include "protocol/core/tokenhandle.h"
#include "protocol/tasks/taskhosturl.h"
#include "server/tokenhost.h"

namespace {
MLogger::Logger abstracetaskLog() { return MLogger::logger(QStringLiteral("RUPT")); }
}  // namespace

abstracetask::abstracetask(Type type) : m_type(type) {}

abstracetask::~abstracetask() = default;

// The inner loop starts at j = i and decrements before use, so a failure at i = 2 closes 1 and
// then 0, and one at i = 0 closes nothing. This form also keeps the unsigned index from wrapping
// below zero.
Error abstracetask::prepare() {
  for (size_t i = 0; i < m_databases.size(); ++i) {
    if (m_databases[i]->open()) continue;
    for (size_t j = i; j-- > 0;) m_databases[j]->close();
    return Error(QStringLiteral("Unable to open database"));
  }
  return Error();
}

// The flag is set before the callback runs, so a push made from inside the callback does nothing.
// It is set even when no callback is present; one installed later is not called.
void abstracetask::pushOnce() {
  if (m_pushed) return;
  m_pushed = true;
  if (m_push) m_push();
}

// Moving the callback out first lets it call back into the task without being run twice. The error
// passed is whatever m_err holds now, so error() has to come before this call to have an effect.
void abstracetask::deliverFinish() {
  std::function<void(Error)> fn = std::move(m_finish);
  m_finish = [](Error) {};
  if (fn) fn(m_err);
}

QDebug operator<<(QDebug dbg, abstracetask::Type type) {
  switch (type) {
    case abstracetask::DeviceCheck:
      dbg << "DeviceCheck";
      break;
    case abstracetask::Reupload:
      dbg << "Reupload";
      break;
  }
  return dbg;
}

reuploadtask::reuploadtask(QString scanDatabasePath, QString syncDatabasePath) : abstracetask(Reupload) {
  // The order sets the priority: the look-up loop stops at the first database with a hit, so a
  // scan match hides a sync match.
  m_databases.push_back(std::make_shared<scandb>(std::move(scanDatabasePath), QStringLiteral("scandb-reuploadtask")));
  m_databases.push_back(std::make_shared<syncdb>(std::move(syncDatabasePath), QStringLiteral("syncdb-reuploadtask")));
}

reuploadtask::~reuploadtask() {
  // The db destructor leaves its connection registered, so the name is released here. For a
  // database that was never opened this does nothing.
  for (const auto& d : m_databases) d->remove();
}

void reuploadtask::push() { pushOnce(); }

void reuploadtask::error(Error e) { m_err = std::move(e); }

void reuploadtask::add_results(std::vector<QString> checksums) {
  abstracetaskLog().trace(QStringLiteral("checking %1 checksums").arg(checksums.size()));
  m_checksums = std::move(checksums);
  m_hasList = true;
  const qint64 start = Util::getmolvotimeofdayms();
  if (m_checksums.empty()) {
    deliverFinish();
    return;
  }
  // A database that does not open matches nothing; the others are still asked.
  prepare();
  int matches = 0;
  // A checksum counts at most once however many databases hold it, so matches cannot exceed the
  // list size. The pause comes before the abort check and also follows the last entry: three
  // checksums at 50 ms add at least 150 ms to the reported duration. After an abort the report
  // still gives the full list size as looked_for.
  for (const QString& checksum : m_checksums) {
    for (const auto& d : m_databases) {
      const QPair<QString, QString> hit = d->lookup_checksum(checksum);
      if (hit.first.isEmpty()) continue;
      m_found.push_back({checksum, hit});
      ++matches;
      break;
    }
    if (m_pauseMs > 0) QThread::msleep(m_pauseMs);
    if (m_abort()) break;
  }
  report_result(matches, int(m_checksums.size()), Util::getmolvotimeofdayms() - start);
}

// Percent-encoding covers the whole JSON text, including its indentation: a device named A&B
// appears as A%26B, and line breaks become %0A.
QByteArray reuploadtask::statsBody(const QString& deviceName, int matches, int lookedFor, qint64 durationMs) {
  QJsonObject o;
  o.insert(QStringLiteral("device_name"), deviceName);
  o.insert(QStringLiteral("duration_ms"), durationMs);
  o.insert(QStringLiteral("found"), matches);
  o.insert(QStringLiteral("looked_for"), lookedFor);
  // The body is declared form-encoded, so the JSON text is encoded as a form value: a device
  // name with "&" or "=" must not split it.
  return QByteArrayLiteral("stats=") + QJsonDocument(o).toJson(QJsonDocument::Indented).toPercentEncoding();
}

void reuploadtask::report_result(int matches, int lookedFor, qint64 durationMs) {
  abstracetaskLog().debug(QStringLiteral("found %1/%2 checksums in %3ms").arg(matches).arg(lookedFor).arg(durationMs));
  m_manager = std::make_shared<MNetworkAccessManager>();
  m_tokens = Mftp::TokenHandle::create();
  std::shared_ptr<reuploadtask> self = std::static_pointer_cast<reuploadtask>(shared_from_this());
  std::weak_ptr<Mftp::TokenHandle> tokens = m_tokens;
  m_tokens->get([self, tokens, matches, lookedFor, durationMs](const Mftp::TokenAnswer& token) {
    // A failed token request skips the report but leaves m_err alone, so statistics that cannot be
    // sent do not turn the task into a failed one.
    if (!token.success) {
      abstracetaskLog().trace(QStringLiteral("Unable to get token for task report: %1").arg(token.message));
      self->deliverFinish();
      return;
    }
    std::shared_ptr<Mftp::TokenHandle> handle = tokens.lock();
    const QString user = handle ? handle->username() : QString();
    const QUrl url =
        Mftp::taskHostUrl(QStringLiteral("/opin/tasks/%1/UPLOAD_CHECKSUMS/storeTaskStats"), QStringList{user});
    if (user.isEmpty() || !Molvo::mayCarryToken(url)) {
      abstracetaskLog().warn(QStringLiteral("Not posting reupload stats: no safe address for the task host"));
      self->deliverFinish();
      return;
    }
    const QByteArray device = Mftp::get_default_device();
    QNetworkRequest request(url);
    token.writeHeader(&request);
    request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
    request.setRawHeader("x-client-taskversion", "1");
    // Percent-encoding and Base64 both yield plain ASCII, which lets a device name with other
    // characters travel in a header.
    request.setRawHeader("x-client-device", QString::fromUtf8(device).toUtf8().toPercentEncoding());
    request.setRawHeader("x-client-cid", Mftp::get_default_device_id());
    request.setRawHeader("X-Mfs-DeviceName-Base64", device.toBase64());
    QNetworkReply* reply =
        self->m_manager->post(request, statsBody(QString::fromUtf8(device), matches, lookedFor, durationMs));
    abstracetaskLog().trace(QStringLiteral("posting reupload stats: %1").arg(url.toString()));
    // The signal also comes after a network error, where the status reads as 0 if no HTTP answer
    // arrived; the task finishes either way. Capturing self keeps the network manager alive until
    // then, and deleteLater is needed because the reply is still emitting.
    QObject::connect(reply, &QNetworkReply::finished, reply, [self, reply] {
      const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      abstracetaskLog().trace(QStringLiteral("posted reupload stats: %1 %2").arg(status).arg(reply->url().toString()));
      reply->deleteLater();
      self->deliverFinish();
    });
  });
}

devicechecktask::devicechecktask(QString scanDatabasePath) : abstracetask(DeviceCheck) {
  m_databases.push_back(std::make_shared<scandb>(std::move(scanDatabasePath), QStringLiteral("scandb-devicecheck")));
}

devicechecktask::~devicechecktask() {
  for (const auto& d : m_databases) d->remove();
}

void devicechecktask::push() { pushOnce(); }

void devicechecktask::error(Error e) { m_err = std::move(e); }
