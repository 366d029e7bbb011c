#pragma once

#include <QList>
#include <QMainWindow>
#include <QPersistentModelIndex>

#include "gui/models/imageloader.h"

class MDoubleClickLabel;
class QAction;
class QTimer;
class treeItem;
class treeModel;

// One image of the remote tree full screen on black: at once the cached large thumbnail, then
// the full-size image once fetched (after which both neighbours are fetched ahead). The arrow
// keys step to the next and previous image of the same folder or search result; Escape,
// Control+Return, a double click or the menu's "Exit fullscreen" leave it (closedByUser(),
// and it deletes itself).
class MFullScreenImageViewer : public QMainWindow {
  Q_OBJECT

 public:
  MFullScreenImageViewer(const QModelIndex& index, treeModel* model, treeItem* item, QWidget* parent = nullptr);
  ~MFullScreenImageViewer() override;

  QModelIndex getNextImage(const QModelIndex& index) const;
  QModelIndex getPrevImage(const QModelIndex& index) const;

  treeItem* item() const { return m_item; }
  QModelIndex currentIndex() const { return m_index; }
  MDoubleClickLabel* imageLabel() const { return m_iconLabel; }
  QList<QAction*> contextActions() const { return m_contextActions; }
  bool dotsRunning() const { return m_dots != nullptr; }

 signals:
  void closedByUser();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void escapePressed();
  void loadImage();
  void loadOriginalImage();
  void originalImageLoaded(QString md5);
  void nextImageClicked();
  void prevImageClicked();
  void start_animation();
  void animate();
  void stop_animation();
  void contextMenuRequested(QPoint pos);

 private:
  QString md5() const;
  void showPixmap(const QPixmap& pixmap);
  bool showScaled(MImageSize size);
  void listen();
  void step(const QModelIndex& to);

  MDoubleClickLabel* m_iconLabel = nullptr;
  treeItem* m_item;
  QPersistentModelIndex m_index;
  treeModel* m_model;
  QTimer* m_dots = nullptr;
  QList<QAction*> m_contextActions;
  int m_dotsBase = 0;
  bool m_listening = false;
};
