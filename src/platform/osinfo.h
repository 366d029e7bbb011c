#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Platform {

// The fields of an os-release file (KEY=value lines, values unquoted and unescaped). Reading
// stops at the first line that is neither blank, a comment nor an assignment; what was read until
// then is kept. ok is false when the file cannot be opened.
QHash<QString, QString> readOsRelease(const QString& path, bool* ok);

// The standard output of "uname -m" (started directly, no shell), waiting up to timeoutMs.
// Empty when the program cannot be run or prints nothing.
QByteArray unameMachineOutput(int timeoutMs = 30000);

}  // namespace Platform
