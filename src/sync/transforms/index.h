#pragma once

#include <QDebug>
#include <QMutex>
#include <QObject>
#include <memory>

#include "sync/transforms/transform.h"

namespace transforms {

// The local transforms still pending, retried every 30 s and on the user's request. Belongs to
// the GUI thread; the sync thread adds, asks, moves and clears under the index lock. Paths
// compare exactly: a.txt and A.txt are two files here.
class index : public QObject {
  Q_OBJECT

 public:
  struct query {
    enum query_result {
      no_match = 0,
      is_parent_of_transform_source = 1,
      is_child_of_transform_source = 2,
      is_parent_of_transform_destination = 3,
      is_child_of_transform_destination = 4,
      matched_transform_source = 5,
      matched_transform_destination = 6,
    };
    query_result result = no_match;
    transform_ptr transform;
  };

  static void initialize();
  static std::shared_ptr<index> get();
  static QString toString(query::query_result result);

  void add(transform_ptr t);
  query matches(const QString& path);
  void replace_children(transform_ptr t);
  int move(const QString& from, const QString& to);
  int clear(const QString& path);
  void push();
  int size();
  // Test hook: the retry interval of the timer started by the first add.
  void setInterval(int ms) { mInterval = ms; }

 public slots:
  void retry(transforms::transform_ptr tr);

 signals:
  void added(transforms::transform_ptr tr);
  void removed(transforms::transform_ptr tr);

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  index() = default;
  void appendLocked(const transform_ptr& t);
  Q_INVOKABLE void startTimerHere();

  QList<transform_ptr> mPending;
  QMutex mLock;
  int mTimerId = -1;
  int mInterval = 30000;
};

index::query matches(const QList<transform_ptr>& list, const QString& path);

}  // namespace transforms

QDebug operator<<(QDebug debug, transforms::index::query::query_result result);
