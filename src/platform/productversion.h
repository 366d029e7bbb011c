#pragma once

#include <QByteArray>
#include <QString>

#include "platform/programrun.h"

namespace Platform {

// What the system's product-version tool ("sw_vers" on macOS) prints: lines such as
// "ProductVersion:\t10.15.7".
struct ProductVersionOutput {
  bool isMacOS = false;  // false: this system is no macOS and has no such tool; nothing ran
  QByteArray output;     // standard output, up to its first zero byte
  QString errorText;
};

// Runs the tool directly (no shell) through `run` and waits for it at most timeoutMs; a
// cancel() of `run` ends it. Here, on Linux, it answers "not macOS" at once.
ProductVersionOutput productVersionOutput(ProgramRun& run, int timeoutMs = 30000);

}  // namespace Platform
