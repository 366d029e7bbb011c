#pragma once

#include <QMetaType>
#include <QString>
#include <memory>

// One local file-system change. A value in the watcher's signal; shared by pointer afterwards.
class Event {
 public:
  enum Type {
    Added = 1,
    Updated = 2,
    Deleted = 4,
    Moved = 8,
    FolderChanged = 22,
    MightHaveMoved = 50,
    FolderNeedsAttention = 100,
  };

  Event() = default;
  Event(bool isDir, int watchId, Type type, const QString& path, const QString& destination = QString())
      : is_dir(isDir), watch_id(watchId), type(type), path(path), destination(type == Moved ? destination : QString()) {}

  // watch_id -1; destination kept for Moved only.
  static std::shared_ptr<Event> create(Type type, const QString& path, bool isDir, const QString& destination = QString());

  // The one-line text of a change used in every sync log.
  QString toString() const;

  bool is_dir = false;
  int watch_id = -1;
  Type type = Added;
  QString path;
  QString destination;
  // How often a holding stage has released the event; 0 as it comes from the watcher.
  int passes = 0;
};

Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(std::shared_ptr<Event>)
