#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace Molvo {

// A ready-made explanation of an account lock for the dialog that shows it: texts and the
// buttons with the web page each one opens. Texts are plain or carry one HTML link; the caller
// shows them as rich text only where this says so (the text of the breach lock).
struct LockErrorMessage {
  struct LockButton {
    LockButton(QString link, QString label, std::function<void()> action)
        : link(std::move(link)), label(std::move(label)), action(std::move(action)) {}
    QString link;  // empty: the button only closes the dialog
    QString label;
    std::function<void()> action;
  };

  QString title;
  QString summary;
  QString text;
  std::vector<LockButton> buttons;
  bool valid = true;
};

}  // namespace Molvo
