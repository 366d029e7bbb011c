/*
 * Builds a navigation button from a picture and a caption, and changes its look by loading another
 * picture and style sheet into the two. Clicks on the picture arrive by signal and presses
 * elsewhere on the widget through the event handlers; both end in clickedEvent(), which applies
 * the look through updateForState() and then emits mouseClicked(). The manager listens to that
 * signal, clears `selected` on the other live buttons and has them redraw. The `selected` flag is
 * the state they share: the button sets it, the manager clears it, and while it is set hover
 * changes are dropped.
 */
#include "gui/widgets/mwmainwbutton.h"

#include <QGridLayout>
#include <QStyle>
#include <QStyleFactory>

#include "gui/widgets/guipictures.h"
#include "gui/widgets/mwmaintoolbutton.h"
#include "settings/whitelabel.h"

namespace {

// Every picture path here starts from this base, so both picture sets need the same folder and
// file names below it.
QString picturesBase() {
  return GuiPictures::brandImages() ? QStringLiteral(":/images/images/buttons")
                                    : QStringLiteral(":/images/non-wl-images/guibuttons");
}

// Starts with the semicolon that ends the colour value, so callers append it straight after a bare
// colour.
QString captionTail() { return QStringLiteral(";font-size:11px;font-weight:normal;"); }

}  // namespace

QString name_to_key(QString name) {
  if (name == QLatin1String("General")) return QStringLiteral("general");
  if (name == QLatin1String("settings")) return QStringLiteral("settings");
  if (name == QLatin1String("Downloads")) return QStringLiteral("status");
  if (name == QLatin1String("Browse")) return QStringLiteral("folders");
  return name.toLower();
}

MWMainWButton::MWMainWButton(const QString& name, QObject*) : QWidget(nullptr), m_name(name) {
  GuiPictures::ensureLoaded();
  // 86 pixels wide, wider where a language's caption needs it.
  setMaximumSize(QWIDGETSIZE_MAX, 70);
  // Both calls must come before the layout and the connections, which use the widgets they create.
  // Each call makes a new widget, so they run once, here.
  prepareLabel();
  prepareButton();

  m_layout = new QGridLayout;
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  m_layout->addWidget(m_iconButton, 0, 0, Qt::AlignCenter);
  m_layout->addWidget(caption, 1, 0, Qt::AlignCenter);
  // Makes this widget the parent of the caption and the icon button, which were created without
  // one, and so their owner.
  setLayout(m_layout);

  connect(m_iconButton, &QToolButton::clicked, this, &MWMainWButton::clickedEvent);
  // Picture and caption report the pointer separately, so both are wired to the same slots and
  // either one changes the whole button.
  connect(m_iconButton, &MWMainToolButton::mouseEnter, this, &MWMainWButton::mouseEnter);
  connect(caption, &MWMainLabel::mouseEnter, this, &MWMainWButton::mouseEnter);
  connect(m_iconButton, &MWMainToolButton::mouseLeave, this, &MWMainWButton::mouseLeave);
  connect(caption, &MWMainLabel::mouseLeave, this, &MWMainWButton::mouseLeave);
}

// The caption, the icon button and the layout are children of the button and go with it.
MWMainWButton::~MWMainWButton() = default;

void MWMainWButton::prepareLabel() {
  caption = new MWMainLabel;
  caption->setMinimumSize(86, 26);
  caption->setMaximumSize(QWIDGETSIZE_MAX, 26);
  caption->setContentsMargins(6, 0, 6, 0);
  caption->setAlignment(Qt::AlignCenter);
  caption->setStyleSheet(QStringLiteral("background-image: url(%1/txtbg.png);padding:0px;color:").arg(picturesBase()) +
                         WhiteLabel::Get()->buttonTextColor() + captionTail());
}

