#pragma once

#include <QItemDelegate>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include "common/mlogger.h"
#include "gui/dialogs/mfullscreenimageviewer.h"

class MLabelButton;
class QAction;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;
class mwModelFilterProxy;
class treeItem;
class treeModel;

// The Download and Share (Unshare) buttons of a revision row, in the table's column 3.
class mwFileDetailItemDelegate : public QItemDelegate {
  Q_OBJECT

 public:
  explicit mwFileDetailItemDelegate(QWidget* view = nullptr, QObject* parent = nullptr);

  void setProxyModel(QSortFilterProxyModel* proxy) { m_proxy = proxy; }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 signals:
  void buttonClicked(int row);
  void shareClicked(int row);

 private:
  QSortFilterProxyModel* m_proxy = nullptr;
};

// One remote file of the tree over the main window: its name, its folder, a preview when it is
// an image (stepping to the previous or next image of the same folder or search result, and a
// full-screen view on a double click) and its version history, with Download and Share per
// revision. A dimmed veil covers the main window with the box in the middle. It closes itself
// (Close, Download, Share): hidden, closedByUser(), deleted.
class mwFileDetailDialog : public QWidget {
  Q_OBJECT

 public:
  mwFileDetailDialog(treeModel* model, const QModelIndex& index, treeItem* item, QSize size, QWidget* parent = nullptr);
  ~mwFileDetailDialog() override;

  void quickSetup(const QModelIndex& index);
  void setupLocation(const QString& path);
  QModelIndex getNextImage(const QModelIndex& index) const;
  QModelIndex getPrevImage(const QModelIndex& index) const;
  void toggleLoading(const bool& loaded);

  // The folder shown for a remote path ("user/dev/Docs/a.jpg" gives "/dev/Docs").
  static QString folderOf(const QString& fullPath);

  treeItem* item() const { return m_item; }
  QModelIndex currentIndex() const { return m_index; }
  int errorCount() const { return m_errorCount; }
  bool givenUp() const { return m_errorCount > 4; }
  QLabel* filenameLabel() const { return m_filenameLabel; }
  QLabel* filepathValue() const { return m_filepathValue; }
  MLabelButton* preview() const { return m_iconLabel; }
  QLabel* loadingLabel() const { return m_loadingLabel; }
  QLabel* loadingRevisionLabel() const { return m_loadingRevisionLabel; }
  QTableView* tableView() const { return m_tableView; }
  QWidget* veil() const { return m_veil; }
  QPushButton* nextButton() const { return m_nextButton; }
  QPushButton* prevButton() const { return m_prevButton; }
  QPushButton* closeButton() const { return m_closeButton; }
  MFullScreenImageViewer* viewer() const { return m_viewer; }
  QList<QAction*> contextActions() const { return m_contextActions; }
  bool previewDotsRunning() const { return m_previewDots != nullptr; }
  bool loadingDotsRunning() const { return m_loadingDots != nullptr; }
  // For tests: the dots' step (100 ms).
  void setDotsInterval(int ms) { m_dotsMs = ms; }

 signals:
  void startDownloading(QModelIndex index);
  void startSharing(QModelIndex index, treeItem* item);
  void stopSharing(QModelIndex index, treeItem* item);
  void loadRevisions(QString path, QModelIndex index);
  void closedByUser();

 public slots:
  // The revisions of the file at index are in the model; for the file shown, show them.
  void modelRefreshed(QModelIndex index);
  void gotWMImage(QString uri, QString md5);

 private slots:
  void downloadClicked(int row);
  void shareClicked(int row);
  void on_pushButton_clicked();
  void on_nextButton_clicked();
  void on_prevButton_clicked();
  void start_animation();
  void animation_slot();
  void stop_animation();
  void start_initial_animation();
  void initial_animation_slot();
  void stop_initial_animation();
  void isNextLoaded();
  void isPreviousLoaded();
  void errorLoadingImage(QString uri, QString md5, QString errorString);
  void doubleClickedImage();
  void contextMenuRequested(QPoint pos);
  void fullscreenclosedbyuser();

 private:
  void centreBox(int boxHeight);
  void closeSelf();
  void preload(const QModelIndex& index);
  QString md5() const;
  QString path() const;
  void showPreview(const QString& md5);

  treeModel* m_model;
  treeItem* m_item;
  QPersistentModelIndex m_index;
  mwModelFilterProxy* m_proxy = nullptr;
  mwFileDetailItemDelegate* m_delegate = nullptr;
  int m_loadingBase = 0;
  QTimer* m_loadingDots = nullptr;
  int m_previewBase = 0;
  QTimer* m_previewDots = nullptr;
  int m_errorCount = 0;
  int m_dotsMs = 100;
  QList<QAction*> m_contextActions;
  bool m_listening = false;
  bool m_scaledListening = false;  // to the loader's showings read on the pool
  QSize m_size;
  QPointer<MFullScreenImageViewer> m_viewer;
  MLogger::Logger m_log;

  QWidget* m_veil = nullptr;
  QLabel* m_filenameLabel = nullptr;
  QLabel* m_filepathValue = nullptr;
  MLabelButton* m_iconLabel = nullptr;
  QWidget* m_strip = nullptr;
  QPushButton* m_prevButton = nullptr;
  QLabel* m_loadingLabel = nullptr;
  QPushButton* m_nextButton = nullptr;
  QLabel* m_versionHistoryLabel = nullptr;
  QLabel* m_fiveLatestLabel = nullptr;
  QLabel* m_loadingRevisionLabel = nullptr;
  QTableView* m_tableView = nullptr;
  QPushButton* m_closeButton = nullptr;
};
