#pragma once

#include <QWidget>

// A plain container with a pointing hand under the mouse; a release of any button over it
// emits mouseClicked() (the press alone does nothing).
class mouseoverWidget : public QWidget {
  Q_OBJECT

 public:
  explicit mouseoverWidget(QWidget* parent = nullptr);

 signals:
  void mouseClicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
};
