#pragma once

#include <QColor>
#include <QWidget>

// A spinning busy indicator: twelve capsules round a centre, the first one opaque and each
// following one, 30 degrees further back, a twelfth more transparent. While animated the
// bright capsule moves on 30 degrees every `delay` milliseconds. GUI thread only.
class QProgressIndicator : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
  Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
  Q_PROPERTY(QColor color READ color WRITE setColor)

 public:
  explicit QProgressIndicator(QWidget* parent = nullptr);

  // The measures of the capsules for a square of side w, whole pixels, cut toward zero.
  struct Capsules {
    int outerRadius = 0;
    int innerRadius = 0;
    int height = 0;
    int width = 0;
    int cornerRadius = 0;
  };
  static Capsules capsulesFor(int w);

  bool isAnimated() const;
  bool isDisplayedWhenStopped() const { return m_displayedWhenStopped; }
  int animationDelay() const { return m_delay; }
  QColor color() const { return m_color; }
  // The rotation of the first capsule, in degrees (0 to 359).
  int angle() const { return m_angle; }

  QSize sizeHint() const override;
  int heightForWidth(int w) const override;

 public slots:
  // Starts from the first position; a running animation keeps its one timer.
  void startAnimation();
  void stopAnimation();
  // A running animation goes on at once with the new delay.
  void setAnimationDelay(int delay);
  void setDisplayedWhenStopped(bool state);
  void setColor(QColor color);

 protected:
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_angle = 0;
  int m_timerId = -1;
  int m_delay = 40;
  bool m_displayedWhenStopped = false;
  QColor m_color = Qt::black;
};
