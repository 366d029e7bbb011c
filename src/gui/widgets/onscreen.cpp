#include "gui/widgets/onscreen.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

void placeOnScreen(QWidget* window) {
  if (!window) return;
  QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect free = screen->availableGeometry();
  // Room for the frame the window manager adds around the window.
  constexpr int kFrame = 40;
  const QSize room(qMax(200, free.width() - kFrame), qMax(150, free.height() - kFrame));
  QSize size = window->size().boundedTo(room);
  // Made narrower, wrapped text needs more lines: as much taller as the room allows.
  if (size.width() < window->width() && window->layout() && window->layout()->hasHeightForWidth())
    size.setHeight(qMin(room.height(), qMax(size.height(), window->layout()->totalHeightForWidth(size.width()))));
  if (size != window->size()) window->resize(size);
  if (!window->testAttribute(Qt::WA_Moved)) return;  // the window manager places it
  QPoint at = window->pos();
  at.setX(qBound(free.left(), at.x(), free.left() + free.width() - size.width() - kFrame / 2));
  at.setY(qBound(free.top(), at.y(), free.top() + free.height() - size.height() - kFrame));
  if (at != window->pos()) window->move(at);
}
