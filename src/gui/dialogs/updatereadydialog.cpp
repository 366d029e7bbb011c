#include "gui/dialogs/updatereadydialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/util.h"
#include "gui/prompt.h"

qint64 UpdateReadyDialog::last_presented = 0;
bool UpdateReadyDialog::visible = false;
int UpdateReadyDialog::countdown_seconds = 60;

UpdateReadyDialog::UpdateReadyDialog(ClientVersion version, QString productName, std::function<void(bool)> answer,
                                     QWidget* parent)
    : QDialog(parent), m_answer(std::move(answer)), m_version(version), m_productName(std::move(productName)) {
  last_presented = Util::getmolvotimeofday();
  visible = true;
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(m_productName);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("A new version of %1 (%2) is ready to be installed.").arg(m_productName, version.toString())));
  m_countdown = new QLabel;
  layout->addWidget(m_countdown);
  auto* buttons = new QHBoxLayout;
  auto* later = new QPushButton(tr("Not now"));
  auto* now = new QPushButton(tr("Restart now"));
  now->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(later);
  buttons->addWidget(now);
  layout->addLayout(buttons);
  connect(now, &QPushButton::clicked, this, [this]() { finish(true); });
  connect(later, &QPushButton::clicked, this, [this]() { finish(false); });
  m_left = countdown_seconds;
  m_timer.setInterval(1000);
  connect(&m_timer, &QTimer::timeout, this, &UpdateReadyDialog::tick);
  m_countdown->setText(countdownText(m_left));
}

// Destroyed unanswered (the application quits) installs nothing: only an answer does.
UpdateReadyDialog::~UpdateReadyDialog() { visible = false; }

void UpdateReadyDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_answered) return;
  if (Prompt::hasAnswerer()) {
    Prompt::Box box;
    box.name = QStringLiteral("update-ready");
    box.title = m_productName;
    box.text = tr("A new version of %1 (%2) is ready to be installed.").arg(m_productName, m_version.toString());
    box.buttons = {Prompt::Button{tr("Restart now"), QMessageBox::AcceptRole}, Prompt::Button{tr("Not now"), QMessageBox::RejectRole}};
    QPointer<UpdateReadyDialog> self(this);
    Prompt::open(box, [self](int choice) {
      if (self) self->finish(choice == 0);
    });
    return;
  }
  m_timer.start();
}

void UpdateReadyDialog::closeEvent(QCloseEvent* event) {
  finish(false);
  event->accept();
}

void UpdateReadyDialog::tick() {
  if (m_left > 0) --m_left;
  if (m_left > 0) {
    m_countdown->setText(countdownText(m_left));
    return;
  }
  // Nobody answered: the update waits for the user, who is asked again later.
  finish(false);
}

QString UpdateReadyDialog::countdownText(int seconds) const {
  return tr("Without an answer the update waits, and you are asked again later (%1)").arg(seconds);
}

void UpdateReadyDialog::finish(bool install) {
  if (m_answered) return;
  m_answered = true;
  m_timer.stop();
  visible = false;
  hide();
  deleteLater();
  if (m_answer) m_answer(install);
}
