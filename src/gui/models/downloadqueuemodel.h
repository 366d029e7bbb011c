#pragma once

#include <QAbstractListModel>
#include <QList>

#include "download/jobs/downloadjobdescription.h"

// The list of download jobs the job manager reports. Only what its signals need so far.
class DownloadQueueModel : public QAbstractListModel {
  Q_OBJECT

 public:
  struct Row {
    int id = 0;
    DownloadJobDescription description;
    CountPair progress;
  };

  explicit DownloadQueueModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QList<Row> rows() const { return m_rows; }
  bool isPaused() const { return m_paused; }

 signals:
  // The user aborts the job.
  void abort_please(int id);

 public slots:
  void queue_started(int id, DownloadJobDescription description, CountPair total);
  void queue_updated(int id, CountPair total);
  void queue_completed(int id);
  // Marks the download queues as paused or not.
  void setPaused(bool paused);

 private:
  int rowOf(int id) const;
  QList<Row> m_rows;
  bool m_paused = false;
};
