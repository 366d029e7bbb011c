#include "gui/widgets/mwmainwbutton.h"

#include <QGridLayout>

#include "gui/widgets/mwmaintoolbutton.h"

namespace {

// The caption's colours per look; the brand's pictures and colours replace them.
QString captionStyle(const QString& look) {
  QString background = QStringLiteral("transparent");
  QString color = QStringLiteral("#333333");
  if (look == QLatin1String("over")) {
    background = QStringLiteral("#e8e8e8");
  } else if (look == QLatin1String("selected")) {
    background = QStringLiteral("#d0d0d0");
    color = QStringLiteral("#000000");
  }
  return QStringLiteral("background-color:%1;padding:0px;color:%2;font-size:11px;font-weight:normal;")
      .arg(background, color);
}

}  // namespace

MWMainWButton::MWMainWButton(const QString& name, QObject*) : QWidget(nullptr), m_name(name) {
  setMaximumSize(86, 70);

  caption = new MWMainLabel(this);
  caption->setMinimumSize(86, 26);
  caption->setMaximumSize(86, 26);
  caption->setAlignment(Qt::AlignCenter);
  caption->setStyleSheet(captionStyle(QString()));

  m_iconButton = new MWMainToolButton(this);
  m_iconButton->setFixedSize(86, 46);
  m_iconButton->setAutoRaise(false);
  m_iconButton->setFocusPolicy(Qt::NoFocus);
  m_iconButton->setIconSize(QSize(86, 46));
  m_iconButton->setStyleSheet(QStringLiteral("QToolButton { border:none; }"));

  m_layout = new QGridLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  m_layout->addWidget(m_iconButton, 0, 0, Qt::AlignCenter);
  m_layout->addWidget(caption, 1, 0, Qt::AlignCenter);

  connect(m_iconButton, &QToolButton::clicked, this, &MWMainWButton::clickedEvent);
  connect(m_iconButton, &MWMainToolButton::mouseEnter, this, &MWMainWButton::mouseEnter);
  connect(caption, &MWMainLabel::mouseEnter, this, &MWMainWButton::mouseEnter);
  connect(m_iconButton, &MWMainToolButton::mouseLeave, this, &MWMainWButton::mouseLeave);
  connect(caption, &MWMainLabel::mouseLeave, this, &MWMainWButton::mouseLeave);
}

void MWMainWButton::forceMouseLeave() {
  if (!selected) mouseLeave();
}

void MWMainWButton::forceClickEvent() {
  if (!selected) clickedEvent();
}

void MWMainWButton::clickedEvent() {
  if (selected) return;
  updateForState(QStringLiteral("selected"));
  emit mouseClicked();
}

void MWMainWButton::mouseEnter() {
  if (selected) return;
  updateForState(QStringLiteral("over"));
}

void MWMainWButton::mouseLeave() { updateForState(QString()); }

void MWMainWButton::updateForState(QString state) {
  if (state == QLatin1String("selected")) {
    selected = true;
  } else if (selected) {
    return;
  } else if (state != QLatin1String("over")) {
    state.clear();
  }
  m_look = state;
  caption->setStyleSheet(captionStyle(state));
}

// A press selects at once; the release that follows finds the button selected.
void MWMainWButton::mousePressEvent(QMouseEvent*) { clickedEvent(); }

void MWMainWButton::mouseReleaseEvent(QMouseEvent*) { clickedEvent(); }

MWMainWButtonManager::MWMainWButtonManager(QObject* parent) : QObject(parent) {}

QList<MWMainWButton*> MWMainWButtonManager::buttons() const {
  QList<MWMainWButton*> live;
  for (const QPointer<MWMainWButton>& button : m_buttons)
    if (button) live.append(button);
  return live;
}

void MWMainWButtonManager::addButton(MWMainWButton* button) {
  m_buttons.append(button);
  connect(button, &MWMainWButton::mouseClicked, this, &MWMainWButtonManager::mouseClicked);
}

void MWMainWButtonManager::mouseClicked() {
  QObject* from = sender();
  for (MWMainWButton* button : buttons()) {
    if (button == from) continue;
    button->selected = false;
    button->mouseLeave();
  }
}
