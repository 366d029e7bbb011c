/*
 * Shows the offer to install a downloaded update and passes one yes or no to a callback. Button
 * clicks, closing the window, the last tick of the countdown and the choice made in a Prompt box
 * all end in answer(), where m_answered lets the first one through and drops the rest. The static
 * members are shared by all dialogs and outlive them.
 */
#include "gui/dialogs/updatereadydialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>

#include "common/util.h"
#include "gui/prompt.h"
#include "settings/mwsettings.h"
#include "ui_updatereadydialog.h"

bool UpdateReadyDialog::visible = false;
qint64 UpdateReadyDialog::last_presented = 0;
// Copied into the dialog by the constructor, so a change reaches only dialogs built later.
int UpdateReadyDialog::countdown_seconds = 120;
int UpdateReadyDialog::end_pause_ms = 2000;
std::function<qint64()> UpdateReadyDialog::clock = [] { return Util::getmolvotimeofday(); };

UpdateReadyDialog::UpdateReadyDialog(ClientVersion version, QString name, std::function<void(bool)> callback,
                                     QWidget* parent)
    : QWidget(parent),
      ui(new Ui::UpdateReadyDialog),
      countdown(countdown_seconds),
      m_callback(std::move(callback)),
      m_name(std::move(name)),
      m_version(version) {
  last_presented = clock();
  visible = true;
  ui->setupUi(this);
  setWindowIcon(QApplication::windowIcon());
  setWindowTitle(tr("%1 - New version").arg(m_name));
  // The label shows markup, so name and version are escaped before they go between the tags.
  QString head =
      QStringLiteral("<b>") +
      tr("%1 version %2 is available").arg(m_name.toHtmlEscaped(), version.toString().toHtmlEscaped()) +
      QStringLiteral("</b><br/>") + tr("The new version is downloaded and ready to install") +
      QStringLiteral("<br/>");
  if (m_name == QLatin1String("molvocloud"))
    head += QStringLiteral("<a href=\"%1\">%2</a>")
                .arg(MWSettings::instance()->releaseNotesUrl().toHtmlEscaped(), tr("Release notes"));
  ui->superlabel->setText(head);
  ui->updateButton->setText(tr("Restart %1").arg(m_name));
  ui->updateButton->setDefault(true);
  ui->cancelButton->setText(tr("Not now"));
  ui->countdownLabel->setText(countdownText(countdown));
  timer.setInterval(1000);
  timer.setTimerType(Qt::PreciseTimer);
  connect(&timer, &QTimer::timeout, this, &UpdateReadyDialog::tick);
  timer.start();
  setFixedSize(size());
  setWindowFlags(windowFlags() | Qt::Dialog);
}

UpdateReadyDialog::~UpdateReadyDialog() {
  last_presented = clock();
  visible = false;
  delete ui;
}

QString UpdateReadyDialog::countdownText(int seconds) {
  // Whole minutes, rounded down: 120 gives 2 min, 119 down to 60 give 1 min, and 59 gives 59
  // seconds.
  const QString left =
      seconds < 60 ? tr("%n seconds", nullptr, seconds) : tr("%n min", nullptr, seconds / 60);
  return tr("The update waits for you. This closes in %1").arg(left);
}

void UpdateReadyDialog::tick() {
  // Tests the value from before the decrement, so zero is shown for a second too: starting at 2,
  // the ticks show 1, then 0, and the third ends the wait with countdown at -1.
  const int was = countdown--;
  if (was > 0) {
    ui->countdownLabel->setText(countdownText(was - 1));
    return;
  }
  timer.stop();
  // Nobody answered: the update is put off, never installed by itself.
  ui->countdownLabel->setText(tr("The update waits until later"));
  QPointer<UpdateReadyDialog> self(this);
  // The buttons still work during this pause; a click then wins, and the late answer(false) is
  // ignored.
  QTimer::singleShot(end_pause_ms, Qt::CoarseTimer, this, [self] {
    if (self) self->answer(false);
  });
}

void UpdateReadyDialog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window can be shown more than once; m_asked keeps a second show from opening another box.
  if (m_answered || m_asked || !Prompt::hasAnswerer()) return;
  m_asked = true;
  Prompt::Box box;
  box.name = QStringLiteral("update-ready");
  box.title = windowTitle();
  box.text = tr("%1 version %2 is available").arg(m_name, m_version.toString());
  box.buttons = {Prompt::Button{ui->updateButton->text(), QMessageBox::AcceptRole},
                 Prompt::Button{ui->cancelButton->text(), QMessageBox::RejectRole}};
  box.defaultButton = 0;
  QPointer<UpdateReadyDialog> self(this);
  Prompt::open(box, [self](int choice) {
    if (self) self->answer(choice == 0);
  });
}

void UpdateReadyDialog::closeEvent(QCloseEvent* event) {
  answer(false);
  event->accept();
}

void UpdateReadyDialog::on_updateButton_clicked() { answer(true); }

void UpdateReadyDialog::on_cancelButton_clicked() { answer(false); }

void UpdateReadyDialog::answer(bool install) {
  if (m_answered) return;
  // Set before the callback runs, so a callback that leads back here cannot answer twice.
  m_answered = true;
  timer.stop();
  hide();
  deleteLater();
  if (m_callback) m_callback(install);
}
