/*
 * Reports each close through hidden(), which hideEvent() emits before QMenu handles the hide; the
 * flag spans that call so that closedElsewhere(), connected to aboutToHide(), stays silent for the
 * same close.
 */
#include "gui/widgets/custommenu.h"

custommenu::custommenu(QWidget* parent) : QMenu(parent) {
  connect(this, &QMenu::aboutToHide, this, &custommenu::closedElsewhere);
}

custommenu::custommenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
  connect(this, &QMenu::aboutToHide, this, &custommenu::closedElsewhere);
}

bool custommenu::event(QEvent* event) { return QMenu::event(event); }

void custommenu::hideEvent(QHideEvent* event) {
  emit hidden();
  m_inHideEvent = true;
  QMenu::hideEvent(event);
  m_inHideEvent = false;
}

void custommenu::closedElsewhere() {
  if (!m_inHideEvent) emit hidden();
}
