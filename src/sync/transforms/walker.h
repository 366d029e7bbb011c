#pragma once

#include <QFileInfo>
#include <QList>
#include <functional>
#include <memory>

#include "sync/transforms/transform.h"

namespace transforms {
class index;

namespace filesystem {

// Walks the tree below a root folder, fixing the names the service refuses on the way, and
// reports every entry under its fixed name. Links are neither reported nor followed.
class walker {
 public:
  explicit walker(const QString& root);

  // Returns the transforms whose renames failed; they are also in the transform index.
  QList<transform_ptr> walk(const std::function<void(const QFileInfo&)>& callback);
  void only_walk(const std::function<void(const QFileInfo&)>& callback);

  std::function<void(const QString&, const QString&, const QString&)> log =
      [](const QString&, const QString&, const QString&) {};

 private:
  QString mRoot;
  std::shared_ptr<index> mIndex;
};

}  // namespace filesystem
}  // namespace transforms
