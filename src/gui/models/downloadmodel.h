#pragma once

#include <QAbstractListModel>
#include <QList>

#include "common/count.h"
#include "download/queue/downloadmodelitem.h"

// The list of single downloads the download manager reports. Only what its signals need so far.
class DownloadModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit DownloadModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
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
  QList<DownloadModelItem::Data> m_rows;
  QPair<Count, Count> m_progress;
  bool m_useBps = false;
};
