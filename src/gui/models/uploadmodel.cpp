/*
 * Turns the upload engine's reports into table rows and an overall rate. An observer's callbacks
 * feed the upload slots: added and removed files change the rows at once, while progress and
 * totals are stored, marked as changed and announced together by a timer. Rows sit in a vector in
 * order of arrival, and a hash from id to row number finds them, so the two must change together.
 * Two rates are kept: one per file from its own samples, and one overall from a sliding window of
 * completed bytes.
 */
#include "gui/models/uploadmodel.h"

#include <QFileInfo>

#include "common/mlogger.h"
#include "common/util.h"
#include "upload/engine/uploadobserver.h"

namespace {
// The overall rate looks this far back.
constexpr qint64 kRateWindowMs = 5000;
}  // namespace

// The clock has to run before `observe` connects the engine, because the slots for progress and
// counts read it for their samples.
UploadModel::UploadModel(QObject* parent) : QAbstractTableModel(parent) {
  qRegisterMetaType<Count>("Count");
  m_clock.start();
  m_flushTimer.setSingleShot(true);
  m_flushTimer.setInterval(100);
  connect(&m_flushTimer, &QTimer::timeout, this, &UploadModel::flush);
  observe(mupl::uploadobserver::get());
}

UploadModel::~UploadModel() = default;

// The old observer is dropped before the rows are cleared, and the ids go with them, since ids of
// one engine mean nothing for the next. With a null engine the model simply ends up empty.
void UploadModel::observe(const std::shared_ptr<mupl::uploadobserver>& engine) {
  m_observer.reset();
  if (!m_rows.isEmpty()) {
    beginResetModel();
    m_rows.clear();
    m_rowById.clear();
    endResetModel();
  }
  if (!engine) return;
  m_observer = std::make_shared<mupl::observer>(engine);
  // The callbacks run in this thread (the observer's queued slots); the model outlives them, as
  // it owns the observer.
  m_observer->setAdded([this](int id, QString path, mupl::Action a, qint64 size) { uploadAdded(id, path, a, size); })
      ->setUpdated([this](int id, mupl::Action a, qint64 done, qint64 total) { uploadUpdated(id, a, done, total); })
      ->setRemoved([this](int id) { uploadRemoved(id); })
      ->setCounts([this](Count completed, Count total) { uploadCounts(completed, total); })
      ->setTags([this](int tag, Count completed, Count total) { emit folderProgress(tag, completed, total); });
}

int UploadModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int UploadModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

// Posted and Uploaded have no engine action here, so rows never take these states from a report.
// An action without a case of its own counts as queued.
UploadData::UploadAction UploadModel::stateOf(mupl::Action action) {
  switch (action) {
    case mupl::Checksum: return UploadData::Checksumming;
    case mupl::Checksummed: return UploadData::Checksummed;
    case mupl::ChecksumBlock: return UploadData::ChecksumRetry;
    case mupl::Allocate: return UploadData::Posting;
    case mupl::Upload: return UploadData::Uploading;
    case mupl::UploadError: return UploadData::UploadError;
    case mupl::DataChanged: return UploadData::DataChanged;
    case mupl::Queued:
    case mupl::Invalid:
    default: return UploadData::Added;
  }
}

QVariant UploadModel::data(const QModelIndex& index, int role) const {
  // The check also refuses rows and columns outside the table, so the row lookup below needs no
  // range test.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return QVariant();
  const UploadItem& row = m_rows.at(index.row());
  if (role == Qt::ToolTipRole && index.column() == FilenameColumn) return row.path;
  if (role != Qt::DisplayRole) return QVariant();
  switch (index.column()) {
    case FilenameColumn: return QFileInfo(row.path).fileName();
    case StateColumn:
      switch (row.state) {
        case UploadData::Added: return tr("Queued");
        case UploadData::Checksumming: return tr("Checksumming");
        case UploadData::Checksummed: return tr("Checksummed");
        case UploadData::ChecksumRetry: return tr("Waiting to checksum");
        case UploadData::Posting: return tr("Preparing");
        case UploadData::Posted: return tr("Prepared");
        case UploadData::Uploading: return tr("Uploading");
        case UploadData::Uploaded: return tr("Uploaded");
        case UploadData::UploadError: return tr("Error");
        case UploadData::DataChanged: return tr("Changed during upload");
      }
      // A state without a case above leaves the cell empty instead of running on into the progress
      // column.
      return QVariant();
    // The percentage is cut, not rounded: 999 of 1000 bytes show 99, and 100 appears only when all
    // bytes are done.
    case ProgressColumn: return int(progressForRow(index.row()) * 100.0);
    case SpeedColumn:
      return row.state == UploadData::Uploading && row.rate > 0 ? Util::SpeedFromBps(row.rate, m_useBps).trimmed() + QLatin1Char('s') : QString();
    case CompletedColumn: return Util::SizeCalc(row.done);
    case SizeColumn: return Util::SizeCalc(row.size);
    default: return QVariant();
  }
}

QVariant UploadModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  switch (section) {
    case FilenameColumn: return tr("Filename");
    case StateColumn: return tr("State");
    case ProgressColumn: return tr("Progress");
    case SpeedColumn: return tr("Speed");
    case CompletedColumn: return tr("Completed");
    case SizeColumn: return tr("Size");
    default: return QVariant();
  }
}

