#include "sync/transforms/walker.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <vector>

#include "platform/confined.h"

#include "sync/transforms/index.h"

namespace transforms {
namespace filesystem {

namespace {
// A folder still to be walked, with what its parent's listing saw of it (none for the root).
struct Pending {
  QString path;
  bool known = false;
  Platform::ItemIdentity seen;
};

struct Listed {
  QFileInfo info;
  Platform::ItemIdentity identity;
};

// The folder's folders and regular files (hidden ones too; links, pipes, sockets and devices
// left out), read through a descriptor opened without following a link at its name. A folder
// that is no longer the one its parent's listing saw is not read.
QList<Listed> listFolder(const Pending& folder) {
  QList<Listed> out;
  const int fd = ::open(QFile::encodeName(folder.path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return out;
  Platform::ItemIdentity own;
  std::vector<Platform::FolderEntry> entries;
  const bool same = !folder.known || (Platform::identityOf(fd, &own) && own.sameItem(folder.seen));
  const bool read = same && Platform::listFolder(fd, &entries);
  ::close(fd);
  if (!read) return out;
  const QString prefix = folder.path.endsWith(QLatin1Char('/')) ? folder.path : folder.path + QLatin1Char('/');
  for (const Platform::FolderEntry& e : entries) {
    if (!e.identity.isFolder() && !e.identity.isRegular()) continue;
    out.append(Listed{QFileInfo(prefix + e.name), e.identity});
  }
  return out;
}
}  // namespace

walker::walker(const QString& root) : mRoot(root), mIndex(index::get()) {}

QList<transform_ptr> walker::walk(const std::function<void(const QFileInfo&)>& callback) {
  QList<transform_ptr> failed;
  QList<Pending> stack{Pending{mRoot, false, {}}};
  const Platform::ConfinedRoot root(mRoot);
  while (!stack.isEmpty()) {
    const Pending folder = stack.takeLast();
    log(QStringLiteral("Walk dir"), folder.path, QStringLiteral("nope"));
    for (const Listed& listed : listFolder(folder)) {
      const QFileInfo& entry = listed.info;
      const QString path = entry.absoluteFilePath();
      log(QStringLiteral("List"), path, QStringLiteral("nope"));
      if (entry.isFile() && entry.fileName().startsWith(QStringLiteral("Icon\r"))) continue;
      const transform_ptr t = transform::create(path);
      if (t->action == transform::NoAction) {
        if (listed.identity.isFolder()) stack << Pending{path, true, listed.identity};
        callback(entry);
        continue;
      }
      // A rename is made only where no folder on the way has turned into a link meanwhile.
      Platform::ItemIdentity now;
      if (!root.statItem(path, &now).ok() || !now.sameItem(listed.identity)) {
        log(QStringLiteral("Changed while walked"), path, QStringLiteral("skipped"));
        continue;
      }
      log(t->source, t->destination, t->toString());
      const transform_error_ptr error = perform(t);
      if (error->type == transform_error::no_error) {
        // The item may have taken a conflict name when its fixed name was taken.
        const QString placed = t->placed.isEmpty() ? t->destination : t->placed;
        if (listed.identity.isFolder()) stack << Pending{placed, true, listed.identity};
        callback(QFileInfo(placed));
      } else {
        mIndex->add(t);
        failed << t;
      }
    }
  }
  return failed;
}

void walker::only_walk(const std::function<void(const QFileInfo&)>& callback) {
  QList<Pending> stack{Pending{mRoot, false, {}}};
  while (!stack.isEmpty()) {
    for (const Listed& listed : listFolder(stack.takeLast())) {
      if (listed.identity.isFolder()) stack << Pending{listed.info.absoluteFilePath(), true, listed.identity};
      callback(listed.info);
    }
  }
}

}  // namespace filesystem
}  // namespace transforms
