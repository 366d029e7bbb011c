#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QTimer>

#include "common/count.h"
#include "download/queue/downloadmodelitem.h"

// The single downloads the download manager reports, one row each, with the columns
// "Filename", "State", "Progress", "Speed", "Completed" and "Size". Row states: 0 queued,
// 1 confirming, 2 downloading, 3 error, 4 authentication error, 5 completed.
class DownloadModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit DownloadModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // True while the row's download is confirming or downloading.
  bool rowHasActivity(int row) const;
  // The fraction received; 0 for a row past the end or without a known total.
  double progressForRow(int row) const;
  QList<DownloadModelItem::Data> rows() const { return m_rows; }
  QPair<Count, Count> globalProgress() const { return m_progress; }
  bool useBps() const { return m_useBps; }

 signals:
  // The totals of the downloads, after each progress report; bps is the current speed.
  void downloadProgress(Count completed, Count total, qlonglong bps);

 public slots:
  void addDownload(DownloadModelItem::Data data);
  void updateDownload(DownloadModelItem::Data data);
  void addProgress(int id, qlonglong bytes, qlonglong total);
  void removeDownload(int id);
  void setGlobalProgress(Count completed, Count total);
  // Bits (true) or bytes per second in the speed texts.
  void setUseBps(bool bits);

 private:
  int rowOf(qint64 id) const;
  // Progress is shown at most ten times a second, the latest values each time.
  void flush();
  QList<DownloadModelItem::Data> m_rows;
  QTimer m_flushTimer;
  bool m_rowsChanged = false;
  bool m_progressChanged = false;
  QPair<Count, Count> m_progress;
  bool m_useBps = false;
};
