#pragma once

#include <QLineEdit>

// A line edit that reports each loss of the keyboard focus, whatever its reason.
class mwLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit mwLineEdit(QWidget* parent = nullptr);

 signals:
  void lostFocus();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};
