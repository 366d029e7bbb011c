#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

// One button of a message dialog: its caption, what it does, and how it behaves.
struct MDialogButton {
  enum Flag : quint32 {
    CloseDialog = 2,  // the dialog closes after the action
    TakeFocus = 4,    // the button has the keyboard focus when the dialog is shown
  };

  QString text;
  // Run on a click. A button without one is a plain button: the click does nothing but what
  // the flags say.
  std::function<void()> action;
  quint32 flags = 0;
};

// The client's own message window: the application icon, a bold title, a wrapped text whose
// links open in the browser, and the buttons at the bottom right. display() shows it and
// returns at once; while open it blocks the client's other windows. However it closes (a
// closing button, the title bar, close()) it emits closed() once and deletes itself, so a
// subscriber drops its pointer then. GUI thread only.
class MDialog : public QWidget {
  Q_OBJECT

 public:
  MDialog(QString title, QString text, QWidget* parent = nullptr);
  ~MDialog() override;

  // Kept until display(); nothing is shown before.
  void addButton(MDialogButton button);
  // Makes the buttons, in order of addition, sizes the dialog to its text and shows it. The
  // last button asking for the focus has it, and Return presses the focused button.
  void display();

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::vector<MDialogButton> m_buttons;
  QLabel* m_icon = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_text = nullptr;
  QWidget* m_buttonWidget = nullptr;
  bool m_closed = false;
};
