#pragma once

#include <QListWidget>

// A list that asks for the height of all its rows, so that a layout shows every row without
// scrolling (the set-up assistant's list of proposed backup folders).
class ResizeableListWidget : public QListWidget {
  Q_OBJECT

 public:
  explicit ResizeableListWidget(QWidget* parent = nullptr);

  // Empty: the scroll area's default. Else the width of column 0 and the height of row 0
  // times the number of rows, each with the frame round them, which would otherwise cut off
  // the last row.
  QSize sizeHint() const override;
};
