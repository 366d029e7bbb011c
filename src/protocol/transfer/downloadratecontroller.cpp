/*
 * Hands out download bytes from a budget that a repeating timer renews. A reader calls
 * reserveBytes() before it takes data; a grant of 0 means waiting until newSecond() resets the
 * counters and signals that reading may go on. m_used counts against the total, m_idUsage against
 * the rate of a single download.
 */
#include "protocol/transfer/downloadratecontroller.h"

#include <QTimer>
#include <algorithm>

namespace Mftp {

DownloadRateController::DownloadRateController() : QObject(nullptr) {}

void DownloadRateController::init(qint64 rate) {
  if (!m_timer) {
    m_timer = new QTimer(this);
    m_timer->setInterval(TickMs);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, &DownloadRateController::newSecond);
    m_timer->start();
  }
  changeRate(rate);
}

void DownloadRateController::changeRate(qlonglong rate) {
  // A negative rate from a damaged setting means no limit, as 0 does.
  m_rate = std::max<qint64>(0, rate);
  m_limited = m_rate != 0;
}

qint64 DownloadRateController::availiablePerTick() const { return perTick(m_rate); }

qint64 DownloadRateController::availiablePerTick(qint64 id) const {
  // The 0 stands for an id without a rate of its own, so check isSingleRated() before reading it
  // as a budget.
  return m_singleRated.contains(id) ? perTick(m_idRates.value(id)) : 0;
}

qint64 DownloadRateController::rateForId(qint64 id) const {
  return m_singleRated.contains(id) ? m_idRates.value(id) : 0;
}

bool DownloadRateController::isSingleRated(qlonglong id) { return m_singleRated.contains(id); }

qint64 DownloadRateController::reserveBytes(qint64 bytes, qint64 id) {
  if (bytes <= 0) return 0;
  if (!m_limited) {
    // Counted even without a limit, so that a limit set in mid-tick takes these bytes into
    // account.
    m_used += bytes;
    return bytes;
  }
  const qint64 budget = availiablePerTick();
  const qint64 remaining = budget - m_used;
  if (remaining <= 0) return 0;
  // At a rate of 10000 the tick's budget is 5000. With 4900 used, a request for 2000 gets 512, not
  // 100; m_used becomes 5412 and later requests get 0 until the next tick.
  if (remaining < bytes) {
    // Never more than was asked for: the reader takes exactly the grant off the reply.
    const qint64 grant = std::min(bytes, std::max(remaining, MinimumGrant));
    m_used += grant;
    return grant;
  }
  if (m_singleRated.contains(id)) {
    qint64& usage = m_idUsage[id];
    // All or nothing: with 2000 per tick and 1500 used, 500 bytes pass and 600 get 0, leaving both
    // counters unchanged.
    if (availiablePerTick(id) - usage < bytes) return 0;
    usage += bytes;
  }
  m_used += bytes;
  return bytes;
}

void DownloadRateController::addStarved(qlonglong id) { m_starved.insert(id); }

void DownloadRateController::removeStarved(qlonglong id) { m_starved.remove(id); }

void DownloadRateController::endRateControllerForId(qlonglong id) {
  m_starved.remove(id);
  changeRate(0, id);
}

void DownloadRateController::changeRate(qlonglong rate, qlonglong id) {
  if (rate != 0) {
    m_idRates.insert(id, rate);
    // A new rate for an id already listed keeps its usage, so changing it in mid-tick gives no
    // fresh budget.
    if (!m_singleRated.contains(id)) {
      m_idUsage.insert(id, 0);
      m_singleRated.insert(id);
    }
  } else if (m_singleRated.contains(id)) {
    m_idRates.remove(id);
    m_idUsage.remove(id);
    m_singleRated.remove(id);
  }
}

void DownloadRateController::newSecond() {
  // Unused budget is not carried over. The counters are reset before the signals, so that directly
  // connected slots can reserve at once, and the starved downloads are signalled first.
  m_used = 0;
  for (auto it = m_idUsage.begin(); it != m_idUsage.end(); ++it) it.value() = 0;
  emit starvedDownloadsGogo();
  emit otherDownloadsGogo();
}

}  // namespace Mftp
