#pragma once

#include <QMap>
#include <QObject>
#include <QStringList>

class QTimer;

// Shares a byte-rate limit among transfers that name themselves by an identifier. Time runs
// in ticks of half a second; each tick has an allowance, and so has each identifier with a
// rate of its own. Grants never exceed what is left of either, and both start afresh every
// tick, so a transfer that waits always gets its turn again.
class MRateController : public QObject {
  Q_OBJECT

 public:
  explicit MRateController(QObject* parent = nullptr);

  // Starts the tick on the first call; sets the total rate on every call.
  void init(qint64 rate);
  // How many of `bytes` may move now: all, part, or 0 when this tick's allowance is used up.
  qint64 reserveBytes(qint64 bytes, QString identifier);
  qint64 rateForId(QString identifier);
  QStringList starvedDownloads();

 public slots:
  void addStarved(QString identifier);
  void removeStarved(QString identifier);
  void endRateControllerForId(QString identifier);
  bool isSingleRated(QString identifier);
  void changeRate(qlonglong newRate);
  void changeRate(qlonglong newRate, QString identifier);
  qlonglong availiablePerTick();
  qlonglong availiablePerTick(QString identifier);

 signals:
  void starvedDownloadsGogo();
  void otherDownloadsGogo();

 private slots:
  void newSecond();

 private:
  static qint64 allowance(qint64 rate);

  QStringList m_singleRated;
  QMap<QString, qint64> m_rateById;
  QMap<QString, qint64> m_usedById;
  QStringList m_starved;
  bool m_active = false;
  qint64 m_rate = 0;
  qint64 m_used = 0;
  QTimer* m_timer = nullptr;
};
