#pragma once

#include <QHash>
#include <QItemSelection>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTime>
#include <QWidget>
#include <memory>

#include "backup/schedule/mschedulerperiod.h"
#include "common/count.h"
#include "common/error.h"
#include "download/jobs/downloadjobdescription.h"
#include "gui/models/mwfolder.h"
#include "gui/models/mwmodelfilterproxy.h"
#include "protocol/core/proxysettings.h"
#include "server/accountinfo.h"
#include "settings/startupmode.h"

class QAction;
class QCheckBox;
class QGridLayout;
class QMenu;
class QSignalMapper;
class QSortFilterProxyModel;
class QTimer;
class MNetworkAccessManager;
class MWFile;
class MBreadCrumb;
class MSharedFileDelegate;
class mwDownloadItemDelegate;
class mwUploadItemDelegate;
class mwFolderDelegate;
class mwTableViewDelegate;
class MWMainWButton;
class MWMainWButtonManager;
class StartupWindow;
class UploadModel;
class UploadErrorModel;
class MountpointModel;
class DownloadModel;
class DownloadQueueModel;
class Ui_mwGui;
class searchButton;
class transformmodel;
class treeItem;
class treeModel;
class QLabel;
class QWidget;

namespace Mftp {
class stub;
}

// The client's main window: backup folders, the remote browser, transfers and settings behind a
// navigation bar, the account line with its upgrade link, and the two transfer footers. It lives
// only while it is open: the window manager builds it for each showing and deletes it when the
// user closes it, so everything that must outlast it is kept in the settings store, the shared
// models and the application state. GUI thread only.
class mwGui : public QWidget {
  Q_OBJECT

 public:
  mwGui(UploadModel* uploadModel, UploadErrorModel* uploadErrorModel, MountpointModel* mountpointModel,
        DownloadModel* downloadModel, DownloadQueueModel* downloadQueueModel, transformmodel* transformModel,
        QWidget* parent = nullptr);
  ~mwGui() override;

  Ui_mwGui* ui() const { return mUi; }

  // Account dialogs due when the window is shown: the lock dialog, else the account-full one.
  void check_if_show_dialogs();
  // The service disabled this version: the main controls go off and the user is offered the
  // update.
  void setException(QString text, QString informativeText);
  void setPauseButtonEnabled(bool enabled, QString text);
  void setBackgroundMode(bool on);
  bool backgroundMode() const { return mBackground; }
  // For the manager's checks: the exception box's title and the pause button's state.
  QString exceptionTitle() const { return mExceptionText; }
  bool pauseButtonEnabled() const;

  void get_xml(const QString& path);
  treeModel* remoteModel() const { return mTreeModel; }
  mwModelFilterProxy* remoteProxy() const { return mProxy; }
  QStringList breadcrumbNames() const;

 signals:
  void update_button_clicked();
  void move_sync_to(QString newpath);
  void sync_toggled(bool enabled);
  void download_job_started(DownloadJobDescription job);
  void getShareRequest(QString path, bool enable);
  void modelRefreshed(QModelIndex index);
  void windowClosedByUser();
  void clearDownloadsRequested();
  void paused_clicked();
  void pathScanRequest(QString path);
  void openExcludeWindowAtPath(QString mpname);
  void userRequestedRestart();
  void startCount(int which);
  void countCompleted(QString result, bool success);

 public slots:
  // The transfers page, on its uploads or its downloads tab.
  void showTransfers(bool uploads);
  void init();
  void setEmail(QString email);
  void ApplicationPaused();
  void ApplicationResumed();
  void gotXmlForPath(MWFolder folder);
  void gotShareInformation(QString path, QString publicurl, bool isShared, bool error);
  void sync_toggle_result(Error error);
  void sync_move_result(Error error);
  void syncFolderLocationChange(QString path);
  void launchDownloadContinueWindow(const QList<QModelIndex>& indexlist, bool createParentpath);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private slots:
  // Shell.
  void setAcountInfoText();
  void AccountInfoChanged(Molvo::AccountInfo info);
  void on_UpgradeLinkLabel_clicked();
  void on_AccountInfoLabel_clicked();
  void linkClicked(QString s);
  void on_pauseButton_clicked(bool checked);
  void startupChanged(StartupMode mode);
  void launchStartupWindow(StartupMode mode);
  void key_toggle(Qt::Key key, bool down);
  void on_showLogButton_clicked();
  void show_crash_reporter(bool force);

  // Remote browser.
  void updateListModel(treeItem* newroot, QModelIndex index);
  void folderFilled(treeItem* item);
  void b_BreadCrumbClicked(int index);
  void listDoubleclicked(QModelIndex index);
  void listClicked(QModelIndex index);
  void getFile(QString path, QModelIndex index);
  void search_searchResultReady(QList<MWFile*> files, bool ok, QString searchString);
  void search_extraSearchRequested();
  void search_extraSearchResultReady(QList<MWFile*> files, bool ok, QString searchString);
  void tableviewSelectionChanged(QItemSelection selected, QItemSelection deselected);
  void on_startDownloadButton_clicked();
  void contextMenuRequestedList(QPoint pos);
  void menuRequestDirectDownload();
  void downloadContinueWindowClosedByUser(bool);
  void downloadRevisionRequest(QModelIndex index);
  void menuRequestViewDetails();
  void launchFileDetailWindow(QModelIndex index, treeItem* file);
  void fileDetailWindowClosedByUser();
  void menuRequestShare();
  void shareLinkClicked(int row);
  void shareDialogWindowLaunchRequested(QModelIndex idx, treeItem* item);
  void getShareRequestPrepare(QString path, bool enable);
  void shareDialogWindowClosedByUser();
  void shareDialogWindowLaunchRequestedByFiledetailDialog(QModelIndex idx, treeItem* item);
  void stopSharingRequested(QModelIndex idx, treeItem* item);
  void menuRequestCopyPublicUrl();
  void menuRequestSelectAll();

  // Backup folders.
  void folderListSelectionChanged(QItemSelection selected, QItemSelection deselected);
  void on_folderView_doubleClicked(QModelIndex index);
  void folderView_doubleClicked();
  void add_error(Error err);
  void on_pushButton_2_clicked();
  void on_pushButton_3_clicked();
  void on_addFolderButtpn_clicked();
  void on_folderView_customContextMenuRequested(QPoint pos);
  void launchExcludeGuiAtPath(QString path);

  // Settings: general, bandwidth, proxy.
  void on_s_languageCombobox_currentIndexChanged(int index);
  void on_s_transferrateCombobox_currentIndexChanged(int index);
  void on_s_includehiddenfilesCheckbox_clicked(bool checked);
  void on_s_launchatStartUpCheckbox_clicked(bool checked);
  void on_s_notifyOnCompletedTransferCheckBox_clicked(bool checked);
  void on_s_unlinkPushbutton_clicked();
  void on_horizontalSlider_3_valueChanged(int value);
  void on_horizontalSlider_2_valueChanged(int value);
  void s_uploadRateChangeTrigger();
  void s_downloadRateChangeTrigger();
  void ulRateChangedByChanger(qint64 newbps);
  void dlRateChangedByChanger(qint64 newbps);
  void rateChangePerformUpload();
  void rateChangePerformDownload();
  void on_comboBox_3_currentIndexChanged(int index);
  void on_comboBox_currentIndexChanged(int index);
  void on_s_p_automaticproxyRadioButton_clicked();
  void on_s_p_noproxyRadiobutton_clicked();
  void on_s_p_manualproxyRadioButton_clicked();
  void on_s_p_authenticationCheckbox_clicked(bool checked);
  void manualProxyChanged(QString text);
  void on_s_p_manualProxyApplyButton_clicked();

