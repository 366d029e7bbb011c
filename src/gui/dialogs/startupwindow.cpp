#include "gui/dialogs/startupwindow.h"

#include <QLabel>
#include <QVBoxLayout>

StartupWindow::StartupWindow(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  m_label = new QLabel;
  m_label->setWordWrap(true);
  layout->addWidget(m_label);
}

QString StartupWindow::startedPausedText(const QString& productName) { return tr("%1 was started as paused").arg(productName); }

void StartupWindow::setMessage(const QString& text) { m_label->setText(text); }

QString StartupWindow::message() const { return m_label->text(); }
