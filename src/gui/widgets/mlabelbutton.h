#pragma once

#include <QLabel>

// A label that acts as a button. Releasing the right button over it asks for a context menu
// (customContextMenuRequested, at the release position in the label's own coordinates, as
// every context-menu request is given); releasing any other button is clicked(); a double
// click is doubleClicked(). None of these reaches QLabel. A right click asks once: the mouse's
// context-menu event is taken, so neither Qt (which asks on the press under the custom
// policy) nor a parent's menu answers it as well.
class MLabelButton : public QLabel {
  Q_OBJECT

 public:
  explicit MLabelButton(QWidget* parent = nullptr);

 signals:
  void clicked();
  void doubleClicked();

 protected:
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};
