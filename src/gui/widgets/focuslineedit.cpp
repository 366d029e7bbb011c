/*
 * Announces focus changes after QLineEdit has processed them, and consumes Return before QLineEdit
 * sees it, so returnPressed() is not emitted for that key.
 */
#include "gui/widgets/focuslineedit.h"

#include <QKeyEvent>

focusLineEdit::focusLineEdit(QWidget* parent) : QLineEdit(parent) {}

void focusLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return) {
    emit returnKeyPressed();
    event->accept();
    return;
  }
  event->ignore();
  QLineEdit::keyPressEvent(event);
}

void focusLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  emit focussed(true);
}

void focusLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit focussed(false);
}
