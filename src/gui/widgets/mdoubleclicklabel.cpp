/*
 * Turns a double click into doubleClicked() without calling QLabel's handler.
 */
#include "gui/widgets/mdoubleclicklabel.h"

#include <QMouseEvent>

MDoubleClickLabel::MDoubleClickLabel(QWidget* parent) : QLabel(parent) {}

void MDoubleClickLabel::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }
