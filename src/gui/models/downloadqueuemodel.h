#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QTimer>
#include <functional>

#include "download/jobs/downloadjobdescription.h"

// The download jobs (queues) the job manager reports, one row each, with the columns "Id",
// "From", "To", "Completed", "Total" and a last one for the row's button. A completed queue
// stays listed for 600 seconds unless cleared; an aborted one goes when it completes.
class DownloadQueueModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  struct Row {
    int id = 0;
    DownloadJobDescription description;
    CountPair progress;
    bool completed = false;
    bool aborting = false;
    qint64 completedAt = 0;  // seconds of the model's clock
  };

  explicit DownloadQueueModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QList<Row> rows() const { return m_rows; }
  bool isPaused() const { return m_paused; }
  // The jobs still running: neither completed nor being aborted.
  int runningCount() const;

  // Calls fn with the index of every row in the column, in row order.
  void doForEachRowAndColumn(std::function<void(QModelIndex)> fn, int column);

  // The clock of the removal of completed queues (seconds); tests set it.
  void setClock(std::function<qint64()> now) { m_now = std::move(now); }
  static constexpr qint64 kKeepCompletedSecs = 600;
  // How often the removal runs (10 s); tests shorten it.
  void setExpiryCheckInterval(int ms) { m_expiry.setInterval(ms); }
  // Removes the queues completed long enough ago; the 10-second timer calls it.
  void removeExpired();

 signals:
  // The user aborts the job.
  void abort_please(int id);
  // A queue completed.
  void rows_updated();

 public slots:
  void queue_started(int id, DownloadJobDescription description, CountPair total);
  void queue_updated(int id, CountPair total);
  void queue_completed(int id);
  // Marks the download queues as paused or not.
  void setPaused(bool paused);
  void abortDownloadQueue(int id);
  void clearDownloadQueue(int id);

 private:
  int rowOf(int id) const;
  void dropRow(int r);

  QList<Row> m_rows;
  bool m_paused = false;
  QTimer m_expiry;
  std::function<qint64()> m_now;
};
