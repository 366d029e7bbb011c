#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Every modal box of the client goes through here, so that a run without a user (a headless
// test, an unattended session) can answer it instead of a person. Without an answerer the box
// is a QMessageBox on screen.
class Prompt {
 public:
  struct Button {
    QString text;  // ignored when `standard` is set: Qt then words and translates the button
    QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
    QMessageBox::StandardButton standard = QMessageBox::NoButton;
  };

  struct Box {
    QString name;  // what the box is about, for answerers and logs ("update-ready", ...)
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString iconPixmap;  // a resource path shown in place of the icon when not empty
    QString title;
    QString text;
    QString informativeText;
    // Qt::PlainText for texts that come from the service, so that nothing in them is markup.
    Qt::TextFormat textFormat = Qt::AutoText;
    QList<Button> buttons;  // none: a single OK button
    int defaultButton = 0;  // index into buttons
    // When above 0, the default button clicks itself after this many milliseconds on screen.
    int autoClickMs = 0;
    QWidget* parent = nullptr;
    // When set, a box on screen takes its title, texts and button words anew from it at a
    // change of language (the same buttons, in the same order).
    std::function<Box()> retext;
  };

  // The index of the chosen button, or -1 when the box was closed without one.
  using Answerer = std::function<int(const Box&)>;

  // Shows the box and waits (a nested event loop) until it is answered.
  static int ask(const Box& box);
  // Shows the box and returns at once; `answer` gets the choice on the GUI thread, always
  // after open() has returned, exactly once.
  static void open(const Box& box, std::function<void(int)> answer);

  // Replaces the user; null brings the user back. Set on the GUI thread.
  static void setAnswerer(Answerer answerer);
  static bool hasAnswerer();
  // The box as the user would see it; buttons filled in when none were given.
  static Box normalised(Box box);
};
