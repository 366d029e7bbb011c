#include "protocol/transfer/ratecontroller.h"

#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "common/mlogger.h"
#include "common/util.h"
#include "protocol/transfer/uploaddevice.h"

RateController* RateController::mInst = nullptr;
QMutex RateController::mMutex;

namespace {

const MLogger::Logger& rcLog() {
  static const MLogger::Logger log = MLogger::logger(QStringLiteral("RC"));
  return log;
}

// Budgets of this size or more (a rate of about 1.7 MB/s) allow one burst per device and tick.
constexpr qint64 burstBudget = 0x80000;
// At or below this rate, several devices are served in turn rather than side by side.
constexpr qint64 turnTakingRate = 0x3FFFF;

// A count below one would leave the burst share dividing by zero and the pipeline uploading
// nothing at all.
int clampUploads(int uploads) { return std::max(1, uploads); }

}  // namespace

void RateController::initialize(int maxUploads, qint64 rate) {
  QMutexLocker lock(&mMutex);
  if (!mInst) mInst = new RateController(maxUploads, rate);
}

RateController* RateController::instance() {
  QMutexLocker lock(&mMutex);
  return mInst;
}

// rate × 0.3 truncated, in integers: a double product can land just below a whole number.
qint64 RateController::rateFromTickLength(const qint64& rate) { return rate / 10 * 3 + rate % 10 * 3 / 10; }

int RateController::maxUploads() {
  QMutexLocker lock(&mMutex);
  return mInst ? mInst->m_maxUploads : 1;
}

RateController::RateController(int maxUploads, qint64 rate)
    : QObject(nullptr), m_timer(new QTimer(this)), m_rate(rate), m_maxUploads(clampUploads(maxUploads)) {
  m_timer->setInterval(TickMs);
  m_timer->setTimerType(Qt::PreciseTimer);
  connect(m_timer, &QTimer::timeout, this, &RateController::tick);
  if (rate > 0) {
    m_budget = rateFromTickLength(rate);
    m_limited = true;
    m_timer->start();
  } else {
    m_rate = 0;
  }
}

RateController::~RateController() {
  QMutexLocker lock(&mMutex);
  m_bursts.clear();
  m_devices.clear();
  m_toWake.clear();
}

qint64 RateController::currentRate() {
  QMutexLocker lock(&mMutex);
  return m_rate;
}

void RateController::changeRate(qlonglong newrate) {
  bool startTimer = false;
  {
    QMutexLocker lock(&mMutex);
    if (newrate > 0) {
      m_limited = true;
      m_rate = newrate;
      m_budget = rateFromTickLength(newrate);
      rcLog().debug(
          QStringLiteral("Set max upload rate to : %1 => %2").arg(qint32(m_rate)).arg(qint32(m_budget)));
      startTimer = true;
    } else {
      // A negative rate from a damaged setting means no limit, as 0 does.
      rcLog().debug(QStringLiteral("Set max upload rate to : disabled"));
      m_limited = false;
      m_rate = 0;
      m_budget = 0;
    }
  }
  if (startTimer) {
    // A timer only starts in its own thread; the settings may announce a change from another.
    if (QThread::currentThread() == m_timer->thread()) {
      if (!m_timer->isActive()) m_timer->start();
    } else {
      QMetaObject::invokeMethod(
          m_timer,
          [t = m_timer] {
            if (!t->isActive()) t->start();
          },
          Qt::QueuedConnection);
    }
  }
}

void RateController::rateChanged(qlonglong newrate) {
  qint64 current = 0;
  {
    QMutexLocker lock(&mMutex);
    current = m_rate;
  }
  if (current != newrate) changeRate(newrate);
}

void RateController::changeMaxUploads(int uploads) {
  uploads = clampUploads(uploads);
  {
    QMutexLocker lock(&mMutex);
    m_maxUploads = uploads;
  }
  emit maxUploadsChanged(uploads);
}

int RateController::addUploadDevice(Mftp::UploadDevice* device) {
  QMutexLocker lock(&mMutex);
  const int id = int(++m_lastId);
  auto rated = std::make_shared<RatedObject>();
  rated->device = device;
  m_devices.insert(id, rated);
  return id;
}

void RateController::removeUploadDevice(int id) {
  QMutexLocker lock(&mMutex);
  const auto rated = m_devices.value(id);
  if (!rated) return;
  // The tick's thread may be waking this very device; it may only go once that call is over.
  // The device's own thread can be the tick's thread only if it is the one calling.
  while (m_waking == rated->device && QThread::currentThread() != thread()) m_wakeDone.wait(&mMutex);
  m_devices.remove(id);
}

