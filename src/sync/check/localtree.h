#pragma once

#include <QSet>
#include <QString>

#include "sync/check/confirmfile.h"

namespace MSync {

class MPathBlackList;

// The folders and files of the local sync folder that sync takes part in: the root and every
// folder below it, and one record per file. Symbolic links are neither followed nor counted
// (a link to a folder outside would otherwise pull that folder into the comparison); folders
// the blacklist ignores are not entered, and files it ignores are left out.
struct LocalTree {
  QSet<QString> folders;
  QSet<MConfirmFile> files;
};

LocalTree collectLocalTree(const QString& root, const MPathBlackList* blacklist);

}  // namespace MSync
