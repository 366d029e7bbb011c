/*
 * Computes the wanted height from the first row alone, so it fits lists whose rows are equally
 * high.
 */
#include "gui/widgets/resizeablelistwidget.h"

ResizeableListWidget::ResizeableListWidget(QWidget* parent) : QListWidget(parent) {}

QSize ResizeableListWidget::sizeHint() const {
  if (count() == 0) return QAbstractScrollArea::sizeHint();
  const int frame = 2 * frameWidth();
  return QSize(sizeHintForColumn(0) + frame, sizeHintForRow(0) * count() + frame);
}
