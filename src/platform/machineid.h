#pragma once

#include <QByteArray>
#include <QStringList>

namespace Platform {

// Where the machine's identifier is looked for, in order: the system's machine id, then D-Bus's.
QStringList machineIdSources();

// The machine identifier as the platform-identifier probe prints it: the identifier in UUID form
// (8-4-4-4-12 upper-case hex digits) in double quotes, followed by a line end. Empty when no
// source holds a well-formed 128-bit id.
QByteArray machineIdentifierOutput(const QStringList& sources = machineIdSources());

}  // namespace Platform
