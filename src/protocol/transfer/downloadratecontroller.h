#pragma once

#include <QMap>
#include <QObject>
#include <QSet>

class QTimer;

namespace Mftp {

// Keeps the downloads of one owner within a total bandwidth: byte budgets per 500 ms tick,
// optionally a rate of its own for a single download on top. Used only from its owner's thread.
class DownloadRateController : public QObject {
  Q_OBJECT
 public:
  static constexpr int TickMs = 500;
  // While any budget is left, no grant is smaller than this, so small remainders do not turn
  // into many tiny reads.
  static constexpr qint64 MinimumGrant = 512;

  DownloadRateController();

  // Starts the tick on the first call; sets the total rate on every call.
  void init(qint64 rate);
  qint64 rate() const { return m_rate; }
  qint64 reserveBytes(qint64 bytes, qint64 id);
  qint64 availiablePerTick() const;
  qint64 availiablePerTick(qint64 id) const;
  qint64 rateForId(qint64 id) const;
  QSet<qint64> starvedDownloads() const { return m_starved; }

 signals:
  void starvedDownloadsGogo();
  void otherDownloadsGogo();

 public slots:
  void addStarved(qlonglong id);
  void removeStarved(qlonglong id);
  void endRateControllerForId(qlonglong id);
  bool isSingleRated(qlonglong id);
  void changeRate(qlonglong rate);
  void changeRate(qlonglong rate, qlonglong id);

 private slots:
  void newSecond();

 private:
  static qint64 perTick(qint64 rate) { return rate / 2; }

  QSet<qint64> m_singleRated;
  QMap<qint64, qint64> m_idRates;
  QMap<qint64, qint64> m_idUsage;
  QSet<qint64> m_starved;
  bool m_limited = false;
  qint64 m_rate = 0;
  qint64 m_used = 0;
  QTimer* m_timer = nullptr;
};

}  // namespace Mftp
