#pragma once

#include <QItemDelegate>
#include <QStyleOptionProgressBar>
#include <QStyledItemDelegate>
#include <functional>

#include "common/uploaddata.h"

class UploadModel;

// Draws the progress column (2) of the upload table as a bar with a percentage while a row is
// checksumming or uploading, and a full bar for a finished upload; other cells and states as
// the base delegate does.
class mwUploadItemDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Neither argument is used: the delegate is made without a parent.
  explicit mwUploadItemDelegate(QWidget* view = nullptr, QObject* parent = nullptr);

  void setDownloadModel(UploadModel* model);
  UploadModel* uploadModel() const { return m_model; }

  // What the delegate reads of a row: false when the row has no upload; else its state and
  // the fraction done. By default it asks the upload model (itemForRow, progressForRow).
  using RowReader = std::function<bool(int row, UploadData::UploadAction* state, double* fraction)>;
  void setRowReader(RowReader reader) { m_reader = std::move(reader); }

  // The bar of a row in a state and with a fraction done; false when the state draws no bar.
  static bool progressOption(UploadData::UploadAction state, double fraction, const QRect& rect,
                             QStyleOptionProgressBar* bar);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  bool readRow(int row, UploadData::UploadAction* state, double* fraction) const;

  UploadModel* m_model = nullptr;
  RowReader m_reader;
};

// Gives every row of the remote file table the height 40.
class mwTableViewDelegate : public QItemDelegate {
 public:
  mwTableViewDelegate() : QItemDelegate(nullptr) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
