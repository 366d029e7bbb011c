/*
 * Lets the user enter a bandwidth limit, with completion and validation supplied by a
 * bwcompletermodel. BandwidthLineEdit swaps between a button showing m_currentBytes and a line
 * edit, and toggleEdit() is the one place that makes the swap. Return runs prune(), then
 * valueInBytes(), then emits setBytes; losing focus only swaps back, so the old limit shows again.
 * BandwidthControllerGui uses the same model wiring around a field that stays visible. When the
 * unit setting changes, the model's regexpChanged updates the validator in place.
 */
#include "gui/widgets/bandwidthlineedit.h"

#include <QDebug>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegExpValidator>

#include "common/ratemonitor.h"
#include "gui/widgets/bwcompletermodel.h"
#include "gui/widgets/mwlineedit.h"
#include "settings/whitelabel.h"

BandwidthLineEdit::BandwidthLineEdit(QWidget* parent) : QWidget(parent) {
  if (objectName().isEmpty()) setObjectName(QStringLiteral("BandwidthLineEdit"));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setMinimumSize(300, 60);
  setMaximumSize(300, 60);
  setFocusPolicy(Qt::ClickFocus);
  setWindowTitle(QStringLiteral("Form"));
  setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0);"));
  auto* outer = new QHBoxLayout(this);
  outer->setObjectName(QStringLiteral("horizontalLayout_2"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QHBoxLayout;
  inner->setObjectName(QStringLiteral("horizontalLayout"));
  inner->setSpacing(0);
  int left = 0, top = 0, right = 0, bottom = 0;
  inner->getContentsMargins(&left, &top, &right, &bottom);
  inner->setContentsMargins(left, top, right, 0);
  outer->addLayout(inner);
  m_pushButton = new QPushButton(this);
  m_pushButton->setObjectName(QStringLiteral("pushButton"));
  m_pushButton->setText(QStringLiteral("12.45 MB/s"));
  inner->addWidget(m_pushButton);
  // Made without a parent; addWidget() below makes it a child of this widget, because the inner
  // layout already belongs to the one installed here.
  m_lineEdit = new mwLineEdit(nullptr);
  m_lineEdit->setObjectName(QStringLiteral("inputNewRateLineEdit"));
  m_lineEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_lineEdit->setMinimumSize(0, 0);
  m_lineEdit->setMaximumWidth(100);
  m_lineEdit->setFocusPolicy(Qt::ClickFocus);
  m_lineEdit->setStyleSheet(QStringLiteral("font-size:17px;\ncolor:#0092b2;\nbackground-color: rgb(255, 255, 255);"));
  m_lineEdit->setText(QStringLiteral("12.45 MB/s"));
  m_lineEdit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  inner->addWidget(m_lineEdit);
  connect(m_lineEdit, &QLineEdit::returnPressed, this, &BandwidthLineEdit::on_inputNewRateLineEdit_returnPressed);
  connect(m_pushButton, &QPushButton::clicked, this, &BandwidthLineEdit::on_pushButton_clicked);

  // The model ignores the parent it is given, and the completer and validator get none, so the
  // destructor has to delete all three.
  m_model = new bwcompletermodel(this);
  m_model->setLineEdit(m_lineEdit);
  m_completer = new QCompleter;
  m_completer->setCompletionMode(QCompleter::PopupCompletion);
  // The model answers only the display role, while QCompleter asks for the edit role by default
  // and would find no text.
  m_completer->setCompletionRole(Qt::DisplayRole);
  m_completer->setModel(m_model);
  // The expression is read directly here because the model emitted its first regexpChanged in its
  // constructor, before the connection below. Matching is case sensitive: "12 KB/s" passes, "12
  // kb/s" does not.
  m_validator = new QRegExpValidator(QRegExp(m_model->expression(), Qt::CaseSensitive, QRegExp::RegExp));
  connect(m_model, &bwcompletermodel::regexpChanged, this, &BandwidthLineEdit::regexpChanged);
  m_lineEdit->setValidator(m_validator);
  m_lineEdit->setCompleter(m_completer);
  m_lineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
  m_lineEdit->hide();
  connect(m_lineEdit, &mwLineEdit::lostFocus, this, &BandwidthLineEdit::lostFocus);
  setCursor(Qt::PointingHandCursor);
  m_pushButton->setStyleSheet(QStringLiteral("font-size:17px; color:") + WhiteLabel::Get()->linkColor() +
                              QStringLiteral("; text-decoration:underline; /*border:0px;\nbackground-color: rgba(255, "
                                             "255, 255, 0);*/ "));
}

BandwidthLineEdit::~BandwidthLineEdit() {
  // The line edit is a child and is destroyed only after this body, so it must let go of the
  // completer and validator before they are deleted.
  m_lineEdit->setCompleter(nullptr);
  m_lineEdit->setValidator(nullptr);
  delete m_completer;
  delete m_validator;
  delete m_model;
}

QString BandwidthLineEdit::buttonText() const {
  // 0 stands for no limit, which is also what valueInBytes() gives for a bare "0".
  if (m_currentBytes < 1) return QObject::tr("Unlimited");
  return Net::RateMonitor::bps_to_string(m_currentBytes, m_model->bits());
}

void BandwidthLineEdit::toggleEdit(bool on) {
  if (on) {
    m_lineEdit->setCursorPosition(0);
    m_lineEdit->clear();
    // isHidden() tells whether the widget itself was hidden, so the swap also works while the page
    // around it is not on screen; isVisible() would be false for both widgets then.
    if (!m_pushButton->isHidden()) m_pushButton->hide();
    if (m_lineEdit->isHidden()) m_lineEdit->show();
    // Focus is requested last, since hiding a button that holds the focus makes Qt pass it to
    // another widget.
    m_lineEdit->setFocus(Qt::TabFocusReason);
  } else {
    m_pushButton->setText(buttonText());
    if (!m_lineEdit->isHidden()) m_lineEdit->hide();
    if (m_pushButton->isHidden()) m_pushButton->show();
  }
}

void BandwidthLineEdit::setCurrentBytes(const qint64& bytes) {
  // Does not emit setBytes, so showing a stored limit is not reported as a user's change.
  m_currentBytes = bytes;
  toggleEdit(false);
}

void BandwidthLineEdit::resetField() { m_lineEdit->clear(); }

void BandwidthLineEdit::on_pushButton_clicked() { toggleEdit(true); }

void BandwidthLineEdit::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  // Catches clicks beside the button. The test matters while editing, because toggleEdit(true)
  // clears the field and would wipe what was typed.
  if (!m_pushButton->isHidden()) toggleEdit(true);
}

