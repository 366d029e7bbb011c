#include "onboarder/setupdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QListWidgetItem>
#include <QMovie>
#include <QPixmap>

#include "auth/openidcconfig.h"
#include "backup/coordinator/mautosetup.h"
#include "common/mlogger.h"
#include "onboarder/browserutil.h"
#include "onboarder/defaultfolderwidget.h"
#include "onboarder/httpserver.h"
#include "onboarder/setupcss.h"
#include "onboarder/setupdialogform.h"

namespace {

// Return, Enter or Space on a label that holds one link opens it, as a click on the link does;
// the Tab key reaches the label when it holds one.
class LinkKeys : public QObject {
 public:
  LinkKeys(QLabel* label, std::function<void()> open) : QObject(label), m_open(std::move(open)) {
    label->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    auto* label = static_cast<QLabel*>(o);
    if (!(label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard)) return false;
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) return false;
    m_open();
    return true;
  }

 private:
  std::function<void()> m_open;
};

// A label that shows a path shortened in its middle to the room it has, again whenever that
// room changes; the whole path is its tool tip.
class ElidedPath : public QObject {
 public:
  explicit ElidedPath(QLabel* label) : QObject(label), m_label(label) { label->installEventFilter(this); }
  void setPath(const QString& path) {
    m_path = path;
    m_label->setToolTip(path);
    show();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // A style sheet may set the label's font after the path was shortened with the old one.
    switch (e->type()) {
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::FontChange:
      case QEvent::StyleChange: show(); break;
      default: break;
    }
    return false;
  }

 private:
  void show() {
    // Measured with the font the label will be drawn in, its style sheet applied.
    m_label->ensurePolished();
    const int room = m_label->contentsRect().width() - 2 * m_label->margin() - m_label->indent();
    const QString text = m_label->fontMetrics().elidedText(m_path, Qt::ElideMiddle, qMax(room, 40));
    if (m_label->text() != text) m_label->setText(text);
  }
  QLabel* m_label;
  QString m_path;
};

}  // namespace

void onboarderResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(onboarder);
    Q_INIT_RESOURCE(onboarder_lang);
    return true;
  }();
  Q_UNUSED(done)
}

MLogger::Logger SetupDialog::logger() { return MLogger::logger(QStringLiteral("SETUP")); }

namespace {

// The console output is the entry point's; the wizard adds the file once per process: a later
// wizard (a second message 1) writes to the same outputs.
bool startLogging(const QString& appdatadir) {
  static bool started = false;
  static bool result = true;
  if (started || appdatadir.isEmpty()) return result;
  started = true;
  result = MLogger::InitLogging(1, 0xa00000, appdatadir + QStringLiteral("/log/setup.log"), MLogger::TRACE_INT,
                                MLogger::RollingFile);
  return result;
}

}  // namespace

