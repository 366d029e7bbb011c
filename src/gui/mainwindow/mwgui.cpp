#include "gui/mainwindow/mwgui.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

mwGui::mwGui(UploadModel*, UploadErrorModel*, MountpointModel*, DownloadModel*, DownloadQueueModel*, transformmodel*,
             QWidget* parent)
    : QMainWindow(parent) {
  setWindowTitle(WhiteLabel::Get()->windowTitle());
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  m_exceptionTitle = new QLabel;
  m_exceptionText = new QLabel;
  m_exceptionText->setWordWrap(true);
  m_exceptionText->setTextFormat(Qt::PlainText);
  m_exceptionTitle->setTextFormat(Qt::PlainText);
  m_update = new QPushButton(tr("Update"));
  m_update->hide();
  layout->addWidget(m_exceptionTitle);
  layout->addWidget(m_exceptionText);
  layout->addWidget(m_update);
  m_sync = new QCheckBox(tr("Sync"));
  m_sync->setChecked(MWSettings::instance()->sync_is_started());
  layout->addWidget(m_sync);
  m_syncResult = new QLabel;
  layout->addWidget(m_syncResult);
  m_pause = new QPushButton(MWSettings::instance()->paused() ? tr("Resume") : tr("Pause"));
  layout->addWidget(m_pause);
  layout->addStretch();
  setCentralWidget(central);
  connect(m_pause, &QPushButton::clicked, this, [this]() {
    m_pause->setEnabled(false);  // until the application has paused or resumed
    emit paused_clicked();
  });
  connect(m_sync, &QCheckBox::clicked, this, &mwGui::sync_toggled);
  connect(m_update, &QPushButton::clicked, this, &mwGui::update_button_clicked);
}

void mwGui::setException(const QString& title, const QString& text) {
  m_exceptionTitle->setText(title);
  m_exceptionText->setText(text);
  m_update->setVisible(!title.isEmpty());
}

QString mwGui::exceptionTitle() const { return m_exceptionTitle->text(); }

bool mwGui::pauseButtonEnabled() const { return m_pause->isEnabled(); }

void mwGui::setPauseButtonEnabled(bool enabled, const QString& text) {
  m_pause->setEnabled(enabled);
  m_pause->setText(text);
}

void mwGui::sync_toggle_result(Error error) {
  m_syncResult->setText(error.type() == Error::NoError ? QString() : error.errorString());
  m_sync->setChecked(MWSettings::instance()->sync_is_started());
}

void mwGui::sync_move_result(Error error) {
  m_syncResult->setText(error.type() == Error::NoError ? tr("The sync folder was moved") : error.errorString());
}

void mwGui::ApplicationPaused() {
  m_pause->setEnabled(true);
  m_pause->setText(tr("Resume"));
}

void mwGui::ApplicationResumed() {
  m_pause->setEnabled(true);
  m_pause->setText(tr("Pause"));
}
