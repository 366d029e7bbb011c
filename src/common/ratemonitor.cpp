/*
 * Measures transfer speed per item and overall by counting bytes per tick and averaging the most
 * recent ticks. One progress overload feeds the counters, tick moves them into the histories and
 * reports each item, and the other overload and globalProgress read the averages. Nothing here
 * keeps time: the owner must call tick once every m_tickLen milliseconds, or the rates are wrong.
 */
#include "common/ratemonitor.h"

#include <QDebug>

namespace Net {

// -1 marks a slot not yet filled, which average leaves out.
RateMonitor::RateMonitor(int tickLen) : m_tickLen(tickLen) { m_history.fill(-1); }

void RateMonitor::setFunc(std::function<void(qint64, qint64, qint64, qint64)> fn) { m_fn = std::move(fn); }

void RateMonitor::setTickLen(int tickLen) { m_tickLen = tickLen; }

bool RateMonitor::add(qint64 id, qint64 total) {
  if (m_items.count(id)) return false;
  Item item;
  item.total = total;
  m_items.emplace(id, item);
  return true;
}

// Bytes the item has already moved stay in the overall rate.
void RateMonitor::remove(qint64 id) { m_items.erase(id); }

// `bytes` is the amount since the last call, not a running total.
void RateMonitor::progress(qint64 id, qint64 bytes) {
  if (bytes < 0) return;
  auto it = m_items.find(id);
  if (it == m_items.end()) {
    qDebug() << "no such item for progress" << id << bytes;
    return;
  }
  it->second.transferred += bytes;
  it->second.current += bytes;
  m_current += bytes;
}

qint64 RateMonitor::factor() const {
  // Integer division first: at 300 ms ticks the factor is 3, not 3.33.
  return m_tickLen > 0 ? 1000 / m_tickLen : 0;
}

// Slots of 300, 500 and -1 average 400; an idle tick counts as 0 and lowers the result.
qint64 RateMonitor::average(const std::array<qint64, kHistory>& history) {
  qint64 sum = 0;
  qint64 n = 0;
  for (qint64 v : history) {
    if (v < 0) continue;
    sum += v;
    ++n;
  }
  return n ? sum / n : 0;
}

void RateMonitor::tick() {
  ++m_tick;
  const int slot = m_tick % kHistory;
  // The callback runs inside this loop, so it must not remove the item being reported.
  for (auto& entry : m_items) {
    Item& item = entry.second;
    item.history[size_t(slot)] = item.current;
    item.current = 0;
    const qint64 rate = factor() * average(item.history);
    // An owner that has not set a callback yet just gets no reports.
    if (m_fn) m_fn(entry.first, rate, item.transferred, item.total);
  }
  m_history[size_t(slot)] = m_current;
  m_current = 0;
}

std::tuple<qint64, qint64, qint64> RateMonitor::progress(qint64 id) const {
  auto it = m_items.find(id);
  if (it == m_items.end()) {
    qDebug() << "Wat" << id;
    return {0, 0, 0};
  }
  // Bytes since the last tick are in the transferred count but not yet in the rate.
  return {it->second.transferred, it->second.total, factor() * average(it->second.history)};
}

qint64 RateMonitor::globalProgress() const { return factor() * average(m_history); }

QString RateMonitor::bps_to_string(qint64 bps, bool bits) {
  if (bps <= 0) return bits ? QStringLiteral(" 0 Kbit/s") : QStringLiteral(" 0 KB/s");
  // 1572864 bytes are 1536 KB, shown as "1.50 MB/s" or "12.00 Mbit/s"; exactly 1024 still shows in
  // the smaller unit.
  const double k = double(bps / 1024);
  if (bits) {
    const double b = k * 8;
    if (b > 1024) return QString::number(b / 1024, 'f', 2) + QStringLiteral(" Mbit/s");
    return QString::number(b, 'f', 0) + QStringLiteral(" Kbit/s");
  }
  if (k > 1024) return QString::number(k / 1024, 'f', 2) + QStringLiteral(" MB/s");
  return QString::number(k, 'f', 0) + QStringLiteral(" KB/s");
}

}  // namespace Net
