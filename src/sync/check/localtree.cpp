#include "sync/check/localtree.h"

#include <QDir>
#include <QFileInfo>

#include "sync/filters/mpathblacklist.h"

namespace MSync {

namespace {
void addFolder(const QString& dir, const MPathBlackList* blacklist, LocalTree* tree) {
  tree->folders.insert(dir);
  const QFileInfoList entries =
      QDir(dir).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
  for (const QFileInfo& entry : entries) {
    const QString path = entry.absoluteFilePath();
    if (entry.isDir()) {
      if (!blacklist || !blacklist->shouldIgnorePath(path)) addFolder(path, blacklist, tree);
    } else if (entry.isFile()) {
      if (!blacklist || !blacklist->shouldIgnoreFile(path)) tree->files.insert(MConfirmFile(entry));
    }
  }
}
}  // namespace

LocalTree collectLocalTree(const QString& root, const MPathBlackList* blacklist) {
  LocalTree tree;
  if (QFileInfo(root).isDir()) addFolder(QDir::cleanPath(root), blacklist, &tree);
  else tree.folders.insert(root);
  return tree;
}

}  // namespace MSync
