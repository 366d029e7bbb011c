/*
 * Creates the widget for a cell: a share button for a live file in column 3, otherwise an empty
 * widget. The proxy must be set before editors are created, or no cell gets a button. A button's
 * click goes through the signal mapper, which turns it into shareLinkClicked(row).
 */
#include "gui/widgets/msharedfiledelegate.h"

#include <QEvent>
#include <QSignalMapper>
#include <QSortFilterProxyModel>

#include "gui/models/treeitem.h"

MPushButtonAttr::MPushButtonAttr(bool shared, QWidget* parent) : QPushButton(parent) {
  // The button filters its own events, which is how eventFilter() sees its language change.
  installEventFilter(this);
  setShared(shared);
}

MPushButtonAttr::~MPushButtonAttr() = default;

void MPushButtonAttr::setShared(const int& shared) {
  m_shared = shared != 0;
  retext();
}

void MPushButtonAttr::retext() { setText(m_shared ? tr("Unshare") : tr("Share")); }

bool MPushButtonAttr::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::LanguageChange) {
    retext();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

MSharedFileDelegate::MSharedFileDelegate(QWidget*, QObject*) : QItemDelegate(nullptr), m_mapper(new QSignalMapper(this)) {
  connect(m_mapper, &QSignalMapper::mappedInt, this, &MSharedFileDelegate::shareLinkClicked);
}

MSharedFileDelegate::~MSharedFileDelegate() = default;

QWidget* MSharedFileDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  if (index.isValid() && index.column() == 3 && m_proxy) {
    const QModelIndex source = m_proxy->mapToSource(index);
    // Relies on the source model keeping a treeItem pointer in its indexes.
    const auto* item = source.isValid() ? static_cast<const treeItem*>(source.internalPointer()) : nullptr;
    if (item && item->isFile() && !item->isDeleted()) {
      auto* button = new MPushButtonAttr(item->isShared(), parent);
      button->setCursor(Qt::PointingHandCursor);
      // The row is the view's at the time the button is made.
      m_mapper->setMapping(button, index.row());
      connect(button, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
      return button;
    }
  }
  return new QWidget(parent);
}
