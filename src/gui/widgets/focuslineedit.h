#pragma once

#include <QLineEdit>

// The search box's line edit: it reports its focus, and Return (the main keyboard's, not the
// keypad's Enter) as returnKeyPressed() in place of QLineEdit's own handling of it.
class focusLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit focusLineEdit(QWidget* parent = nullptr);

 signals:
  void focussed(bool hasFocus);
  void returnKeyPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
