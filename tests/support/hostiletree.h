#pragma once

#include <QByteArray>
#include <QString>

// Hostile local trees for the engine's confinement tests: links out of a root, pipes, sockets,
// hard links, and a record of a folder's whole state to prove that nothing outside changed.
namespace MolvoTest {

// Every entry below `root` (names relative to it, links not followed): kind, permission bits,
// size and content for files, the target text for links. Two equal snapshots mean that no
// name, mode or byte changed.
QByteArray treeSnapshot(const QString& root);

// Makes a named pipe / a listening unix socket at `path`; false when the system refused. The
// socket's descriptor is left open until closeSocket or the end of the process.
bool makeFifo(const QString& path);
bool makeSocket(const QString& path, int* fd = nullptr);
void closeSocket(int fd);
bool makeLink(const QString& target, const QString& path);
bool makeHardLink(const QString& existing, const QString& path);

}  // namespace MolvoTest
