#pragma once

#include <QByteArray>
#include <QList>

// The change log of a folder, as the download parser reads it:
//
//   GET <file-system host>/mfs/<user>/<device>/<mountpoint>/<folders>?mode=changelog
//
// with "x-mftp-version" 2.4 and the bearer. The answer is
//   <changelog><folder>/<user>/<device>/<mountpoint>/<folders></folder>
//     <file name=".." [deleted="true"]><path>/<user>/..</path><modified>..</modified>
//       <created>..</created><size>..</size><number>..</number><state>COMPLETED</state>
//       <mime>..</mime><md5>..</md5></file> ...
//   </changelog>
// with one file element per revision of every file below the folder, deleted files included,
// times as "yyyy-MM-dd-'T'HH:mm:ss'Z'" (UTC), sent in chunks. Missing folders answer 404.
// Cuts, slowness and error statuses come from the general fault rules (fault.h); the switches
// below shape the document itself.
namespace emu {

class Emulator;

namespace changelog {

// Raw file elements written after the account's entries of every answer (hostile entries).
void addRawEntries(Emulator& e, const QList<QByteArray>& elements);
// The answers end after `bytes` bytes of the document, followed by text that breaks the XML.
void breakXmlAfter(Emulator& e, qint64 bytes);
// The first child of <changelog> names this folder instead of the one asked for.
void claimRoot(Emulator& e, const QString& root);
// How many file elements go into one chunk (default 50).
void setChunkEntries(Emulator& e, int entries);
void clear(Emulator& e);

}  // namespace changelog
}  // namespace emu
