/*
 * Watches direct children through an event filter that childEvent() installs and removes as
 * children come and go. Enter and leave events move the focus and set `hovered`, which decides
 * whether key events are reported.
 */
#include "gui/widgets/onhoverwidget.h"

#include <QChildEvent>
#include <QKeyEvent>

OnHoverWidget::OnHoverWidget(QWidget* parent) : QWidget(parent) {}

void OnHoverWidget::childEvent(QChildEvent* event) {
  QObject* child = event->child();
  if (event->added()) {
    if (!m_watched.contains(child)) {
      child->installEventFilter(this);
      m_watched.insert(child);
    }
  } else if (event->removed()) {
    if (m_watched.remove(child)) child->removeEventFilter(this);
  }
  QWidget::childEvent(event);
}

bool OnHoverWidget::eventFilter(QObject* watched, QEvent* event) {
  // The type is checked here and not in childEvent(), since a child can be announced before its
  // construction has finished.
  if (!m_watched.contains(watched) || !watched->isWidgetType()) return false;
  QWidget* child = static_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::KeyPress:
      keyPressed = true;
      if (hovered) emit key_toggle(Qt::Key(static_cast<QKeyEvent*>(event)->key()), true);
      break;
    case QEvent::KeyRelease:
      if (hovered && keyPressed) emit key_toggle(Qt::Key(static_cast<QKeyEvent*>(event)->key()), false);
      break;
    case QEvent::Enter:
      child->setFocus(Qt::OtherFocusReason);
      hovered = true;
      break;
    case QEvent::Leave:
      child->clearFocus();
      hovered = false;
      break;
    default:
      break;
  }
  return false;
}