SetupDialog::SetupDialog(std::shared_ptr<app_settings> settings, QWidget* parent)
    : QWidget(parent),
      m_settings(settings ? std::move(settings) : std::make_shared<app_settings>()),
      m_home(QDir::homePath()),
      m_server(std::make_shared<mauth::httpserver>()) {
  onboarderResources();
  qRegisterMetaType<QList<backup_folder>>();
  qRegisterMetaType<setup_sync_request>();
  qRegisterMetaType<std::shared_ptr<mauth::openidcconfig>>();
  m_reauth = !m_settings->settings_initialsetup;
  m_ui = new Ui_SetupDialog;
  m_ui->setupUi(this);
  if (!startLogging(m_settings->appdatadir)) fputs("Error starting logging", stderr);
  resize(840, 700);
  for (const QString& file : QDir(QStringLiteral(":/setup/res/fonts")).entryList(QDir::Files))
    QFontDatabase::addApplicationFont(QStringLiteral(":/setup/res/fonts/") + file);
  m_ui->stackedWidget->setMinimumSize(0, 0);
  m_ui->stackedWidget->setMaximumSize(16777215, 16777215);
  qDebug("Started with whitelabel: [%s]", qPrintable(m_settings->whitelabel_shortname));

  const QString brand = m_settings->whitelabel_shortname;
  m_titles.insert(WelcomePage, tr("Welcome to %1").arg(brand));
  m_titles.insert(WebviewPage, tr("Log in to %1").arg(brand));
  m_titles.insert(LoadingPage, tr("Please wait"));
  m_titles.insert(BackupInfoPage, tr("Add folders to back up"));
  m_titles.insert(BackupPage, tr("Add folders to back up"));
  m_titles.insert(SyncInfoPage, tr("Synchronize your computer"));
  m_titles.insert(SyncPage, tr("Synchronize your computer"));
  m_titles.insert(ReauthPage, tr("Reauthorize your computer"));
  m_ui->pushButton_7->setText(tr("Change..."));

  m_ui->stackedWidget->setCurrentIndex(m_reauth ? WebviewPage : WelcomePage);
  setWindowTitle(m_titles.value(WelcomePage));
  connect(m_ui->webviewloginfooterbutton, &QPushButton::clicked, this, [this]() { startSignIn(); });
  m_ui->welcomeloginfooterbutton->hide();
  m_ui->welcomeloginfooterlabel->hide();

  // Whatever the client sends (the brand, device and folder names, error texts) is shown as
  // it is, never read as mark-up; the one rich text is the fixed upgrade offer.
  for (QLabel* l : findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);

  init_texts();
  init_images();
  init_styles();
  // Return in the device name goes on as the page's button does; typing takes its error away.
  connect(m_ui->lineEdit, &QLineEdit::returnPressed, m_ui->pushButton_5, &QPushButton::click);
  connect(m_ui->lineEdit, &QLineEdit::textEdited, this, [this]() { m_ui->deviceNameErrorLabel->clear(); });
  connect(m_ui->loadingRetryButton, &QPushButton::clicked, this, [this]() { startSignIn(); });
  connect(m_ui->loadingCancelButton, &QPushButton::clicked, this, [this]() { cancelSignIn(); });
  connect(m_ui->loadingCopyButton, &QPushButton::clicked, this, [this]() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(m_manualAddress);
  });
  connect(m_ui->backupErrorLabel, &QLabel::linkActivated, this, [this](const QString&) { openAccountLink(); });
  new LinkKeys(m_ui->backupErrorLabel, [this]() { openAccountLink(); });

  buildProposals();

  m_movie = new QMovie(QStringLiteral(":/setup/res/non-whitelabel-images/loadinganimation.gif"), QByteArray(), this);
  m_ui->loadingAnimation->setMovie(m_movie);
  m_movie->start();

  if (m_reauth) gotoPage(ReauthPage);

  const QString hint = QStringLiteral("(") + tr("This will open a browser to log in") + QStringLiteral(")");
  m_ui->deviceNameErrorLabel->clear();
  for (QLabel* l : {m_ui->welcomeErrorLabel, m_ui->reauthErrorLabel}) {
    l->setText(hint);
    l->setStyleSheet(setup_css::box_label_css(brand));
    l->show();
  }

  connect(m_ui->welcome1, &MLabelButton::clicked, this, [this]() {
    m_bannerClicks += 1;
    processUwpBannerClicked();
  });
  connect(m_ui->welcome1, &MLabelButton::doubleClicked, this, [this]() {
    m_bannerClicks += 2;
    processUwpBannerClicked();
  });
  m_ui->webviewloginfooterlabel->show();
  m_ui->webviewloginfooterbutton->show();
}

SetupDialog::~SetupDialog() {
  if (m_server) {
    m_server->setJudge(nullptr);
    m_server->stop();
  }
  delete m_ui;
}

