/*
 * Builds a small window of three rows and drives its countdown from a one-second timer. The
 * remaining time is computed afresh on a tick from m_errorTime, the moment of the latest failure,
 * so a late or missed tick does not make the countdown drift. update() moves that moment forward
 * on a failure, and on a success stops the timer, signals and closes. Captions go through keyed(),
 * which falls back to English.
 */
#include "gui/dialogs/mauthpatcherrordialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "auth/patcher.h"
#include "common/util.h"

namespace {

// One clock for the whole process, held in a function so that it exists by its first use. An empty
// function means the client's own clock.
std::function<qint64()>& testClock() {
  static std::function<qint64()> c;
  return c;
}

qint64 nowSecs() { return testClock() ? testClock()() : Util::getmolvotimeofday(); }

// The texts are translation keys; where no translation is loaded the key itself would show,
// so the English text stands in.
// A count goes into "%n", as the translation function puts it into a plural text.
QString keyed(const char* key, const char* english, int n = -1) {
  // An untranslated key comes back with its count already filled in, so the key must get the same
  // replacement before the two are compared. With n = 5 both read "mauth.patch.retrying.in.5", and
  // the result is "Retrying in 5 seconds". A negative n means there is no count.
  const QString t = QCoreApplication::translate("MAuthPatchErrorDialog", key, nullptr, n);
  QString untranslated = QString::fromLatin1(key);
  QString fallback = QString::fromLatin1(english);
  if (n >= 0) {
    untranslated.replace(QLatin1String("%n"), QString::number(n));
    fallback.replace(QLatin1String("%n"), QString::number(n));
  }
  return t == untranslated ? fallback : t;
}

// The layout is handed back through rowLayout as a plain QLayout; it is a QHBoxLayout, which the
// callers' static_cast relies on. Centring is left to the caller, who puts stretches around the
// content.
QWidget* centredRow(const char* name, QWidget* parent, QLayout** rowLayout, const char* layoutName) {
  auto* w = new QWidget(parent);
  w->setObjectName(QLatin1String(name));
  auto* l = new QHBoxLayout(w);
  l->setObjectName(QLatin1String(layoutName));
  l->setSpacing(0);
  l->setContentsMargins(0, 0, 0, 0);
  *rowLayout = l;
  return w;
}

}  // namespace

// Set the clock before a dialog is made: m_errorTime and the later readings must come from the
// same clock for their difference to mean anything.
void MAuthPatchErrorDialog::setClock(std::function<qint64()> seconds) { testClock() = std::move(seconds); }

MAuthPatchErrorDialog::MAuthPatchErrorDialog(std::shared_ptr<mauth::error> error, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MAuthPatchErrorDialog"));
  resize(361, 126);
  setWindowTitle(QString());
  auto* outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("verticalLayout"));
  outer->setSpacing(0);
  outer->setContentsMargins(12, 12, 12, 12);  // a window of its own: its rows off the edges

  QLayout* row = nullptr;
  QWidget* titleRow = centredRow("title_widget", this, &row, "horizontalLayout_2");
  auto* titleLayout = static_cast<QHBoxLayout*>(row);
  m_title = new QLabel(QStringLiteral("TextLabel"), titleRow);
  m_title->setObjectName(QStringLiteral("error_title_label"));
  QFont f = m_title->font();
  f.setPointSize(16);
  f.setBold(true);
  m_title->setFont(f);
  titleLayout->addStretch();
  titleLayout->addWidget(m_title);
  titleLayout->addStretch();
  outer->addWidget(titleRow);

  QWidget* messageRow = centredRow("message_widget_2", this, &row, "message_widget");
  auto* messageLayout = static_cast<QHBoxLayout*>(row);
  m_message = new QLabel(QStringLiteral("TextLabel"), messageRow);
  m_message->setObjectName(QStringLiteral("error_message_label"));
  m_message->setTextFormat(Qt::PlainText);  // the service's words, never markup
  m_message->setWordWrap(true);
  messageLayout->addStretch();
  messageLayout->addWidget(m_message);
  messageLayout->addStretch();
  outer->addWidget(messageRow);

  QWidget* buttonRow = centredRow("button_widget", this, &row, "horizontalLayout");
  auto* buttonLayout = static_cast<QHBoxLayout*>(row);
  m_countdown = new QLabel(QStringLiteral("TextLabel"), buttonRow);
  m_countdown->setObjectName(QStringLiteral("error_countdown_label"));
  QFont small = m_countdown->font();
  small.setPointSize(11);
  m_countdown->setFont(small);
  m_hide = new QPushButton(QStringLiteral("hide"), buttonRow);
  m_hide->setObjectName(QStringLiteral("hide_button"));
  buttonLayout->addWidget(m_countdown);
  buttonLayout->addStretch();
  buttonLayout->addWidget(m_hide);
  outer->addWidget(buttonRow);

  // A null error is accepted here and leaves the message empty, whereas update() ignores one.
  m_message->setText(error ? error->message() : QString());
  m_errorTime = nowSecs();
  m_timerId = startTimer(1000, Qt::CoarseTimer);
  connect(m_hide, &QPushButton::clicked, this, &QWidget::hide);
  set_texts();
}

MAuthPatchErrorDialog::~MAuthPatchErrorDialog() = default;

void MAuthPatchErrorDialog::set_texts() {
  m_hide->setText(keyed(QT_TRANSLATE_NOOP("MAuthPatchErrorDialog", "mauth.hidebutton.text"), "Hide"));
  m_title->setText(
      keyed(QT_TRANSLATE_NOOP("MAuthPatchErrorDialog", "mauth.patch.error.title"), "Error patching client"));
}

void MAuthPatchErrorDialog::update(std::shared_ptr<mauth::error> error) {
  if (!error) return;
  if (error->success()) {
    // The timer is stopped before the signal goes out, so receivers already see countdownTimerId()
    // as 0. The dialog is still used after the signal, so a directly connected slot may call
    // deleteLater() but must not delete it on the spot.
    if (m_timerId) killTimer(m_timerId);
    m_timerId = 0;
    emit patch_over();
    close();
    return;
  }
  m_errorTime = nowSecs();
  m_message->setText(error->message());
}

void MAuthPatchErrorDialog::tick() {
  // If the interval were 60 and the error came at 1000, a tick at 1045 would show 15 seconds; from
  // 1060 on the text is "Retrying..." until the next failure resets m_errorTime.
  const qint64 remaining = m_errorTime + qint64(mauth::patcher::patch_retry_interval) - nowSecs();
  if (remaining <= 0)
    m_countdown->setText(
        keyed(QT_TRANSLATE_NOOP("MAuthPatchErrorDialog", "mauth.patch.retrying"), "Retrying..."));
  else
    m_countdown->setText(keyed(QT_TRANSLATE_N_NOOP("MAuthPatchErrorDialog", "mauth.patch.retrying.in.%n"),
                               "Retrying in %n seconds", int(remaining)));
}

void MAuthPatchErrorDialog::timerEvent(QTimerEvent* event) {
  if (m_timerId && event->timerId() == m_timerId) tick();
}

void MAuthPatchErrorDialog::changeEvent(QEvent* event) {
  // The countdown is not redone here because the next tick rewrites it in the new language. The
  // message stays as the service sent it.
  if (event->type() == QEvent::LanguageChange) set_texts();
  QWidget::changeEvent(event);
}
