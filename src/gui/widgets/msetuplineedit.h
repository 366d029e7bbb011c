#pragma once

#include <QLineEdit>

class QMenu;

// A line edit without a context menu of its own: the context-menu request goes on to its
// parent.
class MSetupLineedit : public QLineEdit {
  Q_OBJECT

 public:
  explicit MSetupLineedit(QWidget* parent = nullptr);

 signals:
  void showthisplease(QMenu* menu);

 protected slots:
  void contextMenuEvent(QContextMenuEvent* e) override;
};
