/*
 * Fetches the user's record and announces it once it has been checked. The poll timer, poke() and
 * force_poke() all end in check(), which lets one request run at a time and hands it to the thread
 * of the request client. The answer comes back in that thread, where answer() parses the body,
 * compares the user name and emits updated. m_inFlight links the two halves: check() sets it, and
 * each way out of a check has to clear it.
 */
#include "server/accountmanager.h"

#include <QPointer>
#include <QTimer>
#include <QXmlStreamReader>

#include "common/mlogger.h"
#include "common/util.h"
#include "protocol/core/mftp.h"
#include "protocol/core/serverpath.h"
#include "protocol/core/stub.h"
#include "settings/mwsettings.h"

namespace {
MLogger::Logger accountmanagerLog() { return MLogger::logger(QStringLiteral("ACMNGR")); }

// The record's address: the user name as one encoded segment, so no name can reach another
// path of the service.
QString userRecordUrl(const QString& user) {
  const QString base = Mftp::base_urls().value(QStringLiteral("default")).value(QStringLiteral("default"));
  return base + QStringLiteral("/mfs/") + Mftp::encodePathSegment(user);
}
}  // namespace

AccountManager::AccountManager(QObject* parent) : QObject(parent), m_client(Mftp::stub::create()) {
  // Counting starts at construction, so a poke within the first poke interval is delayed rather
  // than run at once.
  m_lastCheck.start();
}

AccountManager::~AccountManager() = default;

void AccountManager::setIntervals(int pollMs, qint64 pokeMs) {
  m_pollMs = pollMs;
  m_pokeMs = pokeMs;
  if (m_timer) m_timer->setInterval(m_pollMs);
}

void AccountManager::start() {
  if (!m_timer) {
    // A child must be made in its parent's thread, so the first start() has to run in the thread
    // the manager lives in. The first check follows one full interval later.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &AccountManager::check);
    m_timer->setInterval(m_pollMs);
    m_timer->setSingleShot(false);
  }
  if (m_timer->isActive()) return;
  m_timer->start();
  accountmanagerLog().trace(QStringLiteral("starting polling every %1 seconds").arg(m_pollMs / 1000));
}

void AccountManager::stop() {
  if (m_timer && m_timer->isActive()) m_timer->stop();
}

void AccountManager::poke() {
  const qint64 since = m_lastCheck.elapsed();
  if (since >= m_pokeMs) {
    accountmanagerLog().trace(QStringLiteral("Poked"));
    check();
    return;
  }
  // Pokes that arrive while one is waiting are merged into it.
  if (m_delayedPoke) return;
  m_delayedPoke = true;
  // With an interval of 1800000 ms and a last check 600000 ms ago, the poke runs in 1200000 ms.
  const qint64 delay = m_pokeMs - since;
  accountmanagerLog().trace(QStringLiteral("Delay poke in %1ms").arg(delay));
  QTimer::singleShot(int(delay), this, [this] {
    accountmanagerLog().trace(QStringLiteral("Delayed poke"));
    m_delayedPoke = false;
    check();
  });
}

// Skips the waiting time, but check() still refuses it while a request is running.
void AccountManager::force_poke() { check(); }

void AccountManager::check() {
  // Restarted before the tests below, so a check that sends nothing also holds back the next poke.
  m_lastCheck.restart();
  // Test and set in one step; the flag is cleared from the client's thread, hence the atomic.
  if (m_inFlight.exchange(true)) {
    accountmanagerLog().trace(QStringLiteral("Already checking"));
    return;
  }
  const QString user = MWSettings::instance()->uname();
  if (user.isEmpty()) {
    m_inFlight = false;
    accountmanagerLog().warn(QStringLiteral("Unable to start account check : no user name stored"));
    return;
  }
  QPointer<AccountManager> self(this);
  // The client lives in the thread that built the manager; its answer runs there.
  QMetaObject::invokeMethod(m_client.get(), [self, client = m_client, user] {
    // The name travels with the request, so the answer is compared with the user it was asked for
    // even if the stored name changes meanwhile.
    client->get_data(userRecordUrl(user), [self, user](QByteArray body, Error err) {
      if (!self) return;
      // Cleared before the error test; otherwise one failed request would block all later checks.
      self->m_inFlight = false;
      if (err.type() != Error::NoError) {
        accountmanagerLog().warn(QStringLiteral("Unable to start account check : %1").arg(err.errorString()));
        return;
      }
      self->answer(body, user);
    });
  });
}

void AccountManager::answer(const QByteArray& body, const QString& user) {
  QXmlStreamReader reader(body);
  while (!reader.atEnd() && !reader.isStartElement()) reader.readNext();
  if (!reader.isStartElement() || reader.name() != QLatin1String("user")) {
    accountmanagerLog().warn(QStringLiteral("Unable to read account check : the answer holds no user record"));
    return;
  }
  reader.readNext();
  Mftp::User record(reader);
  // The reader meets a cut-off body only while the record is being read, so the error is tested
  // afterwards and the partial record is dropped.
  if (reader.hasError()) {
    accountmanagerLog().warn(QStringLiteral("Unable to read account check : %1").arg(reader.errorString()));
    return;
  }
  if (record.username.compare(user, Qt::CaseInsensitive) != 0) {
    accountmanagerLog().warn(QStringLiteral("Unable to read account check : the answer is the record of another user"));
    return;
  }
  accountmanagerLog().trace(QStringLiteral("Capacity  %1 / %2").arg(Util::SizeCalc(record.usage), Util::SizeCalc(record.capacity)));
  emit updated(record);
}