void SetupDialog::init_texts() {
  const QString brand = m_settings->whitelabel_shortname;
  Ui_SetupDialog* ui = m_ui;
  ui->webviewloginfooterlabel->setText(tr("Having problems logging in? "));
  ui->webviewloginfooterbutton->setText(tr("Log in using a web browser"));
  ui->webviewloginfooterbutton->setCursor(Qt::PointingHandCursor);
  ui->welcomeSubtitle->setText(tr("Backup and synchronize your computer to\n%1 and across your devices.").arg(brand));
  ui->syncinfosubtitle->setText(tr("Access the contents of the %1 sync folder on your computer.").arg(brand));
  ui->backupinfosubtitle->setText(
      tr("Files you add, and changes you make in these folders\nwill be mirrored to %1 continuously.").arg(brand));
  ui->reauthlabel->setText(tr("This device does not have a valid session."));
  ui->welcomeTitle->setText(tr("Welcome to %1").arg(brand));
  ui->syncinfotitle->setText(tr("Sync files from %1\n to a folder on your computer").arg(brand));
  ui->backupinfolabel->setText(tr("Choose folders to back up\nfrom your computer to %1").arg(brand));
  ui->reauthTitle->setText(tr("You need to reauthorize this device"));
  ui->syncBoxLabel1->setText(tr("Enable the %1 Sync folder on this computer?").arg(brand));
  ui->syncBoxLabel2->setText(tr("Location of the sync folder"));
  ui->backupLabelSubtitle1->setText(tr("Choose folders to back up continuously to %1:").arg(brand));
  ui->deviceNameLabel->setText(tr("Name of this computer in %1:").arg(brand));
  ui->deviceNameErrorLabel->setText(QString());
  ui->loadingCopyButton->setText(tr("Copy address"));
  ui->loadingRetryButton->setText(tr("Open the sign-in page again"));
  ui->loadingCancelButton->setText(tr("Cancel"));
  ui->backupLabelSubtile2->setText(tr("You can add more folders like these later"));
  ui->syncSubTitle->setText(tr("You can change sync settings later"));
  ui->syncTitle->setText(tr("Sync folder"));
  ui->pushButton->setText(tr("GET STARTED"));
  ui->pushButton_2->setText(tr("START"));
  ui->pushButton_4->setText(tr("GOT IT"));
  ui->pushButton_5->setText(tr("NEXT"));
  ui->pushButton_6->setText(tr("GOT IT"));
  ui->reauthbutton->setText(tr("LOG IN"));
  ui->checkBox->setText(tr("Sync %1 to this computer").arg(brand));
  ui->backupErrorLabel->setText(QString());
  ui->welcomeErrorLabel->setText(QString());
  ui->syncErrorLabel->setText(QString());
  ui->lineEdit->setPlaceholderText(tr("Choose a device name"));
  ui->lineEdit->setText(m_settings->settings_local_device_name);
  ui->auto_setup_label->setText(tr("Auto setup has completed!"));
  ui->auto_setup_label_2->setText(tr("The next time the app is launched it will start backup and sync"));
  ui->autosetup_finished_button->setText(tr("Launch app"));
  ui->autosetup_finished_button_exit->setText(tr("Exit"));
}

void SetupDialog::init_images() {
  const QList<QPair<QLabel*, QString>> pictures = {
      {m_ui->welcome1, QStringLiteral(":/setup/res/images/welcome.png")},
      {m_ui->label_3, QStringLiteral(":/setup/res/images/setup_sync.png")},
      {m_ui->label, QStringLiteral(":/setup/res/images/setup_sync_folder.png")},
      {m_ui->reauthImage, QStringLiteral(":/setup/res/images/reauthorize.png")},
      {m_ui->backupinfoicon, QStringLiteral(":/setup/res/images/choose_folder.png")},
      {m_ui->backupIcon, QStringLiteral(":/setup/res/images/setup_device.png")},
  };
  for (const auto& p : pictures) {
    const QPixmap pixmap(p.second);
    if (pixmap.isNull()) {
      qWarning("resource is null: %s", qPrintable(p.second));
    } else {
      logger().trace(QStringLiteral("loaded resource: %1").arg(p.second));
      logger().trace(QStringLiteral("size: %1x%2").arg(pixmap.width()).arg(pixmap.height()));
    }
    p.first->setPixmap(pixmap);
    p.first->adjustSize();
  }
  logger().trace(QStringLiteral("Loaded images dpr:%1 dprfs:%2")
                     .arg(int(devicePixelRatio()))
                     .arg(int(QPaintDevice::devicePixelRatioFScale())));
  logger().trace(QStringLiteral("Window-size: %1x%2").arg(width()).arg(height()));
}

