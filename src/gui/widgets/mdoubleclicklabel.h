#pragma once

#include <QLabel>

// A label that reports a double click.
class MDoubleClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit MDoubleClickLabel(QWidget* parent = nullptr);

 signals:
  void doubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};
