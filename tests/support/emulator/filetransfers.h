#pragma once

#include <QByteArray>
#include <QString>

namespace emu {

class Emulator;

// The file-body transfers of the service's file-system interface:
//
// - uploads: POST <upload host>/mfs/<user>/<device>/<mountpoint>/<path>?umode=nomultipart with
//   the headers "MCreated", "MModified" (UTC text, e.g. 1970-01-01T00:00:00Z+00:00), "MMd5" and
//   "MSize"; a resumed upload adds "Content-Range: bytes <from>-<size-1>/<size>" and sends the
//   bytes from <from> on. Bytes that arrive short of MSize are kept as the file's partial upload
//   (its latest revision, state "INCOMPLETE"), so a later upload can resume where they end. A
//   complete upload whose MD5 matches "MMd5" becomes the file's new current revision (state
//   "COMPLETED") and goes into the content store; one that doesn't is discarded with a 400.
// - server-side copy: POST <file-system host>/mfs/<user>/<path>?cphash=<md5> with the same
//   headers creates the file from the content store (what was uploaded or seeded with that MD5).
//   Without such content it answers the file's record (with its partial upload as latest
//   revision) or 404.
// - downloads: GET <download host>/mfs/<user>/<path>?mode=bin&revision=<n> (0 or none: the
//   current revision); 200, or 206 for "Range: bytes=a-b".
//
// Answers carry the file record: <file name=".." uuid=".."><path/><abspath/>
// <currentRevision>..</currentRevision><latestRevision>..</latestRevision></file>, each revision
// with number, state, created, modified, updated, size and md5.
namespace transfers {

// Misbehaviour of the next `times` transfers of one direction (upload or download), in the order
// armed. They come on top of the general faults of fault.h.
//
// The next uploads keep only the first `bytes` bytes of the body they received, then cut the
// connection without an answer.
void dropUploadAfter(Emulator& e, qint64 bytes, int times = 1);
// The next upload answers report this MD5 for the current revision (e.g. an empty one).
void reportUploadMd5(Emulator& e, const QByteArray& md5, int times = 1);
// The next downloads send the head and the first `bytes` bytes of the body, then cut.
void dropDownloadAfter(Emulator& e, qint64 bytes, int times = 1);
// ... or then send nothing more while keeping the connection open.
void stallDownloadAfter(Emulator& e, qint64 bytes, int times = 1);
// ... or answer with only the first `bytes` bytes as the whole (shorter) body.
void shortDownload(Emulator& e, qint64 bytes, int times = 1);
// ... or with the byte at body offset `at` changed.
void corruptDownload(Emulator& e, qint64 at, int times = 1);
// ... or with the whole revision (200) whatever range was asked for.
void ignoreRange(Emulator& e, int times = 1);
void clearMisbehaviour(Emulator& e);

// What the service holds: the bytes of a file's partial upload (empty when none), and the content
// stored under an MD5 (null when none).
QByteArray partialUpload(Emulator& e, const QString& remotePath);
QByteArray storedContent(Emulator& e, const QByteArray& md5);

// The MD5 text the service writes (32 lower-case hex digits).
QByteArray md5Hex(const QByteArray& bytes);

}  // namespace transfers
}  // namespace emu
