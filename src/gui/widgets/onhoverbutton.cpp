/*
 * Switches a button's text and click behaviour on the Control key. Enter, leave and key events
 * keep `hovered` and `modifierHeld` up to date, do_text() turns the latter into the text, and
 * mouseReleaseEvent() reads both to decide which signals go out.
 */
#include "gui/widgets/onhoverbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

OnHoverButton::OnHoverButton(QWidget* parent) : QPushButton(parent) {
  setAttribute(Qt::WA_MacShowFocusRect, false);
  do_text();
}

// Both texts belong to the generic context, where the translations keep them.
void OnHoverButton::do_text() {
  setText(modifierHeld ? QObject::tr("Show crash reporter") : QObject::tr("Open logfile location"));
}

void OnHoverButton::enterEvent(QEvent* event) {
  hovered = true;
  QWidget::enterEvent(event);
  setFocus(Qt::OtherFocusReason);
  do_text();
}

void OnHoverButton::leaveEvent(QEvent* event) {
  hovered = false;
  // Without the focus the button no longer hears Control being released, so the flag is dropped
  // here.
  modifierHeld = false;
  clearFocus();
  QWidget::leaveEvent(event);
  do_text();
}

void OnHoverButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Control) modifierHeld = true;
  QPushButton::keyPressEvent(event);
  do_text();
}

void OnHoverButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Control) modifierHeld = false;
  QAbstractButton::keyReleaseEvent(event);
  do_text();
}

// A handler of either signal may close the window the button is in.
void OnHoverButton::mouseReleaseEvent(QMouseEvent* event) {
  QPointer<OnHoverButton> self(this);
  if (modifierHeld && hovered) {
    emit ctrl_clicked(false);
    if (!self) return;
    modifierClick = true;
    QAbstractButton::mouseReleaseEvent(event);
    if (!self) return;
    modifierClick = false;
    hovered = true;
    // A window opened by a handler may receive the release of Control instead, so the key is taken
    // as released.
    modifierHeld = false;
  } else {
    QAbstractButton::mouseReleaseEvent(event);
    if (!self) return;
  }
  do_text();
}
