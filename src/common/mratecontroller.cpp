/*
 * Splits a byte rate into half-second allowances and grants them to transfers that ask before
 * moving data. reserveBytes limits each request by what is left in total and for the identifier;
 * newSecond clears both counts on every tick, then signals starved downloads before the others.
 * The timer exists only after init, and without it a used-up allowance is not renewed.
 */
#include "common/mratecontroller.h"

#include <QTimer>

MRateController::MRateController(QObject* parent) : QObject(parent) {}

qint64 MRateController::allowance(qint64 rate) {
  if (rate <= 0) return 0;
  // At least one byte a tick, so that a tiny rate still moves data.
  return qMax<qint64>(1, qint64(double(rate) * 0.5));
}

void MRateController::init(qint64 rate) {
  if (!m_timer) {
    m_timer = new QTimer(this);
    m_timer->setInterval(500);
    connect(m_timer, &QTimer::timeout, this, &MRateController::newSecond);
    m_timer->start();
  }
  changeRate(rate);
}

void MRateController::newSecond() {
  // The counts are cleared before the signals, since a slot may call reserveBytes straight away.
  m_used = 0;
  for (auto it = m_usedById.begin(); it != m_usedById.end(); ++it) it.value() = 0;
  emit starvedDownloadsGogo();
  emit otherDownloadsGogo();
}

// With a total rate of 100000 and an own rate of 20000, a request for 64000 is cut to 50000 and
// then to 10000. Further requests from that identifier get 0 until the next tick, while others
// still share 40000.
qint64 MRateController::reserveBytes(qint64 bytes, QString identifier) {
  if (bytes <= 0) return 0;
  qint64 granted = bytes;
  if (m_active) {
    // Negative when the rate was lowered after more had already been granted in this tick.
    const qint64 remainder = allowance(m_rate) - m_used;
    if (remainder <= 0) return 0;
    granted = qMin(granted, remainder);
  }
  if (m_singleRated.contains(identifier)) {
    const qint64 own = allowance(m_rateById.value(identifier)) - m_usedById.value(identifier);
    if (own <= 0) return 0;
    granted = qMin(granted, own);
    m_usedById[identifier] += granted;
  }
  // Counted without a total limit too, so a limit set in mid-tick takes account of what has
  // already moved.
  m_used += granted;
  return granted;
}

qint64 MRateController::rateForId(QString identifier) { return m_rateById.value(identifier, 0); }

QStringList MRateController::starvedDownloads() { return m_starved; }

void MRateController::addStarved(QString identifier) {
  if (!m_starved.contains(identifier)) m_starved.append(identifier);
}

void MRateController::removeStarved(QString identifier) { m_starved.removeAll(identifier); }

void MRateController::endRateControllerForId(QString identifier) {
  m_starved.removeAll(identifier);
  if (m_singleRated.contains(identifier)) {
    m_singleRated.removeAll(identifier);
    m_rateById.remove(identifier);
    m_usedById.remove(identifier);
  }
}

bool MRateController::isSingleRated(QString identifier) { return m_singleRated.contains(identifier); }

void MRateController::changeRate(qlonglong newRate) {
  // A rate below zero allows nothing at all, and every transfer would wait for good; it is
  // taken as no limit, like 0.
  m_rate = qMax<qlonglong>(newRate, 0);
  m_active = m_rate != 0;
}

void MRateController::changeRate(qlonglong newRate, QString identifier) {
  if (newRate > 0) {
    m_rateById.insert(identifier, newRate);
    // An identifier that already has a rate keeps its count, so changing the rate gives no second
    // allowance within a tick.
    if (!m_singleRated.contains(identifier)) {
      m_usedById.insert(identifier, 0);
      m_singleRated.append(identifier);
    }
  } else if (m_singleRated.contains(identifier)) {
    m_singleRated.removeAll(identifier);
    m_rateById.remove(identifier);
    m_usedById.remove(identifier);
  }
}

// The share of a whole tick, not what is left of it; 0 when there is no limit.
qlonglong MRateController::availiablePerTick() { return qint64(double(m_rate) * 0.5); }

qlonglong MRateController::availiablePerTick(QString identifier) {
  if (!m_singleRated.contains(identifier)) return 0;
  return qint64(double(m_rateById.value(identifier)) * 0.5);
}
