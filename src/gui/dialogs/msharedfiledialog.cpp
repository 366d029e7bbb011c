/*
 * Lays out the share overlay in code and runs it through three states. It starts in Waiting and
 * asks for the link only once the event loop runs, through delayedStart and shareFile. The answer
 * enters at gotShareInformation, which moves it to Failed or Shown. publicUrlFor stands between
 * the answer and the user: the link and m_publicAddress are filled only from an address it has
 * accepted. Closing is only signalled, so the owner has to take the widget away.
 */
#include "gui/dialogs/msharedfiledialog.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "gui/tray/mwsystemtray.h"
#include "protocol/tasks/molvolinks.h"
#include "settings/whitelabel.h"

namespace {

// Half of a span, with a half rounded up: 5 gives 3 and -5 gives -2, where plain integer division
// would cut 5 to 2.
int halfUp(int span) { return int(std::floor(span * 0.5 + 0.5)); }

// The host and port an address names; a bare "host:port" is read as an https address.
QUrl hostOf(const QString& text) {
  // A bare "files:8443" gets https in front, giving host "files" and port 8443. Without it QUrl
  // would take "files" for the scheme.
  return QUrl(text.contains(QStringLiteral("://")) ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
}

}  // namespace

MSharedFileDialog::MSharedFileDialog(const QString& name, const QString& path, QSize size, QWidget* parent)
    : QWidget(parent), m_name(name), m_path(path) {
  if (objectName().isEmpty()) setObjectName(QStringLiteral("MSharedFileDialog"));
  resize(648, 495);
  auto* outer = new QHBoxLayout(this);
  outer->setObjectName(QStringLiteral("horizontalLayout_6"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  m_veil = new QWidget(this);
  m_veil->setObjectName(QStringLiteral("fuckingfailwidgetwidget"));
  // The selector repeats the widget's object name, so the two must stay alike. Alpha 153 of 255
  // makes the black 60% opaque.
  m_veil->setStyleSheet(QStringLiteral("\n#fuckingfailwidgetwidget\n{\n\tbackground-color: rgba(0, 0, 0,153);\n}\n"));
  m_veil->setAttribute(Qt::WA_StyledBackground);
  outer->addWidget(m_veil);
  auto* column = new QVBoxLayout(m_veil);
  column->setObjectName(QStringLiteral("verticalLayout_3"));
  column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  auto* box = new QWidget(m_veil);
  box->setObjectName(QStringLiteral("mainWidget"));
  box->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
  box->setMinimumSize(563, 140);
  box->setStyleSheet(QStringLiteral("#mainWidget \n{\n\tbackground-color: #EDF5F9;\n\tborder-radius:10px;\n\tpadding:0px;\n}\n"));
  box->setAttribute(Qt::WA_StyledBackground);
  column->addWidget(box);
  column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setObjectName(QStringLiteral("verticalLayout_2"));
  boxLayout->setSpacing(0);
  boxLayout->setContentsMargins(2, 12, 2, 12);
  auto* inner = new QVBoxLayout;
  inner->setObjectName(QStringLiteral("verticalLayout"));
  inner->setSpacing(0);
  int l = 0, t = 0, r = 0, b = 0;
  inner->getContentsMargins(&l, &t, &r, &b);
  inner->setContentsMargins(l, 0, r, b);
  boxLayout->addLayout(inner);
  auto* headingRow = new QHBoxLayout;
  headingRow->setObjectName(QStringLiteral("horizontalLayout"));
  headingRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_heading = new QLabel(box);
  m_heading->setObjectName(QStringLiteral("publicUrl"));
  m_heading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
  m_heading->setMinimumHeight(35);
  m_heading->setStyleSheet(QStringLiteral("font: 22pt \"Lucida Grande\";\ncolor: rgb(26, 62, 124);"));
  headingRow->addWidget(m_heading);
  headingRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  inner->addLayout(headingRow);
  auto* topRow = new QHBoxLayout;
  topRow->setObjectName(QStringLiteral("topLayout"));
  topRow->addItem(new QSpacerItem(5, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
  m_label = new QLabel(box);
  m_label->setObjectName(QStringLiteral("label"));
  QSizePolicy labelPolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
  labelPolicy.setHorizontalStretch(1);
  m_label->setSizePolicy(labelPolicy);
  m_label->setMinimumSize(400, 40);
  QFont labelFont = m_label->font();
  labelFont.setPointSize(15);
  m_label->setFont(labelFont);
  // Whatever is set on this label is read as HTML, so text from outside has to be escaped first,
  // as gotShareInformation does.
  m_label->setTextFormat(Qt::RichText);
  m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  m_label->setMargin(5);
  m_label->setWordWrap(true);
  m_label->setOpenExternalLinks(true);
  m_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                   Qt::LinksAccessibleByKeyboard);
  topRow->addWidget(m_label);
  topRow->addItem(new QSpacerItem(5, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
  inner->addLayout(topRow);
  auto* bottomRow = new QHBoxLayout;
  bottomRow->setObjectName(QStringLiteral("bottomLayout"));
  bottomRow->setSpacing(30);
  bottomRow->getContentsMargins(&l, &t, &r, &b);
  bottomRow->setContentsMargins(l, 0, r, b);
  bottomRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_closeButton = new QPushButton(box);
  m_closeButton->setObjectName(QStringLiteral("closeButton"));
  bottomRow->addWidget(m_closeButton);
  m_copyButton = new QPushButton(box);
  m_copyButton->setObjectName(QStringLiteral("copyButton"));
  QFont copyFont = m_copyButton->font();
  copyFont.setPointSize(13);
  m_copyButton->setFont(copyFont);
  bottomRow->addWidget(m_copyButton);
  bottomRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  inner->addLayout(bottomRow);
  connect(m_closeButton, &QPushButton::clicked, this, &MSharedFileDialog::on_closeButton_clicked);
  connect(m_copyButton, &QPushButton::clicked, this, &MSharedFileDialog::on_copyButton_clicked);

  // Margins that leave 640 by 480 in the middle of the veil: a size of 1000 by 700 gives h = 180
  // and v = 110.
  const int h = halfUp(size.width() - 640);
  const int v = halfUp(size.height() - 480);
  m_veil->setContentsMargins(h, v, h, v);
  resize(size);
  m_copyButton->hide();
  retext();
  // A signal sent from the constructor would reach nobody, as the owner cannot have connected yet.
  // The zero timer sends it from the event loop instead, and not at all if the widget is gone by
  // then.
  QTimer::singleShot(0, this, &MSharedFileDialog::delayedStart);
}

MSharedFileDialog::~MSharedFileDialog() = default;

// The link itself is no text to translate; the words around it and the waiting and failed
// states are.
void MSharedFileDialog::retext() {
  m_heading->setText(tr("Public url"));
  m_closeButton->setText(tr("Close"));
  m_copyButton->setText(tr("Copy url"));
  if (m_state == Waiting) {
    m_label->setText(tr("Loading url..."));
  } else if (m_state == Failed) {
    m_label->setText(tr("An error occurred when attempting to create a public url. Please try again "));
    m_label->adjustSize();
  }
}

void MSharedFileDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retext();
  QWidget::changeEvent(event);
}

QString MSharedFileDialog::linkBase() {
  QString host;
  if (MWSystemTray* tray = Tray::ComponentPointer()) host = tray->links().Get(MolvoLinks::Host);
  if (!host.isEmpty()) return host;
  return QStringLiteral("https://") + WhiteLabel::Get()->brandWebHost();
}

QUrl MSharedFileDialog::publicUrlFor(const QString& base, const QString& linkPath) {
  const QUrl expected = hostOf(base);
  // Base and path are simply joined, so the path can change which host results, and only the
  // parsed whole tells. Base host "a" with path "b/x" names host "ab"; with path "@b/x" it names
  // host "b" and user "a". Both are turned down below.
  const QUrl address(base + linkPath, QUrl::StrictMode);
  if (!expected.isValid() || expected.host().isEmpty() || !address.isValid()) return QUrl();
  if (address.scheme() != QLatin1String("https") || !address.userInfo().isEmpty()) return QUrl();
  // port(443) fills in for a port that is not written, so an address without one equals one with
  // :443, while :8443 differs.
  if (address.host() != expected.host() || address.port(443) != expected.port(443)) return QUrl();
  return address;
}

void MSharedFileDialog::showError() {
  m_state = Failed;
  retext();
}

// Only the url and the error flag count. The path and the shared flag are ignored, so the caller
// must pass on answers for this item alone.
void MSharedFileDialog::gotShareInformation(const QString&, const QString& url, const bool&, const bool& error) {
  if (error) {
    showError();
    return;
  }
  const QUrl address = publicUrlFor(linkBase(), url);
  if (!address.isValid()) {
    // Not a link on the account's web host: nothing of it is shown, copied or opened.
    showError();
    return;
  }
  m_state = Shown;
  // Two forms of one address: this percent-encoded one is what the copy button puts on the
  // clipboard, and the HTML-escaped one goes into the label.
  m_publicAddress = address.toString(QUrl::FullyEncoded);
  const QString shown = m_publicAddress.toHtmlEscaped();
  // Both values go into one arg() call, which does not look for markers in what it has inserted.
  // Chained calls could take the %2 of a "%2F" in the address for the place of the colour.
  m_label->setText(QStringLiteral("<a href=\"%1\" style=\"color:%2\">%1</a>")
                       .arg(shown, WhiteLabel::Get()->linkColor().toHtmlEscaped()));
  m_label->setOpenExternalLinks(true);
  m_label->adjustSize();
  m_copyButton->show();
}

void MSharedFileDialog::delayedStart() { callShare(true); }

void MSharedFileDialog::callShare(bool on) {
  emit shareFile(m_path, on);
  // Switching off also ends the dialog, but only from the event loop, after direct listeners of
  // shareFile have returned.
  if (!on) QTimer::singleShot(0, this, &MSharedFileDialog::closedByUser);
}

void MSharedFileDialog::on_closeButton_clicked() { emit closedByUser(); }

void MSharedFileDialog::on_copyButton_clicked() { addToClipboard(m_publicAddress); }

void MSharedFileDialog::addToClipboard(const QString& text) { QApplication::clipboard()->setText(text, QClipboard::Clipboard); }