  // Schedule.
  void toggleSchedulingWigdets(bool enabled);
  void s_UpdateWeekDaySelector(bool);
  void checkSetChanged(int = 0);
  void on_comboBox_2_activated(QString text);
  void on_s_ScheduledBackupApplyButton_clicked();
  void on_s_ScheduledBackupCancelChangesButton_clicked();
  void on_s_ScheduledStartAtTimeEdit_timeChanged(QTime time);
  void on_s_ScheduledStopAfterNHoursTimeEdit_timeChanged(QTime time);
  void on_s_p_automaticBackup_clicked();
  void on_s_p_scheduledBackup_clicked();
  void schedules(QList<MScheduler::MSchedulerPeriod> intervals, Error error);

  // Sync.
  void on_syncToggleCheckbox_clicked();
  void on_ChangeSyncFolderSelectLocationButton_clicked();

  // Transfers.
  void downloadProgressSlot(Count completed, Count total, qlonglong bps);
  void uploadProgressSlot(Count completed, Count total, qlonglong bps);
  void footerMouseClicked();
  void disconnect_downloadqueue_window();
  void on_uploadTableViewButton1_clicked();

 public:
  // Exposed for tests and the schedule tab's own use.
  static qint64 uploadRateOf(int position);
  static qint64 downloadRateOf(int position);
  static int positionOfUploadRate(qint64 rate);
  static int positionOfDownloadRate(qint64 rate);
  static QString dayOfWeek(int i);
  bool is_schedule_changed() const;
  void setupScheduledBackup(bool showScheduled);
  QCheckBox* dayBox(int index) const { return mDayIndex.value(index); }
  bool scheduledMode() const { return mScheduledMode; }
  void bandWithLabelRetext();

 private:
  void confirmRemoveFolders(QList<int> folderIds);
  // The row of the backup folder with this id now; invalid when it has gone.
  QModelIndex folderRow(int id) const;
  void retext();
  void setupNavigation();
  void setupLanguage();
  void setupProxy();
  void setupSettingsTabs();
  void setupScheduleTab();
  void setupFolderPage();
  void setupTransfers();
  void setupRemoteList();
  void openShareEditor(const QModelIndex& listIndex);
  void setupListActions();
  void b_addBreadCrumb(const QString& name, bool root, bool search = false);
  void b_popBreadCrumb();
  void b_updateBreadCrumbs(treeItem* item);
  void get_share_xml(const QString& path, bool enable);
  void takeListing(const QString& path, const QByteArray& body);
  void search_extraSearchRequested(treeItem* root);
  // Share buttons live only in the rows on screen: a folder of many files makes no widget per row.
  void openShareEditorsInView();
  void showListRoot(const QModelIndex& listIndex);
  void closeShareEditors();
  // Why a folder (or a share) could not be had, said as what it is: the service out of reach, a
  // folder that is no longer there, or an answer that could not be read.
  // `what` says what failed when it is not a listing.
  // A word over the empty list (a search that found nothing); gone when another folder shows.
  void showListMessage(const QString& text);
  void listingFailed(const Error& error, const QString& path, bool selfClick, const QString& what = QString());
  void dropWaiting(const QString& path);
  void setProxyFieldsEnabled(bool enabled);
  QModelIndex listRootSource() const;
  treeItem* itemOf(const QModelIndex& source) const;
  void openFolderMenuAction(int which);
  void showTransferBar(bool upload, Count completed, Count total, qlonglong bps);

  Ui_mwGui* mUi = nullptr;
  UploadModel* mUploadModel;
  UploadErrorModel* mUploadErrorModel;
  MountpointModel* mMountpointModel;
  DownloadModel* mDownloadModel;
  DownloadQueueModel* mDownloadQueueModel;
  transformmodel* mTransformModel;
  MNetworkAccessManager* mNetworkManager = nullptr;
  std::shared_ptr<Mftp::stub> mStub;
  QString mEmail;
  Molvo::AccountInfo mAccountInfo;
  QLabel* mListMessage = nullptr;
  QPointer<QObject> mLockDialog;
  QPointer<QObject> mAccountFullDialog;
  QPointer<StartupWindow> mStartupWindow;
  QAction* mEscapeAction = nullptr;
  bool mBackground = false;
  MWMainWButtonManager* mNavManager = nullptr;
  MWMainWButton* mGeneralButton = nullptr;
  MWMainWButton* mBrowseButton = nullptr;
  MWMainWButton* mDownloadsButton = nullptr;
  MWMainWButton* mSettingsButton = nullptr;
  QSignalMapper* mPageMapper = nullptr;
  searchButton* mSearchButton = nullptr;
  QGridLayout* mMenuLayout = nullptr;
  QList<QMetaObject::Connection> mConnections;
  QString mExceptionText;

  // Remote browser.
  treeModel* mTreeModel = nullptr;
  mwModelFilterProxy* mProxy = nullptr;
  bool mListingReceived = false;
  QSet<QString> mPendingListings;
  QMap<QString, QPersistentModelIndex> mFolderRequests;
  QMap<QString, QPersistentModelIndex> mRevisionRequests;
  // Folders whose listing is being put into the model, by path.
  QHash<QString, treeItem*> mFills;
  QHash<QString, QString> mLazySearches;
  QList<MBreadCrumb*> mCrumbs;
  QSignalMapper* mCrumbMapper = nullptr;
  QMap<QString, QPair<treeItem*, QPersistentModelIndex>> mShareRequests;
  QPointer<QWidget> mShareDialog;
  bool mShareDialogOpen = false;
  treeItem* mShareItem = nullptr;
  QPersistentModelIndex mShareIndex;
  QPointer<QWidget> mFileDetailDialog;
  QAction* mDownloadAction = nullptr;
  QAction* mDetailsAction = nullptr;
  QAction* mShareAction = nullptr;
  QAction* mCopyUrlAction = nullptr;
  QAction* mSelectAllAction = nullptr;

  // Backup folders.
  QMenu* mFolderMenu = nullptr;
  QAction* mSuspendAction = nullptr;
  QAction* mScanAction = nullptr;
  QAction* mExcludeAction = nullptr;
  QAction* mDeleteAction = nullptr;
  QAction* mShowErrorsAction = nullptr;
  int mContextFolder = -1;  // the folder the menu was opened on, by id: rows move while it is open
  QMetaObject::Connection mFolderSelection;

  // Settings.
  bool mLoading = false;
  QString mLanguage;
  bool mUseBits = false;
  int mProxyMode = 0;
  qint64 mUploadRate = 0;
  qint64 mDownloadRate = 0;
  bool mSliderGuard = false;
  bool mThreadsGuard = false;
  QTimer* mUploadTrigger = nullptr;
  QTimer* mDownloadTrigger = nullptr;
  QTimer* mUploadStore = nullptr;
  QTimer* mDownloadStore = nullptr;
  proxysettings mProxyUnderTest;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);

  // Schedule.
  QHash<int, QCheckBox*> mDayIndex;
  QHash<int, QCheckBox*> mDayValue;
  QHash<QCheckBox*, int> mBoxDay;
  QHash<QCheckBox*, QString> mBoxName;
  bool mScheduledMode = false;

  // Transfers.
  QPointer<QWidget> mDownloadQueueWindow;
  mwDownloadItemDelegate* mDownloadDelegate = nullptr;
  MSharedFileDelegate* mShareDelegate = nullptr;
  mwUploadItemDelegate* mUploadDelegate = nullptr;
  mwFolderDelegate* mFolderDelegate = nullptr;
  mwTableViewDelegate* mListDelegate = nullptr;
  QSet<int> mShareEditors;
};
