#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>
#include <map>
#include <tuple>

namespace Net {

// Counts transferred bytes per transfer and in total, in ticks of fixed length, and gives the
// rates averaged over the last 20 ticks. Not locked: its owner drives it from one thread.
class RateMonitor {
 public:
  static constexpr int kHistory = 20;

  struct Item {
    qint64 total = 0;
    qint64 transferred = 0;
    qint64 current = 0;  // bytes of the running tick
    std::array<qint64, kHistory> history;
    Item() { history.fill(-1); }
  };

  explicit RateMonitor(int tickLen);

  // Called at each tick for each transfer: (id, bytes per second, transferred, total).
  void setFunc(std::function<void(qint64, qint64, qint64, qint64)> fn);
  void setTickLen(int tickLen);
  int tickLen() const { return m_tickLen; }

  // False, with nothing changed, when the id is already present.
  bool add(qint64 id, qint64 total);
  void remove(qint64 id);
  void progress(qint64 id, qint64 bytes);
  void tick();

  // (transferred, total, bytes per second) of one transfer; zeros for an unknown id.
  std::tuple<qint64, qint64, qint64> progress(qint64 id) const;
  // Bytes per second of all transfers together.
  qint64 globalProgress() const;

  static QString bps_to_string(qint64 bps, bool bits);

 private:
  qint64 factor() const;
  static qint64 average(const std::array<qint64, kHistory>& history);

  int m_tickLen;
  int m_tick = 0;
  std::map<qint64, Item> m_items;
  qint64 m_current = 0;
  std::array<qint64, kHistory> m_history;
  std::function<void(qint64, qint64, qint64, qint64)> m_fn;
};

}  // namespace Net