void MWMainWButton::prepareButton() {
  m_iconButton = new MWMainToolButton;
  m_iconButton->setFixedSize(86, 46);
  m_iconButton->setAutoRaise(false);
  m_iconButton->setFocusPolicy(Qt::NoFocus);
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("fusion"))) {
    fusion->setParent(m_iconButton);  // a widget does not own the style it is given
    m_iconButton->setStyle(fusion);
  }
  m_iconButton->setIconSize(QSize(86, 46));
  m_iconPath = getIconForStatus(QString());
  m_iconButton->setIcon(QIcon(m_iconPath));
  m_iconButton->setStyleSheet(QStringLiteral("QToolButton { border:none; }color:") +
                              WhiteLabel::Get()->buttonTextColor() +
                              QStringLiteral(";QToolButton:pressed { border:0px; }"));
}

// The key names both the folder and the file. For "Downloads" the key is "status": an empty status
// gives <base>/status/status.png, "over" gives <base>/status/status-over.png. The arguments go
// into one arg() call, so a percent sign in a name is not taken for a placeholder.
QString MWMainWButton::getIconForStatus(QString status) {
  const QString key = name_to_key(m_name);
  if (status.isEmpty()) return QStringLiteral("%1/%2/%3.png").arg(picturesBase(), key, key);
  return QStringLiteral("%1/%2/%3-%4.png").arg(picturesBase(), key, key, status);
}

void MWMainWButton::forceMouseLeave() {
  if (!selected) mouseLeave();
}

void MWMainWButton::forceClickEvent() {
  if (!selected) clickedEvent();
}

void MWMainWButton::clickedEvent() {
  if (selected) return;
  // Sets `selected` before the signal goes out, so a handler sees the button already selected and
  // a further click made meanwhile is ignored.
  updateForState(QStringLiteral("selected"));
  emit mouseClicked();
}

void MWMainWButton::mouseEnter() {
  if (selected) return;
  updateForState(QStringLiteral("over"));
}

void MWMainWButton::mouseLeave() { updateForState(QString()); }

void MWMainWButton::updateForState(QString state) {
  WhiteLabel* brand = WhiteLabel::Get();
  QString iconStatus;
  QString background;
  QString color;
  if (state == QLatin1String("selected")) {
    selected = true;
    iconStatus = state;
    background = QStringLiteral("txtbg-selected");
    color = brand->buttonSelectedTextColor();
  } else if (selected) {
    // Leaves before any member or widget is touched, so a selected button keeps its picture,
    // caption and m_look.
    return;
  } else if (state == QLatin1String("over")) {
    iconStatus = state;
    background = QStringLiteral("txtbg-over");
    color = brand->buttonHoverTextColor();
  } else {
    background = QStringLiteral("txtbg");
    color = brand->buttonTextColor();
  }
  // Stores the resolved look, not the argument: an unknown state is drawn as normal and recorded
  // as "".
  m_look = iconStatus;
  m_iconPath = getIconForStatus(iconStatus);
  m_iconButton->setIcon(QIcon(m_iconPath));
  caption->setStyleSheet(QStringLiteral("background-image: url(%1/%2.png);color:").arg(picturesBase(), background) +
                         color + captionTail());
}

// A press selects at once; the release that follows finds the button selected.
void MWMainWButton::mousePressEvent(QMouseEvent*) { clickedEvent(); }

void MWMainWButton::mouseReleaseEvent(QMouseEvent*) { clickedEvent(); }

MWMainWButtonManager::MWMainWButtonManager(QObject* parent) : QObject(parent) {}

// Entries of deleted buttons stay in m_buttons as null pointers and are filtered out on each call.
QList<MWMainWButton*> MWMainWButtonManager::buttons() const {
  QList<MWMainWButton*> live;
  for (const QPointer<MWMainWButton>& button : m_buttons)
    if (button) live.append(button);
  return live;
}

// Register a button once: a second call would list it twice and connect its signal twice.
void MWMainWButtonManager::addButton(MWMainWButton* button) {
  m_buttons.append(button);
  connect(button, &MWMainWButton::mouseClicked, this, &MWMainWButtonManager::mouseClicked);
}

void MWMainWButtonManager::mouseClicked() {
  QObject* from = sender();
  for (MWMainWButton* button : buttons()) {
    if (button == from) continue;
    // The flag has to be cleared first, because mouseLeave() changes nothing on a selected button.
    button->selected = false;
    button->mouseLeave();
  }
}
