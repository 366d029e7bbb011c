/*
 * Draws a spinner from a single angle that a timer advances. Starting and stopping only create and
 * kill the timer, whose id doubles as the running flag: -1 means stopped. Each tick changes the
 * angle and requests a repaint.
 */
#include "gui/widgets/qprogressindicator.h"

#include <QPainter>
#include <QTimerEvent>

QProgressIndicator::QProgressIndicator(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
}

// For w = 20 the radii are 9 (from 9.5) and 3 (from 3.61), so a capsule is 6 high, 2 wide (from
// 2.1) and has corner radius 1. Above 32 the capsules are relatively slimmer.
QProgressIndicator::Capsules QProgressIndicator::capsulesFor(int w) {
  Capsules c;
  c.outerRadius = int((w - 1) * 0.5);
  c.innerRadius = int((w - 1) * 0.5 * 0.38);
  c.height = c.outerRadius - c.innerRadius;
  c.width = int(c.height * (w > 32 ? 0.23 : 0.35));
  c.cornerRadius = c.width / 2;
  return c;
}

bool QProgressIndicator::isAnimated() const { return m_timerId != -1; }

QSize QProgressIndicator::sizeHint() const { return QSize(20, 20); }

int QProgressIndicator::heightForWidth(int w) const { return w; }

void QProgressIndicator::startAnimation() {
  m_angle = 0;
  if (m_timerId == -1) m_timerId = startTimer(m_delay);
}

void QProgressIndicator::stopAnimation() {
  if (m_timerId != -1) killTimer(m_timerId);
  m_timerId = -1;
  // Repaints once more so that an indicator hidden when stopped disappears.
  update();
}

void QProgressIndicator::setAnimationDelay(int delay) {
  if (m_timerId != -1) {
    killTimer(m_timerId);
    m_delay = delay;
    m_timerId = startTimer(m_delay);
    return;
  }
  m_delay = delay;
}

void QProgressIndicator::setDisplayedWhenStopped(bool state) {
  m_displayedWhenStopped = state;
  update();
}

void QProgressIndicator::setColor(QColor color) {
  m_color = color;
  update();
}

void QProgressIndicator::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_timerId) {
    QWidget::timerEvent(event);
    return;
  }
  // Wraps from 330 to 0; at the default 40 ms a turn takes 12 ticks, or 480 ms.
  m_angle = (m_angle + 30) % 360;
  update();
}

void QProgressIndicator::paintEvent(QPaintEvent*) {
  if (!m_displayedWhenStopped && !isAnimated()) return;
  const int w = qMin(width(), height());
  const Capsules c = capsulesFor(w);

  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 12; ++i) {
    QColor color = m_color;
    color.setAlphaF(1.0 - (i / 12.0));
    p.setBrush(color);
    p.save();
    p.translate((width() - 1) / 2, (height() - 1) / 2);
    p.rotate(m_angle - i * 30.0);
    // Drawn upward from the centre, between the outer and inner radius; the rotation puts it in
    // its place.
    p.drawRoundedRect(int(-c.width * 0.5), -c.outerRadius, c.width, c.height, c.cornerRadius, c.cornerRadius,
                      Qt::AbsoluteSize);
    p.restore();
  }
}
