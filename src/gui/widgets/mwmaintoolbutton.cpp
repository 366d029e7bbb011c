/*
 * Turns enter and leave events into signals for both classes. The base handlers are not called, so
 * the signals are the only effect.
 */
#include "gui/widgets/mwmaintoolbutton.h"

MWMainToolButton::MWMainToolButton(QWidget* parent) : QToolButton(parent) {}

void MWMainToolButton::enterEvent(QEvent*) { emit mouseEnter(); }

void MWMainToolButton::leaveEvent(QEvent*) { emit mouseLeave(); }

MWMainLabel::MWMainLabel(QWidget* parent) : QLabel(parent) {}

void MWMainLabel::enterEvent(QEvent*) { emit mouseEnter(); }

void MWMainLabel::leaveEvent(QEvent*) { emit mouseLeave(); }
