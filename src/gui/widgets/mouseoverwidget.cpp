/*
 * Reports mouse releases as clicks and switches the cursor on enter and leave.
 */
#include "gui/widgets/mouseoverwidget.h"

#include <QMouseEvent>

mouseoverWidget::mouseoverWidget(QWidget* parent) : QWidget(parent) {}

// Left empty so the press stays accepted and the release arrives here.
void mouseoverWidget::mousePressEvent(QMouseEvent*) {}

void mouseoverWidget::mouseReleaseEvent(QMouseEvent*) { emit mouseClicked(); }

void mouseoverWidget::enterEvent(QEvent*) { setCursor(Qt::PointingHandCursor); }

void mouseoverWidget::leaveEvent(QEvent*) { setCursor(Qt::ArrowCursor); }