void BandwidthLineEdit::lostFocus() { toggleEdit(false); }

void BandwidthLineEdit::on_inputNewRateLineEdit_returnPressed() {
  // Must precede valueInBytes(), which reads a number without a unit as 0. With byte units "12"
  // becomes "12 KB/s" and then 12288. QLineEdit holds back Return until the validator accepts the
  // text, so an empty field does not get here.
  m_model->prune();
  m_currentBytes = m_model->valueInBytes();
  // The new limit is stored before the signal, so a directly connected receiver can call
  // setCurrentBytes() with another value and toggleEdit() will show that one.
  emit setBytes(m_currentBytes);
  toggleEdit(false);
}

void BandwidthLineEdit::regexpChanged(QString regexp) {
  m_validator->setRegExp(QRegExp(regexp, Qt::CaseSensitive, QRegExp::RegExp));
}

void BandwidthLineEdit::changeEvent(QEvent* event) {
  // "Unlimited" is translated when the text is built, so the label is built again for the new
  // language.
  if (event->type() == QEvent::LanguageChange) m_pushButton->setText(buttonText());
}

BandwidthControllerGui::BandwidthControllerGui(QWidget* parent) : QWidget(parent) {
  if (objectName().isEmpty()) setObjectName(QStringLiteral("BandwidthControllerGui"));
  resize(230, 22);
  setWindowTitle(QStringLiteral("Form"));
  auto* layout = new QHBoxLayout(this);
  layout->setObjectName(QStringLiteral("horizontalLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  m_lineEdit = new QLineEdit(this);
  m_lineEdit->setObjectName(QStringLiteral("inputNewRateLineEdit"));
  m_lineEdit->setMinimumWidth(200);
  m_lineEdit->setPlaceholderText(QStringLiteral("set custom bandwidth limit"));
  layout->addWidget(m_lineEdit);
  connect(m_lineEdit, &QLineEdit::returnPressed, this, &BandwidthControllerGui::on_inputNewRateLineEdit_returnPressed);

  m_model = new bwcompletermodel(this);
  m_model->setLineEdit(m_lineEdit);
  m_completer = new QCompleter;
  m_completer->setCompletionMode(QCompleter::PopupCompletion);
  m_completer->setCompletionRole(Qt::DisplayRole);
  m_completer->setModel(m_model);
  m_validator = new QRegExpValidator(QRegExp(m_model->expression(), Qt::CaseSensitive, QRegExp::RegExp));
  connect(m_model, &bwcompletermodel::regexpChanged, this, &BandwidthControllerGui::regexpChanged);
  m_lineEdit->setValidator(m_validator);
  m_lineEdit->setCompleter(m_completer);
  m_lineEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
}

BandwidthControllerGui::~BandwidthControllerGui() {
  // Same order as in BandwidthLineEdit: detach from the surviving line edit first, then delete.
  m_lineEdit->setCompleter(nullptr);
  m_lineEdit->setValidator(nullptr);
  delete m_completer;
  delete m_validator;
  delete m_model;
}

void BandwidthControllerGui::resetField() { m_lineEdit->clear(); }

void BandwidthControllerGui::regexpChanged(QString regexp) {
  m_validator->setRegExp(QRegExp(regexp, Qt::CaseSensitive, QRegExp::RegExp));
}

void BandwidthControllerGui::on_inputNewRateLineEdit_returnPressed() {
  m_model->prune();
  const qint64 v = m_model->valueInBytes();
  qDebug() << v;
  // A bare "0" yields 0 and is not reported, so this field cannot ask for unlimited. "0 KB/s" is
  // reported, since prune() raises it to "8 KB/s", which is 8192.
  if (v != 0) emit setBytes(v);
}
