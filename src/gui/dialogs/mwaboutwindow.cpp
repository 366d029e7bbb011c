/*
 * Builds a fixed-size About dialog whose lower row reports an available update. The running
 * program's version is read once in the constructor. Offered versions come in through
 * setVersionInfo, which only stores them with the install callback, or updateVersionInfo, which
 * also redraws. do_update turns m_updateAvailable and the auto-update setting into the status text
 * and the state of the button, and runs again whenever the window is shown.
 */
#include "gui/dialogs/mwaboutwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/widgets/guipictures.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

// Kept outside any namespace and class, because the macro declares a function that has to be found
// at global scope. It registers the resource before the constructor loads a picture by resource
// path.
static void initAboutIcons() { Q_INIT_RESOURCE(appicons); }

MWAboutWindow::MWAboutWindow(QWidget* parent) : QDialog(parent) {
  initAboutIcons();
  GuiPictures::ensureLoaded();
  // The application version has to be set before this window is made: m_current is not read again
  // later.
  m_current = ClientVersion::fromString(QCoreApplication::applicationVersion());
  // Until setVersionInfo supplies a callback, a click has this empty one to run. The click handler
  // still tests m_install, since a caller may pass an empty function.
  m_install = [] {};

  if (objectName().isEmpty()) setObjectName(QStringLiteral("mwaboutWindow"));
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
  setMinimumSize(500, 230);
  setMaximumSize(500, 230);
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("frame"));
  QSizePolicy framePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  framePolicy.setHorizontalStretch(1);
  frame->setSizePolicy(framePolicy);
  frame->setStyleSheet(QStringLiteral("background:rgb(255, 255, 255)"));
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameShadow(QFrame::Raised);
  frame->setLineWidth(0);
  layout->addWidget(frame);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setObjectName(QStringLiteral("verticalLayout_4"));
  frameLayout->setContentsMargins(0, 0, 0, 0);
  auto* band = new QHBoxLayout;
  band->setObjectName(QStringLiteral("horizontalLayout_2"));
  band->setSpacing(10);
  int l = 0, t = 0, r = 0, b = 0;
  band->getContentsMargins(&l, &t, &r, &b);
  band->setContentsMargins(l, t, 12, b);
  frameLayout->addLayout(band);
  auto* texts = new QVBoxLayout;
  texts->setObjectName(QStringLiteral("verticalLayout_2"));
  texts->setSpacing(2);
  texts->getContentsMargins(&l, &t, &r, &b);
  texts->setContentsMargins(12, t, r, 2);
  band->addLayout(texts);
  texts->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  m_titleLabel = new QLabel(frame);
  m_titleLabel->setObjectName(QStringLiteral("label_3"));
  m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  QFont titleFont = m_titleLabel->font();
  titleFont.setPointSize(19);
  titleFont.setBold(false);
  m_titleLabel->setFont(titleFont);
  m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_titleLabel->setTextFormat(Qt::PlainText);
  texts->addWidget(m_titleLabel);
  m_versionLabel = new QLabel(frame);
  m_versionLabel->setObjectName(QStringLiteral("label_2"));
  m_versionLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_versionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_versionLabel->setWordWrap(true);
  m_versionLabel->setTextFormat(Qt::PlainText);
  texts->addWidget(m_versionLabel);
  texts->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  m_iconLabel = new QLabel(frame);
  m_iconLabel->setObjectName(QStringLiteral("label_4"));
  m_iconLabel->setAlignment(Qt::AlignCenter);
  band->addWidget(m_iconLabel);

  auto* lower = new QVBoxLayout;
  lower->setObjectName(QStringLiteral("verticalLayout_3"));
  lower->setSpacing(0);
  lower->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(lower);
  m_termsLabel = new QLabel(this);
  m_termsLabel->setObjectName(QStringLiteral("terms_label"));
  m_termsLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_termsLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_termsLabel->setWordWrap(true);
  m_termsLabel->setOpenExternalLinks(true);
  lower->addWidget(m_termsLabel);
  lower->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
  m_copyrightLabel = new QLabel(this);
  m_copyrightLabel->setObjectName(QStringLiteral("label"));
  m_copyrightLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_copyrightLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_copyrightLabel->setWordWrap(true);
  m_copyrightLabel->setTextFormat(Qt::PlainText);
  lower->addWidget(m_copyrightLabel);
  lower->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed));
  auto* statusRow = new QHBoxLayout;
  statusRow->setObjectName(QStringLiteral("horizontalLayout_3"));
  lower->addLayout(statusRow);
  m_statusLabel = new QLabel(this);
  m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
  m_statusLabel->setText(QStringLiteral("TextLabel"));
  m_statusLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_statusLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_statusLabel->setTextFormat(Qt::PlainText);
  statusRow->addWidget(m_statusLabel);
  statusRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_pushButton = new QPushButton(this);
  m_pushButton->setObjectName(QStringLiteral("pushButton"));
  m_pushButton->setEnabled(false);
  m_pushButton->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  // A push button in a QDialog is autoDefault unless told otherwise, and Enter could then press
  // it.
  m_pushButton->setAutoDefault(false);
  m_pushButton->setDefault(false);
  m_pushButton->setFlat(false);
  statusRow->addWidget(m_pushButton);

  WhiteLabel* brand = WhiteLabel::Get();
  QIcon icon(QStringLiteral(":/images/appicons/images/appicons/app-icon-80.png"));
  // Whole ratios only: 1.5 rounds to 2, so 160 by 160 pixels are asked for and shown as 80 by 80,
  // while 1.25 rounds to 1. qMax keeps the ratio from falling to 0.
  const int ratio = qMax(1, qRound(devicePixelRatioF()));
  // Shown at 80 logical pixels, drawn from as many device pixels as the screen has.
  QPixmap pixmap = icon.pixmap(QSize(80 * ratio, 80 * ratio), QIcon::Normal, QIcon::Off);
  pixmap.setDevicePixelRatio(ratio);
  m_iconLabel->setPixmap(pixmap);
  m_titleLabel->setText(brand->windowTitle());
  m_termsLabel->hide();
  retext();
  auto* hide = new QAction(this);
  hide->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_W));
  connect(hide, &QAction::triggered, this, &QWidget::hide);
  addAction(hide);
  connect(m_pushButton, &QPushButton::clicked, this, [this] {
    if (m_install) m_install();
  });
  m_pushButton->hide();
}

