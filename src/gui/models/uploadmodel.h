#pragma once

#include <QAbstractListModel>

#include "common/count.h"

// The running uploads. The rows come with the main window; today it carries the totals that the
// tray's progress line shows.
class UploadModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit UploadModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool useBps() const { return m_useBps; }

 signals:
  void uploadProgress(Count completed, Count total, qlonglong bps);

 public slots:
  // Bits (true) or bytes per second in the speed texts.
  void setUseBps(bool bits);
  void setGlobalProgress(Count completed, Count total, qlonglong bps);

 private:
  bool m_useBps = false;
};
