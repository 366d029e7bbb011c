/*
 * Paints upload progress without a widget per row: paint() reads a row's state and fraction, turns
 * them into a progress bar option and lets the application style draw it. Whenever one of these
 * steps yields nothing, the cell is drawn by the base class.
 */
#include "gui/widgets/mwuploaditemdelegate.h"

#include <QApplication>
#include <QPainter>

#include "gui/models/uploadmodel.h"

mwUploadItemDelegate::mwUploadItemDelegate(QWidget*, QObject*) : QStyledItemDelegate(nullptr) {}

void mwUploadItemDelegate::setDownloadModel(UploadModel* model) { m_model = model; }

// A reader that has been set replaces the model entirely. With neither reader nor model the row
// counts as having no upload.
bool mwUploadItemDelegate::readRow(int row, UploadData::UploadAction* state, double* fraction) const {
  if (m_reader) return m_reader(row, state, fraction);
  const UploadItem* item = m_model ? m_model->itemForRow(row) : nullptr;
  if (!item) return false;
  *state = item->state;
  *fraction = m_model->progressForRow(row);
  return true;
}

bool mwUploadItemDelegate::progressOption(UploadData::UploadAction state, double fraction, const QRect& rect,
                                          QStyleOptionProgressBar* bar) {
  int value = 0;
  switch (state) {
    case UploadData::Checksumming:
    case UploadData::Uploading:
      // Clamped, then cut to a whole number: 0.456 shows 45%, 0.999 shows 99% and 1.2 shows 100%.
      value = int(qBound(0.0, fraction * 100.0, 100.0));
      break;
    case UploadData::Uploaded:
      // The model counts a finished upload as nothing done; it is all done.
      value = 100;
      break;
    default:
      // Returns before `bar` is touched, so the caller must not draw it.
      return false;
  }
  bar->state = QStyle::State_Enabled;
  bar->direction = QApplication::layoutDirection();
  bar->rect = rect;
  bar->fontMetrics = QApplication::fontMetrics();
  bar->minimum = 0;
  bar->maximum = 100;
  bar->progress = value;
  bar->text = QStringLiteral("%1%").arg(value);
  bar->textAlignment = Qt::AlignCenter;
  bar->textVisible = true;
  return true;
}

void mwUploadItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  UploadData::UploadAction state = UploadData::Added;
  double fraction = 0;
  QStyleOptionProgressBar bar;
  // The column is tested first, so cells of other columns do not cause a row lookup.
  if (index.column() != 2 || !readRow(index.row(), &state, &fraction) ||
      !progressOption(state, fraction, option.rect, &bar)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter, nullptr);
}

QSize mwTableViewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QSize(QItemDelegate::sizeHint(option, index).width(), 40);
}
