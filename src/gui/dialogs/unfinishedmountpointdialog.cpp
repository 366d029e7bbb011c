/*
 * Tells the user which mountpoints could not be created, as a plain list of names above an Ok
 * button. The list is filled once in the constructor, while retext() sets the title and the label
 * again when the language changes.
 */
#include "gui/dialogs/unfinishedmountpointdialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

UnfinishedMountpointDialog::UnfinishedMountpointDialog(QStringList names, QWidget* parent)
    : QDialog(parent), m_names(std::move(names)) {
  // Reads m_names, not the parameter, which has been moved from by now.
  const QString text = listText(m_names);
  setObjectName(QStringLiteral("UnfinishedMountpointDialog"));
  resize(453, 303);
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("verticalLayoutWidget"));
  content->setGeometry(0, 10, 451, 291);
  auto* layout = new QVBoxLayout(content);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  layout->setContentsMargins(0, 0, 0, 0);
  m_label = new QLabel(content);
  m_label->setObjectName(QStringLiteral("label"));
  m_label->setWordWrap(true);
  auto* browser = new QTextBrowser(content);
  browser->setObjectName(QStringLiteral("textBrowser"));
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, content);
  box->setObjectName(QStringLiteral("buttonBox"));
  layout->addWidget(m_label);
  layout->addWidget(browser);
  layout->addWidget(box);
  // Ties the button box to on_buttonBox_clicked() by its object name, so the name must be set
  // before this.
  QMetaObject::connectSlotsByName(this);

  retext();
  // Names come from the disk and the service: never markup.
  browser->setPlainText(text);
}

UnfinishedMountpointDialog::~UnfinishedMountpointDialog() = default;

void UnfinishedMountpointDialog::retext() {
  // Uses QObject::tr, so the translations are looked up in the QObject context, not the dialog's.
  setWindowTitle(QObject::tr("Deleted mountpoints"));
  m_label->setText(QObject::tr("The following mountpoints could not be created and were deleted:"));
}

void UnfinishedMountpointDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retext();
  QDialog::changeEvent(event);
}

// Each name ends with a newline, the last too: a and b give "a\nb\n", and no names give an empty
// text.
QString UnfinishedMountpointDialog::listText(const QStringList& names) {
  QString text;
  for (const QString& n : names) text += n + QLatin1Char('\n');
  return text;
}

void UnfinishedMountpointDialog::on_buttonBox_clicked(QAbstractButton*) { accept(); }
