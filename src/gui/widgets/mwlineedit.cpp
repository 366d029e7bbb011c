/*
 * Lets QLineEdit finish its own focus-out handling before lostFocus() is emitted.
 */
#include "gui/widgets/mwlineedit.h"

#include <QFocusEvent>

mwLineEdit::mwLineEdit(QWidget* parent) : QLineEdit(parent) {}

void mwLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  emit lostFocus();
}