MWAboutWindow::~MWAboutWindow() = default;

bool MWAboutWindow::isUpdate(const ClientVersion& current, const ClientVersion& offered) {
  // The comparison is strict: being offered the running version, or an older one, is no update,
  // and neither is an invalid version.
  return offered.isValid() && current < offered;
}

// Stores without redrawing, so a window already on screen keeps its old text until do_update runs
// next. After the constructor, the callback changes only here; updateVersionInfo keeps the one it
// finds.
void MWAboutWindow::setVersionInfo(ClientVersion newVersion, std::function<void()> installCallback) {
  m_new = newVersion;
  m_updateAvailable = isUpdate(m_current, m_new);
  m_install = std::move(installCallback);
}

void MWAboutWindow::updateVersionInfo(ClientVersion newVersion) {
  m_new = newVersion;
  m_updateAvailable = isUpdate(m_current, m_new);
  do_update();
}

void MWAboutWindow::do_update() {
  // Read afresh on each run, so a changed setting takes effect at the next show or version update.
  const bool automatic = MWSettings::instance()->shouldAutoUpdateClient();
  if (automatic && m_updateAvailable) {
    m_statusLabel->setText(tr("Version %1 is ready to install").arg(m_new.toString()));
    m_pushButton->setText(tr("Install update"));
  } else {
    m_statusLabel->setText(tr("Up to date!"));
  }
  // Visibility and enabled state both follow m_updateAvailable while auto-update is on. With it
  // off, the branch below hides and disables the button even if a newer version is known.
  m_pushButton->setVisible(m_updateAvailable);
  if (automatic) {
    m_pushButton->setEnabled(m_updateAvailable);
  } else {
    m_pushButton->setEnabled(false);
    m_pushButton->hide();
  }
}

void MWAboutWindow::showEvent(QShowEvent* event) {
  do_update();
  QDialog::showEvent(event);
}

// The window is kept for the whole run, so it follows a change of language.
void MWAboutWindow::retext() {
  WhiteLabel* brand = WhiteLabel::Get();
  // QObject::tr and plain tr look a text up in different contexts, QObject and this class.
  // Swapping one for the other could lose the translation.
  setWindowTitle(QObject::tr("About %1").arg(brand->productDisplayName()));
  m_copyrightLabel->setText(QObject::tr("Copyright %1").arg(brand->companyName()));
  // Address and text are escaped, as the label reads them as HTML, and put in by one arg() call,
  // so a percent sequence in the address is not taken for a marker.
  m_termsLabel->setText(
      QStringLiteral("<a href=\"%1\">%2</a>")
          .arg(brand->termsOfUseUrl().toHtmlEscaped(), QObject::tr("Terms of use").toHtmlEscaped()));
  m_versionLabel->setText(QObject::tr("Version %1").arg(m_current.toString()));
  m_pushButton->setText(tr("Check for updates"));
}

void MWAboutWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    // The order matters: retext puts "Check for updates" on the button, and do_update then
    // restores "Install update" when one is ready.
    retext();
    do_update();
  }
  QWidget::changeEvent(event);
}
