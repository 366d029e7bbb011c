/*
 * Arranges items in wrapping rows. doLayout() holds the whole algorithm and runs in two modes:
 * setGeometry() lets it move the items, and heightForWidth() only wants the resulting height.
 * Sharing one pass keeps the reported height in step with the real placement. Spacing is looked up
 * during the pass, where -1 means that neither the constructor nor the parent gave a value.
 */
#include "gui/widgets/flowlayout.h"

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpace(hSpacing), m_vSpace(vSpacing) {
  setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing) : m_hSpace(hSpacing), m_vSpace(vSpacing) {
  setContentsMargins(margin, margin, margin, margin);
}

// The layout owns the items added to it; takeAt(0) returns null once the list is empty, which ends
// the loop.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

QSize FlowLayout::minimumSize() const {
  int width = -1;
  int height = -1;
  for (const QLayoutItem* item : m_items) {
    const QSize s = item->minimumSize();
    width = qMax(width, s.width());
    height = qMax(height, s.height());
  }
  const int m = margin();
  return QSize(width + 2 * m, height + 2 * m);
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  doLayout(rect, false);
}

QLayoutItem* FlowLayout::itemAt(int index) const { return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr; }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size()) return nullptr;
  return m_items.takeAt(index);
}

int FlowLayout::count() const { return m_items.size(); }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), true); }

// The size of the largest single item plus margins, not of a row; the height for a real width
// comes from heightForWidth().
QSize FlowLayout::sizeHint() const { return minimumSize(); }

int FlowLayout::horizontalSpacing() const {
  return m_hSpace >= 0 ? m_hSpace : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const { return m_vSpace >= 0 ? m_vSpace : smartSpacing(QStyle::PM_LayoutVerticalSpacing); }

int FlowLayout::smartSpacing(QStyle::PixelMetric pm) const {
  QObject* p = parent();
  if (!p) return -1;
  if (p->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(p);
    return widget->style()->pixelMetric(pm, nullptr, widget);
  }
  // A layout's parent is either a widget or another layout, which is what makes this cast valid.
  return static_cast<QLayout*>(p)->spacing();
}

int FlowLayout::doLayout(const QRect& rect, bool testOnly) const {
  int left = 0, top = 0, right = 0, bottom = 0;
  getContentsMargins(&left, &top, &right, &bottom);
  const int x0 = rect.x() + left;
  int y = rect.y() + top;
  // QRect::right() is x + width - 1, so for width 100 without margins the limit is 99.
  const int limit = rect.right() - right;
  int x = x0;
  int lineHeight = 0;
  for (QLayoutItem* item : m_items) {
    QWidget* widget = item->widget();
    int spaceX = horizontalSpacing();
    if (spaceX == -1 && widget)
      spaceX = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
    int spaceY = verticalSpacing();
    if (spaceY == -1 && widget)
      spaceY = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
    const QSize hint = item->sizeHint();
    int nextX = x + hint.width() + spaceX;
    // lineHeight is 0 at the start of a row, so an item wider than the space stays there instead
    // of leaving an empty row above it. With limit 99, spacing 5 and three 40x20 items, the second
    // ends at 85 and stays; the third would end at 130 and moves to x 0, y 25, for a total height
    // of 45.
    if (x + hint.width() > limit && lineHeight > 0) {
      x = x0;
      y = y + lineHeight + spaceY;
      nextX = x + hint.width() + spaceX;
      lineHeight = 0;
    }
    if (!testOnly) item->setGeometry(QRect(QPoint(x, y), hint));
    x = nextX;
    lineHeight = qMax(lineHeight, hint.height());
  }
  return y + lineHeight - rect.y() + bottom;
}
