#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QGridLayout;
class MWMainToolButton;
class MWMainLabel;

// The picture key of a navigation button's name: "General" general, "settings" settings,
// "Downloads" status, "Browse" folders, any other name in lower case (so "Settings" is
// settings too). Exact, case-sensitive comparison.
QString name_to_key(QString name);

// One page button of the main window's navigation bar: a picture above a caption, 86 px wide,
// in one of three looks (normal, "over" while the pointer is on it, "selected"), each a
// picture of the brand's set or of the neutral set and a caption colour of the brand. A click
// selects it and emits mouseClicked(); a selected button ignores clicks and the pointer until
// the button manager deselects it.
class MWMainWButton : public QWidget {
  Q_OBJECT

 public:
  // The parent is not used: the owner places the button into its own layout.
  MWMainWButton(const QString& name, QObject* parent = nullptr);
  ~MWMainWButton() override;

  QString name() const { return m_name; }
  // The look last applied: "", "over" or "selected".
  QString look() const { return m_look; }
  MWMainToolButton* iconButton() const { return m_iconButton; }
  // The picture the icon button shows now.
  QString iconPath() const { return m_iconPath; }

  bool selected = false;  // set by a click; cleared only by the button manager
  MWMainLabel* caption = nullptr;  // the owner sets its text

 signals:
  void mouseClicked();

 public slots:
  void forceMouseLeave();
  void forceClickEvent();
  void prepareLabel();
  void prepareButton();
  // The picture of the button's key for a look ("" normal, "over", "selected").
  QString getIconForStatus(QString status);
  // "over" (unless selected), "selected" (always; selects), anything else the normal look
  // (unless selected).
  void updateForState(QString state);
  // Selects the button and emits mouseClicked(), unless it is selected already.
  void clickedEvent();
  // Back to the normal look, unless selected.
  void mouseLeave();
  void mouseEnter();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString m_name;
  QString m_look;
  QString m_iconPath;
  QGridLayout* m_layout = nullptr;
  MWMainToolButton* m_iconButton = nullptr;
};

// Keeps one navigation button selected: when one is clicked, every other registered button
// is deselected and drawn normal again. The buttons are not owned; one deleted before the
// manager (a closing window deletes the manager later) is passed over.
class MWMainWButtonManager : public QObject {
  Q_OBJECT

 public:
  explicit MWMainWButtonManager(QObject* parent = nullptr);

  QList<MWMainWButton*> buttons() const;

 public slots:
  void addButton(MWMainWButton* button);
  // From the button just selected; a sender that is not registered deselects them all.
  void mouseClicked();

 private:
  QList<QPointer<MWMainWButton>> m_buttons;
};
