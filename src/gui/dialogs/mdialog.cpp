/*
 * Lays out the fixed parts of the window in the constructor and collects button descriptions,
 * which become real buttons only in display(). A click runs the button's action first and then, if
 * its flag asks for it, closes the window. Closing in any way ends in closeEvent(), where m_closed
 * keeps the signal and the deletion to a single time.
 */
#include "gui/dialogs/mdialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

MDialog::MDialog(QString title, QString text, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MDialog"));
  setWindowModality(Qt::ApplicationModal);
  setMinimumWidth(600);
  // Equal minimum and maximum fix the width at 600, so only the height can vary.
  setMaximumWidth(600);
  resize(600, 146);
  setWindowTitle(QString());

  auto* outer = new QHBoxLayout(this);
  outer->setObjectName(QStringLiteral("horizontalLayout"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);

  auto* left = new QVBoxLayout;
  left->setObjectName(QStringLiteral("verticalLayout_2"));
  left->setContentsMargins(12, 12, 12, 0);
  m_icon = new QLabel(this);
  m_icon->setObjectName(QStringLiteral("label_3"));
  m_icon->setMaximumSize(80, 80);
  m_icon->setPixmap(QPixmap(QStringLiteral(":/images/appicons/images/appicons/app-icon-80.png")));
  m_icon->setScaledContents(true);
  left->addWidget(m_icon);
  left->addStretch();
  outer->addLayout(left);

  auto* rightBox = new QWidget(this);
  rightBox->setObjectName(QStringLiteral("rightBox"));
  auto* right = new QVBoxLayout(rightBox);
  right->setObjectName(QStringLiteral("verticalLayout"));
  right->setSpacing(0);
  right->setContentsMargins(0, 12, 0, 12);

  m_title = new QLabel(rightBox);
  m_title->setObjectName(QStringLiteral("label"));
  m_title->setFixedHeight(30);
  m_title->setStyleSheet(QStringLiteral("font: bold 16pt \".SF NS Text\";"));
  m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_title->setMargin(5);
  m_title->setIndent(0);
  m_title->setText(title);
  right->addWidget(m_title);

  m_text = new QLabel(rightBox);
  m_text->setObjectName(QStringLiteral("label_2"));
  m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_text->setWordWrap(true);
  m_text->setMargin(5);
  m_text->setIndent(0);
  m_text->setOpenExternalLinks(true);
  m_text->setText(text);
  right->addWidget(m_text);

  m_buttonWidget = new QWidget(rightBox);
  m_buttonWidget->setObjectName(QStringLiteral("buttonWidget"));
  m_buttonWidget->setMaximumHeight(6546546);
  auto* buttons = new QHBoxLayout(m_buttonWidget);
  buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
  buttons->setContentsMargins(12, 12, 12, 12);
  // The stretch goes in before any button, which pushes the buttons added later to the right.
  buttons->addStretch();
  right->addWidget(m_buttonWidget);
  outer->addWidget(rightBox);
}

MDialog::~MDialog() = default;

void MDialog::addButton(MDialogButton button) { m_buttons.push_back(std::move(button)); }

// Call it once, after the last addButton(): m_buttons is not emptied, so a second call would add
// the same buttons again.
void MDialog::display() {
  for (const MDialogButton& b : m_buttons) {
    auto* push = new QPushButton(b.text);
    // Outside a QDialog a push button ignores Return unless told otherwise.
    push->setAutoDefault(true);
    // The click handler keeps its own copies of the action and flags, so it does not depend on the
    // elements of m_buttons staying where they are.
    const std::function<void()> action = b.action;
    const quint32 flags = b.flags;
    QPointer<MDialog> self(this);
    connect(
        push, &QPushButton::clicked, push,
        [self, action, flags] {
          if (action) action();
          // The action may have closed the dialog already.
          if (self && (flags & MDialogButton::CloseDialog)) self->close();
        },
        Qt::DirectConnection);
    // Adding the button to the layout gives it its parent and owner. That has to come before
    // setFocus(), which works within the window the button belongs to.
    m_buttonWidget->layout()->addWidget(push);
    if (b.flags & MDialogButton::TakeFocus) push->setFocus(Qt::OtherFocusReason);
  }
  // The icon stands beside the text, yet its height is added too; that leaves room for the title
  // and margins, which are not counted. Hints of 60, 80 and 48 give a height of 188.
  resize(width(), m_text->sizeHint().height() + m_icon->sizeHint().height() + m_buttonWidget->sizeHint().height());
  show();
}

void MDialog::closeEvent(QCloseEvent* event) {
  event->accept();
  // An action that calls close() on a button with CloseDialog leads here twice, since the dialog
  // still exists until its deferred deletion; the second pass must do nothing.
  if (m_closed) return;
  m_closed = true;
  emit closed();
  // Deletion is deferred because a button's click handler may still be running further up the
  // stack.
  deleteLater();
}
