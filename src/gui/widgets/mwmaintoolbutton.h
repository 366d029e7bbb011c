#pragma once

#include <QLabel>
#include <QToolButton>

// The two parts of a navigation button (the picture and the caption). Each reports the
// pointer coming and going, so that the button they make up can change its look as one;
// neither does anything else on enter or leave.
class MWMainToolButton : public QToolButton {
  Q_OBJECT

 public:
  explicit MWMainToolButton(QWidget* parent = nullptr);

 signals:
  void mouseEnter();
  void mouseLeave();

 protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
};

class MWMainLabel : public QLabel {
  Q_OBJECT

 public:
  explicit MWMainLabel(QWidget* parent = nullptr);

 signals:
  void mouseEnter();
  void mouseLeave();

 protected:
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
};
