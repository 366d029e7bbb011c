#pragma once

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTimer>
#include <QHash>
#include <QVector>
#include <deque>
#include <memory>

#include "common/count.h"
#include "common/uploaddata.h"
#include "upload/model/uploadrequest.h"

namespace mupl {
class observer;
class uploadobserver;
}  // namespace mupl

// One running upload as the upload engine reports it.
struct UploadItem {
  int id = 0;
  QString path;
  UploadData::UploadAction state = UploadData::Added;
  qint64 size = 0;
  qint64 done = 0;
  // Bytes per second of this file, from its last two progress reports at least 0.5 s apart.
  qint64 rate = 0;
  qint64 sampledAtMs = -1;
  qint64 sampledBytes = 0;
};

// The running uploads, one row per file the upload engine is working on, and the overall
// progress that the tray and the main window show. The engine's observer lives on the upload
// thread; its reports reach this model queued, in the GUI thread.
class UploadModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { FilenameColumn = 0, StateColumn, ProgressColumn, SpeedColumn, CompletedColumn, SizeColumn };

  // Follows the upload engine's observer when the engine has been set up.
  explicit UploadModel(QObject* parent = nullptr);
  ~UploadModel() override;

  // Follows this engine observer (in place of any earlier one); null follows none.
  void observe(const std::shared_ptr<mupl::uploadobserver>& engine);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  bool useBps() const { return m_useBps; }

  // Null for a row outside the model.
  const UploadItem* itemForRow(int row) const;
  // Bytes done over the size while checksumming or uploading; 0 otherwise, for a size of 0 and
  // for a row outside the model.
  double progressForRow(int row) const;
  // The current overall rate, bytes per second, over the last few seconds.
  qint64 bytesPerSecond() const;

  static UploadData::UploadAction stateOf(mupl::Action action);

 signals:
  void uploadProgress(Count completed, Count total, qlonglong bps);
  // The uploads of one backup folder (the engine's tag), as the engine counts them: sent when a
  // file of it is queued or ends; (0, 0) once it has none left.
  void folderProgress(int folder, Count completed, Count total);

 public slots:
  // Bits (true) or bytes per second in the speed texts.
  void setUseBps(bool bits);
  void setGlobalProgress(Count completed, Count total, qlonglong bps);

  // The engine's reports.
  void uploadAdded(int id, QString path, mupl::Action action, qint64 size);
  void uploadUpdated(int id, mupl::Action action, qint64 completed, qint64 total);
  void uploadRemoved(int id);
  void uploadCounts(Count completed, Count total);

 private:
  int rowOf(int id) const;
  void sample(qint64 bytes);
  // The engine reports every few kilobytes of every file; the rows and the totals are shown at
  // most ten times a second, the latest values each time.
  void flush();
  void flushSoon();

  std::shared_ptr<mupl::observer> m_observer;
  QVector<UploadItem> m_rows;
  QHash<int, int> m_rowById;
  bool m_useBps = false;
  // (ms, completed bytes) samples for the rate.
  std::deque<std::pair<qint64, qint64>> m_samples;
  QElapsedTimer m_clock;
  qint64 m_lastCompleted = 0;
  QTimer m_flushTimer;
  bool m_rowsChanged = false;
  bool m_countsChanged = false;
  Count m_completed;
  Count m_total;
};
