#pragma once

// What each file of the account cost in transfers so far, read from the request log: a
// download by the bytes of the revision it asked for (or of the range it asked for), an
// upload by the body it sent. Tests see from it that a twin was copied locally and that an
// unchanged file was not fetched again.

#include <QHash>
#include <QString>

namespace emu {

class Emulator;

namespace transferlog {

// Keyed by account path ("/<device>/<mountpoint>/..."); files that cost nothing are absent.
QHash<QString, qint64> downloadedBytes(const Emulator& e);
QHash<QString, qint64> uploadedBytes(Emulator& e);

}  // namespace transferlog
}  // namespace emu
