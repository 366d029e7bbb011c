/*
 * Paints column 2 as a progress bar for rows with activity and leaves the other cells to the base
 * class. The model set by setDownloadModel() supplies both activity and progress; without it,
 * painting is the standard one.
 */
#include "gui/widgets/mwdownloaditemdelegate.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <cmath>

#include "gui/models/downloadmodel.h"

mwDownloadItemDelegate::mwDownloadItemDelegate(QWidget*, QObject*) : QStyledItemDelegate(nullptr) {}

mwDownloadItemDelegate::~mwDownloadItemDelegate() = default;

// Truncates rather than rounds: 0.456 gives 45.6 and so 45. A division by zero upstream arrives as
// NaN or infinity and gives 0.
int mwDownloadItemDelegate::percentFor(double progress) {
  const double percent = progress * 100.0;
  if (!std::isfinite(percent) || percent < 0) return 0;
  // Converting a double beyond int's range is undefined, so it is capped first.
  if (percent >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return int(percent);
}

void mwDownloadItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  if (index.column() != 2 || !m_model || !m_model->rowHasActivity(index.row())) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const int percent = percentFor(m_model->progressForRow(index.row()));
  QStyleOptionProgressBar bar;
  bar.state = QStyle::State_Enabled;
  bar.direction = QApplication::layoutDirection();
  bar.rect = option.rect;
  bar.fontMetrics = QApplication::fontMetrics();
  bar.minimum = 0;
  bar.maximum = 100;
  bar.progress = percent;
  bar.text = QStringLiteral("%1%").arg(percent);
  bar.textAlignment = Qt::AlignCenter;
  bar.textVisible = true;
  QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, painter);
}
