#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>
#include <memory>
#include <vector>

class QTimer;

namespace Mftp {
class UploadDevice;
}

// The process-wide controller of upload bandwidth and of the number of parallel uploads. Every
// upload device asks it on each read how many bytes it may hand to the network; with a limit
// in force it hands out a budget per 300 ms tick.
class RateController : public QObject {
  Q_OBJECT
 public:
  static constexpr int TickMs = 300;

  struct RatedObject {
    Mftp::UploadDevice* device = nullptr;
    qint64 lastServedTick = 0;
    // Its last request was cut short: it waits to be woken by the next tick.
    bool waiting = false;
  };
  struct Bursted {
    int id = 0;
    int burstsLeft = 1;
  };

  // Creates the one instance on the first call; later calls change nothing.
  static void initialize(int maxUploads, qint64 rate);
  static RateController* instance();
  // Bytes per tick of a rate in bytes per second.
  static qint64 rateFromTickLength(const qint64& rate);
  static int maxUploads();

  RateController(int maxUploads, qint64 rate);
  ~RateController() override;

  qint64 currentRate();

  int addUploadDevice(Mftp::UploadDevice* device);
  void removeUploadDevice(int id);

  qint64 requestBytes(qint64 id, qint64 want);
  qint64 request_bytes(int id, qint64 want);
  qint64 remaining_bytes(qint64 want);
  std::shared_ptr<Bursted> getBurst(int id);

 signals:
  void maxUploadsChanged(int uploads);

 public slots:
  void changeMaxUploads(int uploads);
  void changeRate(qlonglong newrate);
  void rateChanged(qlonglong newrate);

 private slots:
  void tick();

 private:
  qint64 openBudget(qint64 want);
  // The share of the budget for one request of a registered device; under the lock.
  qint64 grantTo(const std::shared_ptr<RatedObject>& self, int id, qint64 want);
  std::shared_ptr<Bursted> burstOf(int id);

  static RateController* mInst;
  static QMutex mMutex;

  qint64 m_lastId = 1;
  bool m_limited = false;
  QTimer* m_timer = nullptr;
  qint64 m_budget = 0;
  qint64 m_rate = 0;
  int m_maxUploads = 1;
  // Wider than a tick's budget can reach, so a high limit cannot overflow the counters.
  qint64 m_granted = 0;
  qint64 m_leftover = 0;
  qint64 m_credit = 0;
  qint64 m_tickNumber = 0;
  // Client-clock time of the previous tick, 0 before the first.
  qint64 m_lastTickMs = 0;
  QHash<int, std::shared_ptr<RatedObject>> m_devices;
  std::vector<std::shared_ptr<Bursted>> m_bursts;

  // The ids a tick still has to wake, and the device it is waking right now: a device that
  // closes in another thread waits for that call to end, so it is never woken once gone.
  QList<int> m_toWake;
  Mftp::UploadDevice* m_waking = nullptr;
  QWaitCondition m_wakeDone;
};
