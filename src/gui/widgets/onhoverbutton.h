#pragma once

#include <QPushButton>

// The log button of the settings page: it reads "Open logfile location", and "Show crash
// reporter" while the pointer is over it with the Control key held. A click with Control held
// emits ctrl_clicked(false) first and then the usual clicked(), during which
// `modifierClick` is set so that a clicked() handler can leave that click to the other one.
// The button takes the keyboard focus while the pointer is over it, so that it hears the key.
class OnHoverButton : public QPushButton {
  Q_OBJECT

 public:
  explicit OnHoverButton(QWidget* parent = nullptr);

  // Sets the text from `modifierHeld`; the main window calls it after setting the flag itself.
  void do_text();

  bool hovered = false;        // the pointer is over the button
  bool modifierHeld = false;   // the Control key is held (also set by the main window)
  bool modifierClick = false;  // only while a Control click's clicked() is being emitted

 signals:
  void ctrl_clicked(bool force);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
};
