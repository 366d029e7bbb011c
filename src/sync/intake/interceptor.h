#pragma once

#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

#include "sync/transforms/index.h"
#include "sync/transforms/transform.h"

namespace transforms {

enum EventType { Other = 0, Move = 1, Change = 2, Delete = 3 };

// Sits in front of the local change handling. A change of a name the service rejects gets its
// name fixed (at once, or by the transform index later) and is replaced by the changes the fix
// implies; changes inside a pending fix are swallowed; moves and deletes keep the index's
// pending fixes in step. Generic over the event type so it can be tried without a watcher.
template <typename E>
class interceptor {
 public:
  using EventPtr = std::shared_ptr<E>;
  using PathsFn = std::function<QPair<QString, QString>(const EventPtr&)>;
  using TypeFn = std::function<EventType(const EventPtr&)>;
  using DeleteFn = std::function<EventPtr(const EventPtr&)>;
  using NewFn = std::function<EventPtr(const EventPtr&, const QString&)>;
  using ResolvedFn = std::function<EventPtr(const QString&)>;

  interceptor(PathsFn get_paths, TypeFn get_type, DeleteFn make_delete, NewFn make_new, ResolvedFn make_resolved)
      : get_paths(std::move(get_paths)),
        make_delete(std::move(make_delete)),
        make_new(std::move(make_new)),
        get_type(std::move(get_type)),
        on_fixed([](QString, QString) {}),
        make_resolved(std::move(make_resolved)) {}

  // True: the interceptor took the change over; the owner then takes `held` (and `released`,
  // under `mutex`) and handles those instead.
  bool intercept(EventPtr event) {
    const std::shared_ptr<index> idx = index::get();
    const QPair<QString, QString> paths = get_paths(event);
    const QString& p1 = paths.first;
    const QString& p2 = paths.second;
    const EventType kind = get_type(event);
    using Q = index::query;
    if (kind == Move) {
      const transform_ptr t1 = transform::create(p1);
      const transform_ptr t2 = transform::create(p2);
      // An item that leaves a folder whose fix is pending has a good name where it went: it
      // arrives there as new, rather than being swallowed with the folder's own changes.
      if (t2->action == transform::NoAction && idx->matches(p1).result == Q::is_child_of_transform_source &&
          idx->matches(p2).result == Q::no_match) {
        add_new(event, p2);
        add_delete(event);
        return true;
      }
      if (t1->action != transform::NoAction) {
        if (t2->action != transform::NoAction) idx->add(t2);
        return true;
      }
      if (t2->action != transform::NoAction) {
        add_delete(event);
        if (perform(t2)->type == transform_error::no_error) {
          add_new(event, t2->destination);
        } else {
          defer(idx, t2, event);
        }
        return true;
      }
      const Q::query_result m1 = idx->matches(p1).result;
      const Q::query_result m2 = idx->matches(p2).result;
      if (m1 == Q::no_match || m2 != Q::no_match) return false;
      switch (m1) {
        case Q::is_parent_of_transform_source:
        case Q::is_parent_of_transform_destination:
        case Q::matched_transform_source:
        case Q::matched_transform_destination: idx->move(p1, p2); return false;
        case Q::is_child_of_transform_source:
          add_new(event, p2);
          add_delete(event);
          return true;
        case Q::is_child_of_transform_destination: add_delete(event); return false;
        default: return false;
      }
    }
    const Q::query_result m = idx->matches(p1).result;
    switch (m) {
      case Q::no_match: {
        const transform_ptr t = transform::create(p1);
        if (t->action == transform::NoAction) return false;
        const QList<fix_ptr> fixes = t->fixes;
        if (perform(t)->type == transform_error::no_error) {
          add_new(event, t->placed.isEmpty() ? t->destination : t->placed);
          for (const fix_ptr& f : fixes) on_fixed(f->source, f->destination);
        } else {
          defer(idx, t, event);
        }
        return true;
      }
      case Q::is_parent_of_transform_source:
        if (kind == Delete) idx->clear(p1);
        return false;
      case Q::is_child_of_transform_source: return true;
      case Q::is_parent_of_transform_destination:
        if (kind == Change) return true;
        if (kind == Delete) idx->clear(p1);
        return false;
      case Q::is_child_of_transform_destination: return true;
      case Q::matched_transform_source:
        if (kind == Change) return true;
        if (kind == Delete) idx->clear(p1);
        return false;
      case Q::matched_transform_destination: return false;
    }
    return false;
  }

  void add_new(const EventPtr& event, const QString& path) { held.append(make_new(event, path)); }
  void add_delete(const EventPtr& event) { held.append(make_delete(event)); }
  void add_new_async(const EventPtr&, const QString& path) {
    QMutexLocker locker(&mutex);
    released.append(make_resolved(path));
  }

  QMutex mutex;
  QList<EventPtr> released;
  PathsFn get_paths;
  DeleteFn make_delete;
  NewFn make_new;
  TypeFn get_type;
  std::function<void(QString, QString)> on_fixed;
  ResolvedFn make_resolved;
  QList<EventPtr> held;

 private:
  void defer(const std::shared_ptr<index>& idx, const transform_ptr& t, const EventPtr& event) {
    const QString destination = t->destination;
    // The index may run this from another thread, after this interceptor is gone.
    std::weak_ptr<bool> alive = m_alive;
    t->do_after([this, alive, event, destination] {
      if (alive.lock()) add_new_async(event, destination);
    });
    idx->add(t);
  }
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace transforms
