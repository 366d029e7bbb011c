#include "gui/widgets/mlabelbutton.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

MLabelButton::MLabelButton(QWidget* parent) : QLabel(parent) {}

// The release reports the mouse's request; one from the keyboard goes its usual way.
bool MLabelButton::event(QEvent* event) {
  if (event->type() == QEvent::ContextMenu && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
    event->accept();
    return true;
  }
  return QLabel::event(event);
}

void MLabelButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton)
    emit customContextMenuRequested(event->localPos().toPoint());
  else
    emit clicked();
}

void MLabelButton::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }
