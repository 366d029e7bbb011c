/*
 * Runs the main window: it fills the generated form, builds the page buttons and keeps the widgets
 * in step with the application's state and the settings. Changes come in as signals from
 * ApplicationState and MWSettings, and slots such as AccountInfoChanged, ApplicationPaused and
 * startupChanged turn them into texts, visibility and dialogs. What the user wants goes out as
 * signals: paused_clicked, windowClosedByUser and update_button_clicked. Until startup is done an
 * overlay covers the window and its size is pinned. Dialogs and prompts can outlive the window, so
 * their callbacks hold it through a QPointer.
 */
#include "gui/mainwindow/mwgui.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QApplication>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalMapper>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QUrl>

#include "common/mlogger.h"
#include "common/mnetworkaccessmanager.h"
#include "crashreporter/reportcrashtask.h"
#include "gui/dialogs/mdialog.h"
#include "gui/dialogs/startupwindow.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/treemodel.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/prompt.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/mlabelbutton.h"
#include "gui/widgets/msharedfiledelegate.h"
#include "gui/widgets/mbreadcrumb.h"
#include "gui/widgets/mwdownloaditemdelegate.h"
#include "gui/widgets/mwfolderdelegate.h"
#include "gui/widgets/mwuploaditemdelegate.h"
#include "gui/widgets/mwmaintoolbutton.h"
#include "gui/widgets/mwmainwbutton.h"
#include "gui/widgets/onhoverbutton.h"
#include "gui/widgets/onhoverwidget.h"
#include "gui/widgets/searchbutton.h"
#include "protocol/core/stub.h"
#include "server/applicationstate.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

namespace {

MLogger::Logger mwguiLog() { return MLogger::logger(QStringLiteral("GUI")); }

QString product() { return WhiteLabel::Get()->productDisplayName(); }

}  // namespace

mwGui::mwGui(UploadModel* uploadModel, UploadErrorModel* uploadErrorModel, MountpointModel* mountpointModel,
             DownloadModel* downloadModel, DownloadQueueModel* downloadQueueModel, transformmodel* transformModel,
             QWidget* parent)
    : QWidget(parent),
      mUploadModel(uploadModel),
      mUploadErrorModel(uploadErrorModel),
      mMountpointModel(mountpointModel),
      mDownloadModel(downloadModel),
      mDownloadQueueModel(downloadQueueModel),
      mTransformModel(transformModel) {
  // Registered by name so that values of these types can travel through queued signal connections.
  qRegisterMetaType<StartupMode>("StartupMode");
  qRegisterMetaType<Molvo::AccountInfo>("Molvo::AccountInfo");
  mNetworkManager = new MNetworkAccessManager;
  mNetworkManager->setParent(this);
  mStub = Mftp::stub::create();
  mUi = new Ui_mwGui;
  mUi->setupUi(this);

  // The sync tab as the store has it.
  MWSettings* settings = MWSettings::instance();
  // Sync counts as on only when it is both set up and started; set up but stopped leaves the box
  // unchecked and the folder field and its button disabled.
  const bool syncOn = settings->sync_is_setup() && settings->sync_is_started();
  mUi->syncToggleCheckbox->setChecked(syncOn);
  mUi->SyncFolderLocationLineedit->setText(settings->SyncFolderLocation());
  mUi->SyncFolderLocationLineedit->setEnabled(syncOn);
  mUi->ChangeSyncFolderSelectLocationButton->setEnabled(syncOn);

  mUi->debug_button->hide();
  mUi->debug_button_2->hide();

  connect(mUi->showLogButton, &OnHoverButton::ctrl_clicked, this, &mwGui::show_crash_reporter);
  if (auto* state = Molvo::ApplicationState::instance()) {
    connect(state, &Molvo::ApplicationState::AccountInfoChanged, this, &mwGui::AccountInfoChanged);
    connect(state, &Molvo::ApplicationState::ApplicationPaused, this, &mwGui::ApplicationPaused);
    connect(state, &Molvo::ApplicationState::ApplicationResumed, this, &mwGui::ApplicationResumed);
  }

  mUi->tabWidget_2->setTabText(4, tr("Sync"));
  mUi->SyncFolderLocationLineedit->setText(settings->SyncFolderLocation());
  mUi->SyncFolderLocationLineedit->setReadOnly(true);

  mUi->tableView->setStyleSheet(
      QStringLiteral("QTableView{ selection-background-color: %1; selection-color: #333333; }"
                     "QTableView::item:focus:selected { color:white;}"
                     "QPushButton{\tborder:0px;\tbackground-color: rgba(255, 255, 255, 0);\ttext-align:left; color: %2;"
                     " text-decoration:underline;}QPushButton::hover { color: #DB165E; }")
          .arg(WhiteLabel::Get()->selectionBackgroundColor(), WhiteLabel::Get()->linkColor()));

  setupSettingsTabs();
  setupScheduleTab();
  mUi->uploadTableViewButton1->hide();
  setupFolderPage();

  // Closing by keyboard: Ctrl+W always, Escape unless a dialog of the window is up.
  auto* closeAction = new QAction(this);
  closeAction->setShortcut(Qt::CTRL + Qt::Key_W);
  addAction(closeAction);
  // Connected signal to signal: the shortcut reports the wish to close and does not close the
  // window itself. closeEvent sends the same signal, so the receiver handles both ways alike.
  connect(closeAction, &QAction::triggered, this, &mwGui::windowClosedByUser);
  mEscapeAction = new QAction(this);
  mEscapeAction->setShortcut(Qt::Key_Escape);
  addAction(mEscapeAction);
  connect(mEscapeAction, &QAction::triggered, this, &mwGui::windowClosedByUser);

  setAcountInfoText();
  setupTransfers();
  setupNavigation();
  setupListActions();
  setupRemoteList();

  mUi->stackedWidget->setCurrentIndex(0);
  // Page 0 belongs to the General button, so the button is brought in line with the page just set.
  // The button is created by setupNavigation, which therefore has to run first.
  if (!mGeneralButton->selected) mGeneralButton->clickedEvent();
  mUi->startDownloadButton->setEnabled(false);

  mUi->AccountInfoLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  connect(mUi->AccountInfoLabel, &QLabel::linkActivated, this, &mwGui::linkClicked);

  setWindowTitle(WhiteLabel::Get()->windowTitle());
  setMinimumSize(745, 400);
  resize(745, 550);
  mUi->tabWidget_2->setCurrentIndex(0);
  mUi->tabWidget->setCurrentIndex(0);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Centres on the area left free by panels and taskbars. On a free area of 1920 by 1040 at the
    // origin, a frame of 745 by 550 gets its top left corner at 587, 245.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }

  setFocusPolicy(Qt::StrongFocus);
  setFocus(Qt::OtherFocusReason);
  // The signals connected above tell of later changes only, so the present account and pause state
  // are fetched once by hand.
  AccountInfoChanged(Molvo::ApplicationState::accountInfo());
  if (Molvo::ApplicationState::isPaused()) ApplicationPaused();

  connect(settings, &MWSettings::startupModeChanged, this, &mwGui::startupChanged);
  // Has to come after the resize: in a mode before Done the overlay is built with size() and the
  // window is pinned to that size.
  startupChanged(settings->startupMode());

  mUi->s_UseScheduleApplyButtonWidget->hide();
  mLoading = false;
  connect(mUi->hovertab, &OnHoverWidget::key_toggle, this, &mwGui::key_toggle);
  mUi->windows_use_scaling_widget->hide();

  retext();
  init();
}

// Order matters here. The alive flag is cleared and the stored connections are cut first, so that
// nothing they link calls into a window being torn down. Pending rate changes are then carried out
// while the form still exists, triggers before stores, so a store timer started by a trigger would
// still be caught. The form and the helper objects go last.
mwGui::~mwGui() {
  *mAlive = false;
  for (const QMetaObject::Connection& c : mConnections) disconnect(c);
  // A rate still waiting for its quiet time is the user's last choice: it is kept.
  if (mUploadTrigger && mUploadTrigger->isActive()) s_uploadRateChangeTrigger();
  if (mDownloadTrigger && mDownloadTrigger->isActive()) s_downloadRateChangeTrigger();
  if (mUploadStore && mUploadStore->isActive()) rateChangePerformUpload();
  if (mDownloadStore && mDownloadStore->isActive()) rateChangePerformDownload();
  delete mUi;
  // Set to null as well, because changeEvent tests mUi before it touches the form.
  mUi = nullptr;
  if (mNavManager) mNavManager->deleteLater();
  if (mTreeModel) mTreeModel->deleteLater();
  if (mProxy) mProxy->deleteLater();
  if (mShareDelegate) mShareDelegate->deleteLater();
  if (mUploadDelegate) mUploadDelegate->deleteLater();
  if (mListDelegate) mListDelegate->deleteLater();
  if (mFolderDelegate) mFolderDelegate->deleteLater();
  // A delegate with a parent is deleted by that parent; only one without is deleted here.
  if (mDownloadDelegate && !mDownloadDelegate->parent()) mDownloadDelegate->deleteLater();
}

// Asks for the folder listing once the setup is complete. Before that it connects itself to
// setupComplete and returns, to be run again by that signal; the unique connection keeps repeated
// early calls from adding up to several runs.
void mwGui::init() {
  MWSettings* settings = MWSettings::instance();
  if (settings->hasSetupCompleted()) {
    get_xml(settings->uname());
  } else {
    connect(settings, &MWSettings::setupComplete, this, &mwGui::init, Qt::UniqueConnection);
  }
}

// Creates the page buttons and links them to the stacked widget through one signal mapper. A click
// on the Downloads button makes the mapper send 2, which becomes the current index, so the numbers
// in the table below must follow the order of the pages in the form.
void mwGui::setupNavigation() {
  mPageMapper = new QSignalMapper(this);
  connect(mPageMapper, &QSignalMapper::mappedInt, mUi->stackedWidget,
          &QStackedWidget::setCurrentIndex);
  mNavManager = new MWMainWButtonManager;
  auto* logo = new QLabel(this);
  logo->setFixedSize(115, 71);
  logo->setMargin(0);
  logo->setAlignment(Qt::AlignHCenter);
  logo->setPixmap(QIcon(QStringLiteral(":/images/appicons/images/appicons/gui_logo_left.png"))
                      .pixmap(QSize(115, 71), QIcon::Normal, QIcon::Off));
  struct Page {
    // A reference to the member pointer: assigning p.button in the loop fills mGeneralButton and
    // its siblings, even though the table itself is const.
    MWMainWButton*& button;
    const char* name;
    int index;
  };
  const Page pages[] = {{mGeneralButton, "General", 0},
                        {mBrowseButton, "Browse", 1},
                        {mDownloadsButton, "Downloads", 2},
                        {mSettingsButton, "Settings", 3}};
  for (const Page& p : pages) {
    // These names are not translated; the captions the user reads are set by retext.
    p.button = new MWMainWButton(QString::fromLatin1(p.name), this);
    p.button->setParent(this);
    mNavManager->addButton(p.button);
    mPageMapper->setMapping(p.button, p.index);
    connect(p.button, &MWMainWButton::mouseClicked, mPageMapper, QOverload<>::of(&QSignalMapper::map));
  }
  mSearchButton = new searchButton(this);
  connect(mSearchButton, &searchButton::searchResultNeedsPresentation, this, &mwGui::search_searchResultReady);

  mMenuLayout = new QGridLayout;
  mMenuLayout->setHorizontalSpacing(0);
  mMenuLayout->setVerticalSpacing(0);
  mMenuLayout->setContentsMargins(0, 0, 0, 0);
  mMenuLayout->setSpacing(0);
  // Column of the first button. With the logo in column 0 the buttons take 1 to 4 and the search
  // 5; without it they move to 0 to 3 and 4.
  int o = 0;
  if (WhiteLabel::Get()->showsToolbarLogo()) {
    mMenuLayout->addWidget(logo, 0, 0, Qt::AlignLeft);
    o = 1;
  } else {
    logo->hide();
  }
  mMenuLayout->addWidget(mGeneralButton, 0, o, Qt::AlignLeft);
  mMenuLayout->addWidget(mBrowseButton, 0, o + 1, Qt::AlignLeft);
  mMenuLayout->addWidget(mDownloadsButton, 0, o + 2, Qt::AlignLeft);
  mMenuLayout->addWidget(mSettingsButton, 0, o + 3, Qt::AlignLeft);
  mMenuLayout->addWidget(mSearchButton, 0, o + 4, Qt::AlignRight);
  mUi->menuFrame->setLayout(mMenuLayout);
  mUi->menuFrame->setStyleSheet(
      WhiteLabel::Get()->usesWhiteLabelImages()
          ? QStringLiteral("#menuFrame{ background-image: url(:/images/images/buttons/toolbar_bg.png);alignment:justify; }")
          : QStringLiteral(
                "#menuFrame{ background-image: url(:/images/non-wl-images/guibuttons/toolbar_bg.png);alignment:justify; }"));
}

// Sets the texts that depend on the product name or differ from the form's own. It runs at the end
// of the constructor and after each language change, and there it must follow retranslateUi, which
// would otherwise put the form's texts back.
void mwGui::retext() {
  const QString p = product();
  mUi->clearDownloadsButton->setText(tr("Manage downloads..."));
  // The four page buttons are created together, so testing one covers them all.
  if (mGeneralButton) {
    mGeneralButton->caption->setText(tr("Backup"));
    mBrowseButton->caption->setText(tr("Restore"));
    mDownloadsButton->caption->setText(tr("Transfers"));
    mSettingsButton->caption->setText(tr("Settings"));
  }
  mUi->run_scheduled_backup_for_label->setText(tr("Run for"));
  mUi->l_bw_d_u->setText(tr("Unlimited"));
  mUi->l_bw_u_u->setText(tr("Unlimited"));
  if (mSearchButton) mSearchButton->reText();
  mUi->syncToggleGroupBox->setTitle(tr("Enable the %1 Sync folder on this computer").arg(p));
  mUi->syncToggleCheckbox->setText(tr("Sync %1 to this computer").arg(p));
  mUi->syncFolderLocationGroupBox->setTitle(tr("Location of the sync folder"));
  mUi->ChangeSyncFolderSelectLocationButton->setText(tr("Change..."));
  if (mDetailsAction) mDetailsAction->setText(tr("View detailed file information"));
  if (mSelectAllAction) mSelectAllAction->setText(tr("Select all"));
  for (int i = 0; i < 7; ++i)
    if (QCheckBox* box = mDayIndex.value(i)) box->setText(dayOfWeek(i));
  mUi->s_launchatStartUpCheckbox->setText(tr("Launch %1 at startup").arg(p));
  mUi->label_3->setText(tr("At startup: "));
  setWindowTitle(WhiteLabel::Get()->windowTitle());
  // While the button is disabled it shows a passing text such as "Pausing...", which must stay
  // until the change is reported; that text keeps its old language until then.
  if (mUi->pauseButton->isEnabled())
    mUi->pauseButton->setText(Molvo::ApplicationState::isPaused() ? tr("Resume %1...").arg(p) : tr("Pause %1...").arg(p));
  // Builds the upgrade link and the account line anew in the current language.
  AccountInfoChanged(Molvo::ApplicationState::accountInfo());
}

void mwGui::changeEvent(QEvent* event) {
  if (event->type() != QEvent::LanguageChange || !mUi) return;
  mwguiLog().trace(QStringLiteral("language change event start"));
  // The form fills the schedule box anew, which would show the first preset, not the stored one.
  const int preset = mUi->comboBox_2->currentIndex();
  mUi->retranslateUi(this);
  mUi->comboBox_2->setCurrentIndex(preset);
  // A language set elsewhere (the fallback to English for one without a catalog) shows in the
  // box too, without being stored again.
  {
    const QSignalBlocker quiet(mUi->s_languageCombobox);
    // Gives -1 when the stored language is not in the box; the selection is then left as it is.
    const int stored = mUi->s_languageCombobox->findData(MWSettings::instance()->language(), Qt::UserRole,
                                                         Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (stored >= 0) mUi->s_languageCombobox->setCurrentIndex(stored);
  }
  // This title is set in code and not taken from the form, so it is set again after retranslateUi.
  mUi->tabWidget_2->setTabText(4, tr("Sync"));
  retext();
  if (mTreeModel) mTreeModel->retranslate();
  mwguiLog().trace(QStringLiteral("language change event end"));
}

void mwGui::closeEvent(QCloseEvent* event) {
  event->accept();
  emit windowClosedByUser();
}

// Switches between the startup overlay and normal use. Done is tested first, so its own number
// does not matter; modes 0 to 5 show or update the overlay, and other values change nothing.
void mwGui::startupChanged(StartupMode mode) {
  const int m = int(mode);
  if (mode == StartupMode::Done) {
    mUi->UpgradeLinkLabel->setVisible(mAccountInfo.isLoggedIn() && !mAccountInfo.isUnlimited());
    mUi->AccountInfoLabel->show();
    if (mStartupWindow) {
      // The overlay keeps its last state up its minimum time, then removes itself.
      mStartupWindow->launch(StartupMode::Done);
      setBackgroundMode(false);
      // Lets go of an overlay that may still be on screen for a moment; should startup begin
      // again, launchStartupWindow then builds a new one.
      mStartupWindow = nullptr;
    }
  } else if (m >= 0 && m <= 5) {
    mUi->UpgradeLinkLabel->hide();
    mUi->AccountInfoLabel->hide();
    launchStartupWindow(mode);
  }
}

void mwGui::launchStartupWindow(StartupMode mode) {
  if (!mStartupWindow) {
    mStartupWindow = new StartupWindow(size(), this);
    // Resuming from the overlay sends the same signal as the pause button, so both take one path.
    connect(mStartupWindow, &StartupWindow::resumed, this, &mwGui::paused_clicked);
    setBackgroundMode(true);
  }
  mStartupWindow->launch(mode);
}

// Pins or frees the window while the overlay is up. Equal minimum and maximum sizes stop resizing,
// so the overlay, built for one size, keeps covering the window. Escape is taken away for the same
// time and made anew afterwards, but only if it is missing, so turning the mode off twice does not
// give two actions on one key.
void mwGui::setBackgroundMode(bool on) {
  mBackground = on;
  if (on) {
    setMinimumSize(size());
    setMaximumSize(size());
    if (mEscapeAction) {
      removeAction(mEscapeAction);
      // deleteLater acts only when the event loop runs again; disconnecting stops the action at
      // once.
      disconnect(mEscapeAction, nullptr, this, nullptr);
      mEscapeAction->deleteLater();
      mEscapeAction = nullptr;
    }
  } else {
    if (!mEscapeAction) {
      mEscapeAction = new QAction(this);
      mEscapeAction->setShortcut(Qt::Key_Escape);
      addAction(mEscapeAction);
      connect(mEscapeAction, &QAction::triggered, this, &mwGui::windowClosedByUser);
    }
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The same minimum as in the constructor; the two must be changed together.
    setMinimumSize(745, 400);
  }
}

void mwGui::key_toggle(Qt::Key key, bool down) {
  if (key != Qt::Key_Control) return;
  mUi->showLogButton->modifierHeld = down;
  mUi->showLogButton->do_text();
}

void mwGui::on_showLogButton_clicked() {
  auto* button = qobject_cast<OnHoverButton*>(sender());
  // A click with the modifier held goes to show_crash_reporter through ctrl_clicked, so the log
  // folder must not open as well.
  if (button && button->modifierClick) return;
  const QUrl url = QUrl::fromLocalFile(MWSettings::instance()->appDirLocation() + QStringLiteral("/log/"));
  if (QDesktopServices::openUrl(url))
    mwguiLog().trace(QStringLiteral("Opened log file location %1").arg(url.toString()));
  else
    mwguiLog().trace(QStringLiteral("Failed to open log file location %1").arg(url.toString()));
}

void mwGui::show_crash_reporter(bool force) {
  auto* task = new MFTP::ReportCrashTask(mNetworkManager, MWSettings::instance()->appDirLocation(),
                                         QThread::currentThread(), force, true, nullptr);
  task->set_must_copy(true);
  task->start();
}

// ---- account line, pause button, account dialogs

void mwGui::setEmail(QString email) {
  // An empty address does not wipe out one already known.
  if (email.isEmpty()) return;
  mEmail = email;
  setAcountInfoText();
  // The first crumb takes the address only while it stands alone; with a deeper path open it keeps
  // its name.
  if (mCrumbs.size() == 1) mCrumbs.first()->setName(email);
}

void mwGui::setAcountInfoText() {
  // The line follows links (the lock texts carry some); the user name is the user's own text.
  mUi->AccountInfoLabel->setTextFormat(Qt::RichText);
  mUi->AccountInfoLabel->setText(Molvo::ApplicationState::getCapacityString(mEmail.toHtmlEscaped()));
  mUi->AccountInfoLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
}

// Takes over new account data. The constructor and retext also call it with unchanged data, so it
// must stay harmless to repeat.
void mwGui::AccountInfoChanged(Molvo::AccountInfo info) {
  mAccountInfo = info;
  if (info.isLoggedIn() && !info.isUnlimited()) {
    mUi->UpgradeLinkLabel->setText(QStringLiteral("<a style=\"color:%1\" href=\"%2\">%3</a>")
                                       .arg(WhiteLabel::Get()->linkColor().toHtmlEscaped(),
                                            WhiteLabel::Get()->upgradeUrl().toHtmlEscaped(),
                                            tr("Buy more storage").toHtmlEscaped()));
    mUi->UpgradeLinkLabel->show();
  } else {
    mUi->UpgradeLinkLabel->hide();
  }
  setAcountInfoText();
  // The lock is gone, so its dialog closes without the user. The member is cleared before close(),
  // which may run the dialog's closed handler, and the local pointer keeps hold of the dialog
  // meanwhile.
  if (info.lockError().type() == Error::NoError && mLockDialog) {
    QPointer<QObject> dialog = mLockDialog;
    mLockDialog = nullptr;
    if (auto* w = qobject_cast<QWidget*>(dialog.data())) w->close();
  }
  // Until a listing has been received, each account update is used as another occasion to ask for
  // one.
  if (!mListingReceived && MWSettings::instance()->hasSetupCompleted()) get_xml(MWSettings::instance()->uname());
}

void mwGui::on_UpgradeLinkLabel_clicked() {
  const Molvo::AccountInfo info = Molvo::ApplicationState::accountInfo();
  // Looks at the state at the moment of the click, since the account may have changed after the
  // label was shown.
  if (!info.isLoggedIn() || info.isUnlimited()) return;
  MWSystemTray* tray = Tray::ComponentPointer();
  if (!tray) return;
  const QString link = tray->links().Get(MolvoLinks::UpgradeLink);
  if (!link.isEmpty()) Tray::openUrl(QUrl(link));
}

void mwGui::on_AccountInfoLabel_clicked() {}

void mwGui::linkClicked(QString s) {
  // Removes each backslash followed by a quote. A link that arrives wrapped in such pairs would
  // otherwise start with a backslash and have no usable scheme.
  s.remove(QStringLiteral("\\\""));
  const QUrl url(s);
  const QString scheme = url.scheme().toLower();
  // Only web pages and mail: a link in a text from the service never starts a program.
  bool opened = false;
  if (scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
    // Web links go through the tray when there is one, and count as opened without a result to
    // check; mail links, and web links without a tray, go to the desktop, whose result decides
    // whether a failure is logged.
    if (scheme == QLatin1String("https") && Tray::ComponentPointer()) {
      Tray::openUrl(url);
      opened = true;
    } else {
      opened = QDesktopServices::openUrl(url);
    }
  }
  if (!opened) mwguiLog().info(QStringLiteral("Failed to open Upgrade url in browser %1").arg(s));
}

bool mwGui::pauseButtonEnabled() const { return mUi->pauseButton->isEnabled(); }

void mwGui::on_pauseButton_clicked(bool) {
  // With a breach lock the click is ignored and the button stays as it is.
  if (Molvo::ApplicationState::lockError().is_breach_locked()) return;
  mUi->pauseButton->setEnabled(false);
  // Read before the switch takes place: a client that is paused now is about to resume. The button
  // stays disabled until ApplicationPaused or ApplicationResumed enables it with its next text, so
  // impatient clicks do not send the signal twice.
  mUi->pauseButton->setText(MWSettings::instance()->paused() ? tr("Resuming...") : tr("Pausing..."));
  emit paused_clicked();
}

void mwGui::ApplicationPaused() {
  mUi->pauseButton->setEnabled(true);
  // Nothing is moving while paused, so the bars and the last rates are taken away instead of
  // standing still.
  mUi->uploadbar->hide();
  mUi->downloadBar->hide();
  mUi->currentBpsLabel->clear();
  mUi->currentBpsLabel_up->clear();
  mUi->totalProgressValueLabel_up->clear();
  mUi->totalProgressValueLabel->clear();
  mUi->pauseButton->setText(tr("Resume %1...").arg(product()));
  setAcountInfoText();
}

void mwGui::ApplicationResumed() {
  mUi->pauseButton->setEnabled(true);
  mUi->pauseButton->setText(tr("Pause %1...").arg(product()));
  setAcountInfoText();
}

void mwGui::setPauseButtonEnabled(bool enabled, QString text) {
  // The text is applied only together with a change of state; a call that disables an already
  // disabled button leaves its present text alone.
  if (mUi->pauseButton->isEnabled() == enabled) return;
  mUi->pauseButton->setEnabled(enabled);
  mUi->pauseButton->setText(text);
}

// Shows at most one dialog per call. A lock comes first, and while there is one the full account
// is not mentioned, even if the lock has no valid message to show. Without a lock, uploads that
// failed for lack of space bring up the upgrade offer.
void mwGui::check_if_show_dialogs() {
  const Error err = Molvo::ApplicationState::lockError();
  QPointer<mwGui> self(this);
  if (err.type() != Error::NoError) {
    const Molvo::LockErrorMessage msg = Molvo::ApplicationState::GetErrorStringForLock(err);
    if (!msg.valid) return;
    const bool readLock = err.is_read_locked();
    // Without a parent the dialog is not deleted along with this window, hence the QPointer in its
    // callbacks.
    auto* dialog = new MDialog(msg.title, msg.text, nullptr);
    for (const auto& b : msg.buttons) {
      MDialogButton button;
      button.text = b.label;
      // A button that leads somewhere takes the focus; one without a link only closes the dialog.
      button.flags = MDialogButton::CloseDialog | (b.link.isEmpty() ? 0u : quint32(MDialogButton::TakeFocus));
      const QString link = b.link;
      button.action = [self, link, readLock] {
        if (!link.isEmpty())
          if (MWSystemTray* tray = Tray::ComponentPointer()) tray->openUrl(link);
        // An account locked for reading leaves nothing to use here, so the main window closes
        // along with the dialog.
        if (self && readLock) self->close();
      };
      dialog->addButton(button);
    }
    // Remembered so that AccountInfoChanged can close the dialog when the lock ends.
    mLockDialog = dialog;
    dialog->display();
    // However it closes, and even when told twice, the closure only acts on a window that is there.
    connect(dialog, &MDialog::closed, this, [self, readLock] {
      if (!self) return;
      self->mLockDialog = nullptr;
      if (readLock) self->close();
    });
    return;
  }
  const int n = mUploadErrorModel ? mUploadErrorModel->errorCountByType(Error::CapacityError) : 0;
  if (n <= 0) return;
  auto* dialog = new MDialog(
      tr("Your account is full"),
      tr("%n files could not be uploaded.\n\nUpgrade your account to complete backup.", nullptr, n), nullptr);
  MDialogButton upgrade;
  upgrade.text = tr("Upgrade account");
  upgrade.flags = MDialogButton::CloseDialog | MDialogButton::TakeFocus;
  upgrade.action = [] {
    if (MWSystemTray* tray = Tray::ComponentPointer()) {
      const QString link = tray->links().Get(MolvoLinks::UpgradeLink);
      if (!link.isEmpty()) tray->openUrl(link);
    }
  };
  dialog->addButton(upgrade);
  MDialogButton close;
  close.text = tr("Close");
  close.flags = MDialogButton::CloseDialog;
  close.action = [] {};  // only closes
  dialog->addButton(close);
  mAccountFullDialog = dialog;
  dialog->display();
}

// Puts the window out of use after a fatal message: the controls that start work are disabled and
// a critical box offers the update. The message is shown as plain text, so markup in it has no
// effect.
void mwGui::setException(QString text, QString informativeText) {
  mExceptionText = text;
  for (QWidget* w : {static_cast<QWidget*>(mUi->pauseButton), static_cast<QWidget*>(mUi->addFolderButtpn),
                     static_cast<QWidget*>(mUi->clearDownloadsButton), static_cast<QWidget*>(mUi->pushButton_2),
                     static_cast<QWidget*>(mUi->pushButton_3),
                     static_cast<QWidget*>(mUi->ChangeSyncFolderSelectLocationButton)})
    w->setEnabled(false);
  Prompt::Box box;
  box.name = QStringLiteral("client-disabled");
  box.icon = QMessageBox::Critical;
  box.text = text;
  box.informativeText = informativeText;
  box.textFormat = Qt::PlainText;
  box.buttons = {Prompt::Button{tr("Update now"), QMessageBox::AcceptRole}};
  QPointer<mwGui> self(this);
  // The choice is the index in box.buttons, so 0 is "Update now".
  Prompt::open(box, [self](int choice) {
    // Only the button installs: Escape or the title bar only closes the box.
    if (self && choice == 0) emit self->update_button_clicked();
  });
}
