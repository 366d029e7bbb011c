/*
 * Shows what the application is doing while it starts, as a panel of labels on a dimmed frame.
 * launch() and dismiss() record the wanted mode in m_pending; timeout() makes it the shown one, at
 * once or when the single-shot timer has run out the minimum display time. progress() applies a
 * waiting mode early and then writes the percentage. On Done or dismissal the window hides and
 * deletes itself, so callers must not keep using their pointer to it.
 */
#include "gui/dialogs/startupwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/mlogger.h"
#include "settings/whitelabel.h"

namespace {

std::function<qint64()>& startupTestClock() {
  static std::function<qint64()> c;
  return c;
}

// Milliseconds from the clock given to setClock(), or from a monotonic timer that a change of the
// system time cannot disturb. Only differences between readings matter, so the clock should not be
// swapped while a window is open.
qint64 nowMs() {
  if (startupTestClock()) return startupTestClock()();
  static QElapsedTimer monotonic;
  if (!monotonic.isValid()) monotonic.start();
  // Far enough from zero that the back-dated start of a new window stays positive.
  return monotonic.elapsed() + 10'000'000;
}

QString product() { return WhiteLabel::Get() ? WhiteLabel::Get()->productDisplayName() : QString(); }

QLabel* centredLabel(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(QLatin1String(name));
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

void StartupWindow::setClock(std::function<qint64()> ms) { startupTestClock() = std::move(ms); }

StartupWindow::StartupWindow(QSize size, QWidget* parent) : QWidget(parent), m_timer(this) {
  setObjectName(QStringLiteral("StartupWindow"));
  setWindowTitle(QStringLiteral("Form"));
  auto* outer = new QHBoxLayout(this);
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);

  m_failframe = new QFrame(this);
  m_failframe->setObjectName(QStringLiteral("failframe"));
  m_failframe->setStyleSheet(QStringLiteral("#failframe{\n\tbackground-color: rgba(0, 0, 0, 153);\n}\n"));
  auto* veil = new QVBoxLayout(m_failframe);
  veil->addStretch();
  m_mainFrame = new QFrame(m_failframe);
  m_mainFrame->setObjectName(QStringLiteral("mainFrame"));
  m_mainFrame->setStyleSheet(
      QStringLiteral("#mainFrame{\n\tbackground-color: #EDF5F9;\n\tborder-radius: 10px;\n\tpadding: 0px;\n}\n"));
  auto* panel = new QVBoxLayout(m_mainFrame);
  panel->addStretch();
  m_label = centredLabel("label", m_mainFrame);
  QFont titleFont(QStringLiteral("Helvetica"), 18);
  titleFont.setBold(true);
  m_label->setFont(titleFont);
  m_label->setWordWrap(true);
  m_label2 = centredLabel("label_2", m_mainFrame);
  m_label2->setWordWrap(true);
  // The detail line holds our own texts only; the one link is the resume link.
  m_label2->setTextFormat(Qt::RichText);
  m_percent = centredLabel("percent_label", m_mainFrame);
  m_percent->setTextFormat(Qt::PlainText);
  panel->addWidget(m_label);
  panel->addWidget(m_label2);
  panel->addWidget(m_percent);
  panel->addStretch();
  veil->addWidget(m_mainFrame);
  veil->addStretch();
  outer->addWidget(m_failframe);
  // Connects on_label_2_linkActivated() to the child named "label_2", so it has to run after that
  // label exists and has its object name.
  QMetaObject::connectSlotsByName(this);

  // On the frame's layout: a styled frame resets its own contents margins when polished.
  const int h = qRound((size.width() - 640) * 0.5);
  const int v = qRound((size.height() - 400) * 0.5);
  veil->setContentsMargins(h, v, h, v);
  resize(size);

  setTexts();
  m_label2->clear();
  m_percent->clear();

  // Back-dated, so that the first state and an early dismiss() are not held back.
  m_modeStart = nowMs() - 1501 * 1000;
  connect(&m_timer, &QTimer::timeout, this, &StartupWindow::timeout);
  m_timer.setSingleShot(true);
}

StartupWindow::~StartupWindow() = default;

QString StartupWindow::startedPausedText(const QString& productName) {
  return tr("%1 was started as paused").arg(productName);
}

qint64 StartupWindow::elapsed() const { return nowMs() - m_modeStart; }

void StartupWindow::restartClock() { m_modeStart = nowMs(); }

// Connecting only shows the window. Another mode waits until the current one has been up for more
// than 1500 ms, or 500 ms for Done: Maintenance requested after 400 ms starts the timer with 1100
// ms. A further call before it fires replaces the pending mode and restarts the timer.
void StartupWindow::launch(StartupMode mode) {
  if (mode != StartupMode::Connecting) {
    const qint64 minimum = mode == StartupMode::Done ? 500 : 1500;
    const qint64 passed = elapsed();
    m_pending = mode;
    if (passed > minimum) {
      timeout();
      // Falling through to show() would bring the hidden window back while its deletion is
      // pending.
      if (mode == StartupMode::Done) return;  // gone already
    } else {
      m_timer.start(int(minimum - passed));
    }
  }
  show();
}

// Keeps the current message up for at least a second: called after 300 ms, it waits another 700
// ms, and timeout() then finds Done pending and closes the window.
void StartupWindow::dismiss() {
  m_pending = StartupMode::Done;
  const qint64 passed = elapsed();
  if (passed < 1000) {
    m_timer.start(int(1000 - passed));
    return;
  }
  goAway();
}

void StartupWindow::progress(Count completed, Count total) {
  // An unknown total would mean dividing by zero, so the label keeps its text.
  if (total.bytes == 0) return;
  // Progress belongs to the mode requested last, so that mode is shown now, without its remaining
  // wait, and the figure appears under the right headline. 512 of 2048 bytes gives "25.00%".
  if (m_pending != m_shown) {
    MLogger::logger(QStringLiteral("SUW"))
        .trace(QStringLiteral("Forced mode change %1 >> %2").arg(toString(m_shown), toString(m_pending)));
    timeout();
    if (m_pending == StartupMode::Done) return;
  }
  m_percent->setFont(QApplication::font());
  m_percent->setText(QStringLiteral("%1%").arg(double(completed.bytes) / double(total.bytes) * 100.0, 0, 'f', 2));
}

void StartupWindow::timeout() {
  // The timer may still fire after progress() has already applied the mode; nothing is left to do
  // then, and the clock must not restart.
  if (m_pending == m_shown) return;
  m_shown = m_pending;
  setTexts();
  restartClock();
  if (m_shown == StartupMode::Done) goAway();
}

void StartupWindow::goAway() {
  // Stops a late timeout from acting on the hidden window. Deletion is deferred because this can
  // run inside the signal of m_timer, which is a member and would be destroyed with the window.
  m_timer.stop();
  hide();
  deleteLater();
}

// Writes the texts of m_shown, so m_shown has to be updated first. Also run at a change of
// language; the percentage is left alone.
void StartupWindow::setTexts() {
  switch (m_shown) {
    case StartupMode::Connecting:
      m_label->setText(tr("Launching %1").arg(product()));
      break;
    case StartupMode::PatchingClient:
      m_label->setText(tr("Patching client"));
      m_label2->setText(tr("This may take some time depending on the size of your backup"));
      break;
    case StartupMode::Maintenance:
      m_label->setText(tr("Performing maintenance..."));
      m_label2->setText(tr("This may take up to an hour depending on the size of your backup"));
      break;
    case StartupMode::Confirm:
      m_label->setText(tr("Confirming backup..."));
      m_label2->setText(tr("This may take up to an hour depending on the size of your backup"));
      break;
    case StartupMode::Paused:
      m_label->setText(startedPausedText(product()));
      // The anchor tags are passed as arguments, which keeps markup out of the translated string.
      m_label2->setText(tr("Backup will not continue until you %1 resume %2")
                            .arg(QStringLiteral("<a href=\"#\">"), QStringLiteral("</a>")));
      break;
    case StartupMode::DownloadingUpdate:
      m_label->setText(tr("Downloading new version of %1. please wait").arg(product()));
      break;
    default:
      break;
  }
}

void StartupWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) setTexts();
  QWidget::changeEvent(event);
}

void StartupWindow::on_label_2_linkActivated(QString) {
  // The detail line can still hold the link after a mode that sets only the headline, so the click
  // counts only while Paused is shown.
  if (m_shown == StartupMode::Paused) emit resumed();
}