const UploadItem* UploadModel::itemForRow(int row) const {
  return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

double UploadModel::progressForRow(int row) const {
  const UploadItem* item = itemForRow(row);
  if (!item || item->size <= 0) return 0;
  if (item->state != UploadData::Checksumming && item->state != UploadData::Uploading) return 0;
  return qBound(0.0, double(item->done) / double(item->size), 1.0);
}

int UploadModel::rowOf(int id) const { return m_rowById.value(id, -1); }

void UploadModel::uploadAdded(int id, QString path, mupl::Action action, qint64 size) {
  // An id already listed keeps its row and path and starts again from 0 bytes done, so no id ever
  // has two rows.
  if (const int row = rowOf(id); row >= 0) {
    uploadUpdated(id, action, 0, size);
    return;
  }
  UploadItem item;
  item.id = id;
  item.path = path;
  item.state = stateOf(action);
  item.size = size;
  // The size before the append is the new row's number. The hash gets it before `endInsertRows`,
  // so that a slot reacting to the insertion can already look the id up.
  const int row = m_rows.size();
  beginInsertRows(QModelIndex(), row, row);
  m_rows.append(item);
  m_rowById.insert(id, row);
  endInsertRows();
  MLogger::logger(QStringLiteral("UPLOADS")).trace(QStringLiteral("Listed upload %1 in row %2").arg(path).arg(row));
}

void UploadModel::uploadUpdated(int id, mupl::Action action, qint64 completed, qint64 total) {
  const int row = rowOf(id);
  if (row < 0) return;
  UploadItem& item = m_rows[row];
  const UploadData::UploadAction state = stateOf(action);
  const qint64 now = m_clock.elapsed();
  // Each stage counts its bytes separately, so a new one discards the old sample and rate. This
  // must be compared before the state is overwritten below.
  if (state != item.state) {
    item.sampledAtMs = -1;
    item.rate = 0;
  }
  if (state == UploadData::Uploading) {
    // The first report of a stage, or a count that went backwards, only sets the base for the next
    // measurement.
    if (item.sampledAtMs < 0 || completed < item.sampledBytes) {
      item.sampledAtMs = now;
      item.sampledBytes = completed;
    } else if (now - item.sampledAtMs >= 500) {
      // With 1,000,000 bytes at 2000 ms and 1,600,000 at 2750 ms, the rate is 600,000 * 1000 / 750
      // = 800,000 bytes per second. Reports closer than 500 ms leave the base alone, so the
      // interval grows until it is long enough.
      item.rate = (completed - item.sampledBytes) * 1000 / (now - item.sampledAtMs);
      item.sampledAtMs = now;
      item.sampledBytes = completed;
    }
  }
  const bool stateChanged = item.state != state;
  item.state = state;
  item.done = completed;
  item.size = total;
  // A new stage shows at once; progress within one waits for the next showing.
  if (stateChanged)
    emit dataChanged(index(row, 0), index(row, SizeColumn));
  else
    m_rowsChanged = true;
  flushSoon();
}

void UploadModel::flushSoon() {
  // A running timer is not restarted; otherwise reports arriving faster than its interval would
  // put off the showing for as long as they kept coming.
  if (!m_flushTimer.isActive()) m_flushTimer.start();
}

void UploadModel::flush() {
  m_flushTimer.stop();
  // Which rows changed is not recorded, only that some did, so the whole table is announced.
  if (m_rowsChanged && !m_rows.isEmpty()) emit dataChanged(index(0, 0), index(m_rows.size() - 1, SizeColumn));
  m_rowsChanged = false;
  if (m_countsChanged) {
    m_countsChanged = false;
    emit uploadProgress(m_completed, m_total, bytesPerSecond());
  }
}

void UploadModel::uploadRemoved(int id) {
  const int row = rowOf(id);
  if (row < 0) return;
  beginRemoveRows(QModelIndex(), row, row);
  m_rows.remove(row);
  m_rowById.remove(id);
  // Rows below the removed one move up by one. With ids 7, 8, 9 in rows 0 to 2, removing 8 puts 9
  // in row 1, and the hash must say so before views hear of the removal.
  for (int r = row; r < m_rows.size(); ++r) m_rowById.insert(m_rows.at(r).id, r);
  endRemoveRows();
}

// Old samples leave from the front, but two are kept whatever their age, so a rate can still be
// formed when reports are further apart than the window.
void UploadModel::sample(qint64 bytes) {
  const qint64 now = m_clock.elapsed();
  if (bytes < m_lastCompleted) m_samples.clear();  // a new round of uploads
  m_lastCompleted = bytes;
  m_samples.emplace_back(now, bytes);
  while (m_samples.size() > 2 && now - m_samples.front().first > kRateWindowMs) m_samples.pop_front();
}

// The average between the oldest and newest sample: from 0 bytes at 1000 ms to 4,000,000 at 3000
// ms gives 2,000,000 bytes per second. It is 0 with fewer than two samples or no gain between
// them.
qint64 UploadModel::bytesPerSecond() const {
  if (m_samples.size() < 2) return 0;
  const auto& first = m_samples.front();
  const auto& last = m_samples.back();
  const qint64 ms = last.first - first.first;
  if (ms <= 0 || last.second <= first.second) return 0;
  return (last.second - first.second) * 1000 / ms;
}

void UploadModel::uploadCounts(Count completed, Count total) {
  // With no files left the window is emptied, so the next showing reports a rate of 0.
  if (total.files == 0) m_samples.clear();
  else sample(completed.bytes);
  m_completed = completed;
  m_total = total;
  m_countsChanged = true;
  flushSoon();
}

// Only the text changes; the stored rates stay in bytes per second, so repainting the speed column
// is enough.
void UploadModel::setUseBps(bool bits) {
  if (bits == m_useBps) return;
  m_useBps = bits;
  if (!m_rows.isEmpty()) emit dataChanged(index(0, SpeedColumn), index(m_rows.size() - 1, SpeedColumn));
}

// Goes straight to the listeners, without the timer and without touching the stored totals; the
// next counts from the engine replace what was shown.
void UploadModel::setGlobalProgress(Count completed, Count total, qlonglong bps) {
  emit uploadProgress(completed, total, bps);
}
