/*
 * Builds the upload error window in code, with a table on a model handed in from outside, and
 * keeps its Retry button and texts up to date. A click passes the retry to the model and disables
 * the button until the timer fires.
 */
#include "gui/dialogs/uploaderrorwidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/models/uploaderrormodel.h"

UploadErrorWidget::UploadErrorWidget(int mountpointId, UploadErrorModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_mountpointId(mountpointId), m_timer(this) {
  // The object names are needed: connectSlotsByName below finds on_retry_clicked through the child
  // named "retry", so renaming the button or making it after that call would leave the click
  // without a slot.
  setObjectName(QStringLiteral("UploadErrorWidget"));
  resize(592, 422);
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  auto* top = new QHBoxLayout;
  top->setObjectName(QStringLiteral("horizontalLayout"));
  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("label"));
  m_label->setWordWrap(true);
  m_retry = new QPushButton(this);
  m_retry->setObjectName(QStringLiteral("retry"));
  top->addStretch();
  top->addWidget(m_label, 1);
  top->addStretch();
  top->addWidget(m_retry);
  layout->addLayout(top);
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableView"));
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  // Paths and the service's error texts are shown as they are, never as markup: the view's
  // default delegate draws display text plainly.
  layout->addWidget(m_table);
  QMetaObject::connectSlotsByName(this);

  m_table->setModel(m_model);
  retext();
  m_timer.setSingleShot(true);
  // With interval 0 the timeout comes as soon as the event loop runs again, so the button is
  // disabled for a moment only.
  m_timer.setInterval(0);
  connect(&m_timer, &QTimer::timeout, this, &UploadErrorWidget::timeout);
}

UploadErrorWidget::~UploadErrorWidget() = default;

void UploadErrorWidget::retext() {
  setWindowTitle(tr("Upload errors"));
  m_label->setText(
      tr("All upload errors are listed below. They will be retried automatically, but you can also trigger a "
         "manual "
         "retry by presssing the 'retry' button"));
  m_retry->setText(tr("Retry"));
}

// The list stays open beside the main window, where the language is changed.
void UploadErrorWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retext();
  QWidget::changeEvent(event);
}

void UploadErrorWidget::on_retry_clicked() {
  // -1 asks for the errors of all folders, matching the list, whatever folder the window was
  // opened for.
  if (m_model) m_model->retryClicked(-1);
  m_retry->setEnabled(false);
  m_timer.start();
}

void UploadErrorWidget::timeout() { m_retry->setEnabled(true); }

void UploadErrorWidget::closeEvent(QCloseEvent* event) {
  // Accepting only hides the window, so it can be shown again and closed() sent again.
  event->accept();
  emit closed();
}