void SetupDialog::init_styles() {
  const QString brand = m_settings->whitelabel_shortname;
  Ui_SetupDialog* ui = m_ui;
  ui->webviewloginfooterbutton->setStyleSheet(setup_css::button_link_css(m_settings->whitelabel_link_color));
  ui->webviewloginfooterbutton->setCursor(Qt::PointingHandCursor);
  ui->webviewloginfooterlabel->setStyleSheet(QString());
  for (QLabel* l : {ui->welcomeErrorLabel, ui->backupErrorLabel, ui->syncErrorLabel, ui->reauthErrorLabel}) {
    l->setStyleSheet(setup_css::error_css(brand));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->clear();
  }
  for (QLabel* l : {ui->welcomeTitle, ui->syncinfotitle, ui->backupinfolabel, ui->reauthTitle, ui->auto_setup_label}) {
    l->setStyleSheet(setup_css::title_css(brand));
    l->setAlignment(Qt::AlignCenter);
  }
  for (QLabel* l : {ui->welcomeSubtitle, ui->loadingLabel, ui->syncinfosubtitle, ui->backupinfosubtitle,
                    ui->reauthlabel, ui->auto_setup_label_2}) {
    l->setStyleSheet(setup_css::subtitle_css(brand));
    l->setAlignment(Qt::AlignCenter);
  }
  for (QLabel* l : {ui->syncBoxLabel1, ui->syncBoxLabel2, ui->backupLabelSubtitle1}) {
    l->setStyleSheet(setup_css::box_label_css(brand));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  for (QLabel* l : {ui->backupLabelSubtile2, ui->syncSubTitle}) l->setStyleSheet(setup_css::note_css(brand));
  ui->deviceNameLabel->setStyleSheet(setup_css::note_css(brand));
  ui->deviceNameLabel->setAlignment(Qt::AlignCenter);
  ui->deviceNameErrorLabel->setStyleSheet(setup_css::note_error_css(brand));
  ui->deviceNameErrorLabel->setAlignment(Qt::AlignCenter);
  ui->deviceNameErrorLabel->setWordWrap(true);
  // Room for the message is kept when there is none: it appears without moving the page.
  ui->deviceNameErrorLabel->ensurePolished();  // its style sheet's font is the one measured
  ui->deviceNameErrorLabel->setMinimumHeight(2 * ui->deviceNameErrorLabel->fontMetrics().lineSpacing() + 4);
  ui->loadingAddress->setStyleSheet(setup_css::note_css(brand));
  for (QPushButton* b : {ui->loadingCopyButton, ui->loadingRetryButton, ui->loadingCancelButton}) {
    b->setStyleSheet(setup_css::secondary_button_css(brand));
    b->setCursor(Qt::PointingHandCursor);
  }
  // The device name and the folder list take the focus by keyboard as well as by click, so
  // that every page can be done without a mouse. The focus frame is a macOS affair.
  for (QWidget* w : std::initializer_list<QWidget*>{ui->lineEdit, ui->listWidget}) {
    w->setAttribute(Qt::WA_MacShowFocusRect, false);
    w->setFocusPolicy(Qt::StrongFocus);
  }
  ui->lineEdit->setStyleSheet(setup_css::line_edit_css(brand));
  for (QPushButton* b : {ui->pushButton, ui->pushButton_2, ui->pushButton_4, ui->pushButton_5, ui->pushButton_6,
                         ui->reauthbutton, ui->autosetup_finished_button, ui->autosetup_finished_button_exit}) {
    b->setStyleSheet(setup_css::button_css(brand));
    b->setCursor(Qt::PointingHandCursor);
  }
  ui->pushButton_7->setCursor(Qt::PointingHandCursor);
  ui->listWidget->setStyleSheet(setup_css::listwidget_css(brand));
}

void SetupDialog::buildProposals() {
  m_ui->listWidget->setSpacing(10);
  m_ui->checkBox->setChecked(true);
  const QHash<QString, QString> locations = MAutoSetup::GetLocations();
  QStringList names = locations.keys();
  std::sort(names.begin(), names.end());
  for (const QString& name : names) {
    auto* item = new QListWidgetItem(m_ui->listWidget);
    auto* row = new defaultfolderwidget(name, locations.value(name));
    item->setSizeHint(row->sizeHint());
    m_ui->listWidget->setItemWidget(item, row);
    m_rows << row;
    item->setTextAlignment(Qt::AlignCenter);
  }
  m_ui->listWidget->adjustSize();
  // The rows' boxes, made after the form, follow the list in the Tab order, before NEXT.
  QWidget* previous = m_ui->listWidget;
  for (defaultfolderwidget* row : m_rows) {
    QWidget::setTabOrder(previous, row->checkBox());
    previous = row->checkBox();
  }
  QWidget::setTabOrder(previous, m_ui->pushButton_5);
  showSyncLocation(m_settings->settings_sync_folder_location);
}

SetupDialog::Page SetupDialog::currentPage() const { return m_ui->stackedWidget->currentIndex(); }

void SetupDialog::gotoPage(Page page) {
  const int old = m_ui->stackedWidget->currentIndex();
  const QString oldName = m_ui->stackedWidget->currentWidget()->objectName();
  m_ui->stackedWidget->setCurrentIndex(page);
  const QString title = m_titles.value(page);
  setWindowTitle(title);
  logger().info(QStringLiteral("goto %1 => %2 (%3)").arg(old).arg(page).arg(title));
  qDebug("go [%d(%s)] >> [%d(%s)]", old, qPrintable(oldName), page,
         qPrintable(m_ui->stackedWidget->currentWidget()->objectName()));
  // The page's first control takes the keyboard focus, so that the keyboard always starts on
  // the page shown and never on a widget of a hidden one.
  if (QWidget* current = m_ui->stackedWidget->currentWidget()) {
    for (QWidget* w = current->nextInFocusChain(); w && w != current && current->isAncestorOf(w);
         w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(current) && w->isEnabled()) {
        w->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
}

void SetupDialog::setLoading(const QString& text) {
  // A wait for the client: it answers or fails on its own.
  m_ui->loadingAddress->hide();
  m_ui->loadingAddressField->hide();
  m_ui->loadingButtons->hide();
  m_ui->loadingAnimation->show();
  setPlainText(m_ui->loadingLabel, text);
  gotoPage(LoadingPage);
}

void SetupDialog::showBrowserWait() {
  // A wait for the user in the browser, which may never end: the page can be opened again or
  // the sign-in given up.
  setLoading(tr("Waiting for you to sign in in your web browser..."));
  m_ui->loadingCopyButton->hide();
  m_ui->loadingButtons->show();
  m_ui->loadingRetryButton->setFocus(Qt::OtherFocusReason);
}

void SetupDialog::showBrowserFailed(const QString& address, const QString& why) {
  logger().warn(QStringLiteral("The web browser could not be opened: %1").arg(why));
  m_manualAddress = address;
  setLoading(tr("Your web browser could not be opened"));
  m_ui->loadingAnimation->hide();
  setPlainText(m_ui->loadingAddress, tr("Open this address in a web browser on this computer to sign in:"));
  m_ui->loadingAddressField->setText(address);
  m_ui->loadingAddressField->setCursorPosition(0);
  m_ui->loadingAddress->show();
  m_ui->loadingAddressField->show();
  m_ui->loadingCopyButton->show();
  m_ui->loadingButtons->show();
  m_ui->loadingCopyButton->setFocus(Qt::OtherFocusReason);
}

void SetupDialog::cancelSignIn() {
  logger().info(QStringLiteral("sign-in given up in the wizard"));
  m_current.reset();
  m_signInWaiting = false;
  m_signInStarted = false;
  browserutil::removeRedirectFiles();
  QLabel* label = m_reauth ? m_ui->reauthErrorLabel : m_ui->welcomeErrorLabel;
  setPlainText(label, QStringLiteral("(") + tr("This will open a browser to log in") + QStringLiteral(")"));
  label->setStyleSheet(setup_css::box_label_css(m_settings->whitelabel_shortname));
  gotoPage(m_reauth ? ReauthPage : WelcomePage);
}

void SetupDialog::setPlainText(QLabel* label, const QString& text) {
  // A label that held a link is no stop of the Tab key any more.
  if (label->textInteractionFlags() & Qt::LinksAccessibleByKeyboard) {
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setFocusPolicy(Qt::NoFocus);
  }
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
}

void SetupDialog::setErrorText(QLabel* label, const QString& text) {
  label->setStyleSheet(setup_css::error_css(m_settings->whitelabel_shortname));
  setPlainText(label, text);
}

void SetupDialog::showSyncLocation(const QString& path) {
  m_syncLocation = path;
  // A long path is shortened in its middle, so that the change button stays in view; the
  // whole path is the label's tool tip.
  QLabel* label = m_ui->syncLocationLabel;
  // It takes the row's room (a long path does not widen the window) and is never squeezed away.
  label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
  label->setMinimumWidth(200);
  label->setTextFormat(Qt::PlainText);
  if (!m_elidedPath) m_elidedPath = new ElidedPath(label);
  static_cast<ElidedPath*>(m_elidedPath)->setPath(path);
}

void SetupDialog::on_pushButton_4_clicked() {
  m_ui->lineEdit->setFocus(Qt::OtherFocusReason);
  gotoPage(BackupPage);
  m_ui->lineEdit->setFocus(Qt::OtherFocusReason);
}

void SetupDialog::on_pushButton_6_clicked() { gotoPage(SyncPage); }

void SetupDialog::raiseWindow() {
  // A minimised window comes back as it was before, not only to the top of the stack.
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void SetupDialog::finish(const Error& outcome) {
  if (m_done) return;
  m_done = true;
  if (m_finished) m_finished(outcome);
}

void SetupDialog::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  finish(Error(Error::Cancelled, QString()));
}
