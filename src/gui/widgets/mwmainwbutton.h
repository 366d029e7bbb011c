#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QGridLayout;
class MWMainToolButton;
class MWMainLabel;

// One page button of the main window's navigation bar: a picture above a caption, in one of
// three looks (normal, "over" while the pointer is on it, "selected"). A click selects it and
// emits mouseClicked(); a selected button ignores clicks and the pointer until the button
// manager deselects it.
class MWMainWButton : public QWidget {
  Q_OBJECT

 public:
  // The parent is not used: the owner places the button into its own layout.
  MWMainWButton(const QString& name, QObject* parent = nullptr);

  QString name() const { return m_name; }
  // The look last applied: "", "over" or "selected".
  QString look() const { return m_look; }

  bool selected = false;  // set by a click; cleared only by the button manager
  MWMainLabel* caption = nullptr;  // the owner sets its text

 signals:
  void mouseClicked();

 public slots:
  void forceMouseLeave();
  void forceClickEvent();
  // Selects the button and emits mouseClicked(), unless it is selected already.
  void clickedEvent();
  void mouseEnter();
  // Back to the normal look, unless selected.
  void mouseLeave();
  void updateForState(QString state);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString m_name;
  QString m_look;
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
