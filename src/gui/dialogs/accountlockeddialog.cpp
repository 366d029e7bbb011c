/*
 * Builds the notice shown for a locked account and keeps asking the service about the lock until
 * it hears that it is gone. A one-second timer calls startTask(), which holds back while a check
 * is awaited or the retry delay has not passed. The answer arrives in completedTask(), which
 * accepts the dialog, shows it again or leaves the next round to come. m_check, m_lastCheck and
 * m_retryDelay carry the state between these calls, and m_hidden, set by the reset button, keeps
 * later locked answers from bringing the window back.
 */
#include "gui/dialogs/accountlockeddialog.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/mnetworkaccessmanager.h"
#include "gui/tray/mwsystemtray.h"
#include "gui/widgets/guipictures.h"
#include "protocol/tasks/resolvelockpronblemtask.h"
#include "settings/whitelabel.h"

AccountLockedDialog::AccountLockedDialog(QWidget* parent)
    : QDialog(parent), m_manager(std::make_unique<MNetworkAccessManager>()), m_log(QStringLiteral("AccountLockedDialog")) {
  GuiPictures::ensureLoaded();
  if (objectName().isEmpty()) setObjectName(QStringLiteral("AccountLockedDialog"));
  resize(400, 168);
  auto* outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("verticalLayout_2"));
  outer->setContentsMargins(12, 12, 12, 12);
  auto* body = new QWidget(this);
  body->setObjectName(QStringLiteral("widget"));
  QSizePolicy bodyPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  bodyPolicy.setVerticalStretch(4);
  body->setSizePolicy(bodyPolicy);
  outer->addWidget(body);
  auto* row = new QHBoxLayout(body);
  row->setObjectName(QStringLiteral("horizontalLayout_4"));
  m_iconLabel = new QLabel(body);
  m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
  m_iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/appicons/app-logo.png")));
  row->addWidget(m_iconLabel);
  auto* texts = new QVBoxLayout;
  texts->setObjectName(QStringLiteral("verticalLayout"));
  texts->setSpacing(0);
  row->addLayout(texts);
  auto* titleRow = new QHBoxLayout;
  titleRow->setObjectName(QStringLiteral("horizontalLayout_3"));
  titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_titleLabel = new QLabel(body);
  m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
  m_titleLabel->setTextFormat(Qt::PlainText);
  titleRow->addWidget(m_titleLabel);
  titleRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  texts->addLayout(titleRow);
  auto* messageRow = new QHBoxLayout;
  messageRow->setObjectName(QStringLiteral("horizontalLayout_2"));
  m_messageLabel = new QLabel(body);
  m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
  m_messageLabel->setTextFormat(Qt::PlainText);
  messageRow->addWidget(m_messageLabel);
  messageRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  texts->addLayout(messageRow);
  auto* buttons = new QHBoxLayout;
  buttons->setObjectName(QStringLiteral("horizontalLayout"));
  buttons->setSpacing(12);
  // Just the bottom margin becomes 0, as the outer layout already leaves 12 pixels there; the
  // other three keep what the layout reports.
  int l = 0, t = 0, r = 0, b = 0;
  buttons->getContentsMargins(&l, &t, &r, &b);
  buttons->setContentsMargins(l, t, r, 0);
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_okButton = new QPushButton(this);
  m_okButton->setObjectName(QStringLiteral("okButton"));
  m_cancelButton = new QPushButton(this);
  m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
  m_hideButton = new QPushButton(this);
  m_hideButton->setObjectName(QStringLiteral("hideButton"));
  buttons->addWidget(m_okButton);
  buttons->addWidget(m_cancelButton);
  buttons->addWidget(m_hideButton);
  outer->addLayout(buttons);
  // Connected by hand. The slot and object names also fit Qt's automatic naming pattern, so adding
  // connectSlotsByName() here would run each slot twice per click.
  connect(m_okButton, &QPushButton::clicked, this, &AccountLockedDialog::on_okButton_clicked);
  connect(m_cancelButton, &QPushButton::clicked, this, &AccountLockedDialog::on_cancelButton_clicked);
  connect(m_hideButton, &QPushButton::clicked, this, &AccountLockedDialog::on_hideButton_clicked);

  setWindowTitle(WhiteLabel::Get()->windowTitle());
  retext();
  m_okButton->setFocus(Qt::OtherFocusReason);

  // The tick sets how often startTask() looks at the clock, not how often the service is asked. It
  // runs from construction, so checks are made even before the dialog is shown.
  m_timer.setInterval(1000);
  connect(&m_timer, &QTimer::timeout, this, &AccountLockedDialog::startTask);
  m_timer.start();
}

AccountLockedDialog::~AccountLockedDialog() {
  if (m_check) {
    // Its answer would come to nobody; it goes when it has answered.
    disconnect(m_check, nullptr, this, nullptr);
    connect(m_check, &MFTP::MftpTask::completed, m_check, &QObject::deleteLater);
    m_check = nullptr;
  }
}

// Needs the labels and buttons to exist already. completedTask() sets the same message text again,
// so a change of wording belongs in both places.
void AccountLockedDialog::retext() {
  m_titleLabel->setText(tr("Your account has been locked."));
  m_messageLabel->setText(tr("Update your payment information to unlock it."));
  m_okButton->setText(tr("Update information"));
  m_cancelButton->setText(tr("Close %1").arg(WhiteLabel::Get()->productDisplayName()));
  m_hideButton->setText(tr("Reset client"));
}

void AccountLockedDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retext();
  QDialog::changeEvent(event);
}

// A running timer takes the new tick at once. secondMs scales the delay in startTask(): with 10, a
// delay of 30 lasts 300 ms.
void AccountLockedDialog::setIntervals(int tickMs, int secondMs, int afterAnswerMs, int afterFailedStartMs) {
  m_timer.setInterval(tickMs);
  m_secondMs = secondMs;
  m_afterAnswerMs = afterAnswerMs;
  m_afterFailedStartMs = afterFailedStartMs;
}

void AccountLockedDialog::startTask() {
  // The delay doubles with each check and is capped here on the next call: 20 becomes 40 after the
  // first check, then 30, then 60 and 30 again. The first check has no m_lastCheck to wait for, so
  // the waits that follow are 30 s each.
  if (m_retryDelay > 30) m_retryDelay = 30;
  const int d = m_retryDelay;
  if (m_check) return;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  if (m_lastCheck.isValid() && m_lastCheck.addMSecs(qint64(d) * m_secondMs) > now) return;
  m_retryDelay *= 2;
  // Set before the start is tried, so a check that fails to start also waits out the delay instead
  // of being tried again on the next tick.
  m_lastCheck = now;
  // The task has no parent, so whoever clears m_check must also see to its deletion.
  m_check = new MFTP::ResolveLockPronblemTask(m_manager.get(), nullptr);
  if (m_check->start()) {
    connect(m_check, &MFTP::MftpTask::completed, this, &AccountLockedDialog::completedTask);
    return;
  }
  m_log.error(QStringLiteral("Error starting resolve lock problem task %1").arg(m_check->errorString()));
  m_check->deleteLater();
  m_check = nullptr;
  QTimer::singleShot(m_afterFailedStartMs, this, &AccountLockedDialog::startTask);
}

void AccountLockedDialog::completedTask() {
  MFTP::ResolveLockPronblemTask* check = m_check;
  // An answer counts only when it comes from the check now awaited; a direct call has no sender
  // and is ignored.
  if (!check || sender() != check) return;
  const bool success = check->success();
  const bool locked = check->locked();
  const QString error = check->errorString();
  check->deleteLater();
  m_check = nullptr;
  // The delay now counts from the answer, not from the start: a check begun at 0 s and answered at
  // 4 s is followed by the next at about 34 s.
  m_lastCheck = QDateTime::currentDateTimeUtc();
  if (success && !locked) {
    m_log.info(QStringLiteral("Account is unlocked"));
    closeDialogSuccess();
    return;
  }
  if (success) {
    m_messageLabel->setText(tr("Update your payment information to unlock it."));
    m_log.info(QStringLiteral("Account is still locked. Retry %1s").arg(m_retryDelay));
    ++m_lockedAnswers;
    if (!m_timer.isActive()) m_timer.start();
    if (!m_hidden) {
      show();
      raise();
    }
  } else {
    m_log.error(QStringLiteral("Error getting account status : %1").arg(error));
  }
  // Reached after a locked answer and after an error. The call passes the same tests in
  // startTask(), so it cannot shorten the delay: after 10 s, 20 of the 30 s are still left and a
  // later tick starts the check.
  QTimer::singleShot(m_afterAnswerMs, this, &AccountLockedDialog::startTask);
}

void AccountLockedDialog::closeDialogSuccess() {
  m_log.trace(QStringLiteral("Account unlocked!"));
  // Stopped first, so that no tick asks again once the dialog is accepted; StartDelayed() can set
  // it going again.
  m_timer.stop();
  accept();
}

void AccountLockedDialog::accountLockedMessage(bool locked) {
  qDebug() << this << (locked ? "still locked" : "unlocked!");
  if (!locked) accept();
}

// Without force_visible the window comes up only after two locked answers, and not if the user has
// hidden it. With it, m_hidden is cleared, so later locked answers may show the window again too.
void AccountLockedDialog::StartDelayed(bool force_visible) {
  if (!m_timer.isActive()) m_timer.start();
  if (force_visible) {
    m_hidden = false;
    show();
    raise();
  } else if (m_lockedAnswers >= 2 && !m_hidden) {
    show();
    raise();
  }
}

void AccountLockedDialog::closeDialog() {
  hide();
  // Queued, so receivers run after the caller has returned, and not at all if the dialog is
  // destroyed before then.
  QMetaObject::invokeMethod(this, &AccountLockedDialog::closed, Qt::QueuedConnection);
}

// Only the brand's own page, opened by the tray with the user's sign-in.
void AccountLockedDialog::on_okButton_clicked() {
  Tray::openUrl(QUrl(WhiteLabel::Get()->upgradeUrl(), QUrl::TolerantMode));
}

void AccountLockedDialog::on_cancelButton_clicked() {
  if (m_check) {
    disconnect(m_check, &MFTP::MftpTask::completed, this, &AccountLockedDialog::completedTask);
    connect(m_check, &MFTP::MftpTask::completed, m_check, &QObject::deleteLater);
    m_check = nullptr;
  }
  // Set before closed() is queued, because receivers read exitOnClose() when that signal arrives.
  m_exitOnClose = true;
  hide();
  QMetaObject::invokeMethod(this, &AccountLockedDialog::closed, Qt::QueuedConnection);
}

void AccountLockedDialog::on_hideButton_clicked() {
  // Set ahead of the signal, so a receiver that calls StartDelayed(false) meanwhile does not show
  // the window. The checks go on.
  m_hidden = true;
  emit resetPlease();
  hide();
}
