#pragma once

#include <QCoreApplication>

// Unattended set-up from a command line ("--autosetup <base64 JSON>"). This build has no
// set-up chain: readable set-up data ends the event loop with a failure, and nothing on disk
// is changed.
class autosetup {
 public:
  autosetup();

  // Whether start-up is to be skipped; always false.
  bool prevent_startup() const { return false; }
  // 8 when the second argument is not readable set-up data; otherwise 0, and the event loop
  // ends later with the set-up's exit code (1: set-up is not available).
  int startcreatetoken(QCoreApplication& app);

  // Whether a text is readable set-up data: base64 of a JSON object.
  static bool readable(const QByteArray& argument);
};