qint64 RateController::requestBytes(qint64 id, qint64 want) { return request_bytes(int(id), want); }

qint64 RateController::openBudget(qint64 want) {
  qint64 avail = m_budget - m_granted;
  if (avail < 0) {
    if (m_credit > 0) {
      m_credit -= want;
      avail = want;
    } else {
      avail = 0;
    }
  }
  return avail;
}

qint64 RateController::remaining_bytes(qint64 want) {
  QMutexLocker lock(&mMutex);
  if (!m_limited) return want;
  return openBudget(want);
}

std::shared_ptr<RateController::Bursted> RateController::burstOf(int id) {
  for (const auto& b : m_bursts) {
    if (b->id == id) return b;
  }
  auto b = std::make_shared<Bursted>();
  b->id = id;
  b->burstsLeft = 1;
  m_bursts.push_back(b);
  return b;
}

std::shared_ptr<RateController::Bursted> RateController::getBurst(int id) {
  QMutexLocker lock(&mMutex);
  return burstOf(id);
}

qint64 RateController::request_bytes(int id, qint64 want) {
  QMutexLocker lock(&mMutex);
  if (!m_limited) return want;
  if (want <= 0) return 0;
  const auto self = m_devices.value(id);
  // A device that has closed is no longer entitled to any of the budget.
  if (!self) return 0;
  const qint64 granted = grantTo(self, id, want);
  self->waiting = granted < want;
  return granted;
}

qint64 RateController::grantTo(const std::shared_ptr<RatedObject>& self, int id, qint64 want) {
  const qint64 avail = openBudget(want);
  if (avail <= 0) {
    if (m_budget >= burstBudget) {
      const auto burst = burstOf(id);
      if (burst->burstsLeft > 0) {
        --burst->burstsLeft;
        return std::min<qint64>(want, m_budget / m_maxUploads + 2);
      }
    }
    return 0;
  }

  const qint64 g = std::min(avail, want);
  if (m_devices.size() == 1) {
    m_granted += g;
    self->lastServedTick = m_tickNumber;
    return g;
  }
  if (m_rate <= turnTakingRate && m_maxUploads >= 2) {
    for (const auto& other : qAsConst(m_devices)) {
      if (other->device != self->device && other->lastServedTick < self->lastServedTick) return 0;
    }
  }
  const qint64 grant = std::min(want, g + m_leftover / m_devices.size());
  m_granted += grant;
  self->lastServedTick = m_tickNumber;
  return grant;
}

void RateController::tick() {
  const qint64 now = Util::getmolvotimeofdayms();
  {
    QMutexLocker lock(&mMutex);
    m_bursts.erase(
        std::remove_if(m_bursts.begin(), m_bursts.end(), [](const auto& b) { return b->burstsLeft <= 0; }),
        m_bursts.end());
    if (m_budget == 0) return;

    if (m_lastTickMs > 0) {
      if (m_granted > 0 || m_devices.isEmpty()) {
        m_credit = 0;
      } else {
        const qint64 sinceLast = now - m_lastTickMs;
        const qint64 ticks = std::max<qint64>(0, sinceLast / TickMs);
        rcLog().trace(QStringLiteral("%1 ticks idle, %2 ms since the last").arg(ticks).arg(sinceLast));
        if (ticks < 2) {
          m_credit = m_budget;
        } else {
          m_credit += m_budget * (ticks / 2 + 1);
        }
      }
    }
    m_lastTickMs = now;

    if (m_devices.isEmpty()) {
      m_granted = 0;
      m_leftover = 0;
      return;
    }
    m_toWake.clear();
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
      // A device that was cut short waits for this tick's budget, whether it was served in the
      // last tick or not; one that was not served at all is given a chance to ask.
      if (it.value()->waiting || it.value()->lastServedTick < m_tickNumber) m_toWake.append(it.key());
    }
    ++m_tickNumber;
    m_leftover = std::max<qint64>(0, m_budget - m_granted);
    m_granted = 0;
  }

  // Woken without the lock: a device's readers may ask for bytes again at once.
  for (;;) {
    Mftp::UploadDevice* device = nullptr;
    {
      QMutexLocker lock(&mMutex);
      m_waking = nullptr;
      m_wakeDone.wakeAll();
      if (m_toWake.isEmpty()) break;
      // Looked up afresh: a device that closed since the tick began is no longer there.
      const auto rated = m_devices.value(m_toWake.takeFirst());
      if (!rated) continue;
      device = rated->device;
      m_waking = device;
    }
    device->attemptRead();
  }
}
