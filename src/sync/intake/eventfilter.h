#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <deque>
#include <vector>
#include <functional>
#include <set>
#include <memory>

#include "backup/watcher/event.h"

// The holding stage between the file-system watcher and the sync engine. It holds every raw
// change until its path has been quiet a moment (a copy or a save has settled) and drops
// repeats, and replaces the Added event of a folder that already has content by a complete,
// depth-first listing of it once the copy into it has settled. Nothing waits longer than the
// longest hold, however busy its path stays, so a file written without pause still moves.
//
// Lookups are by path (hash maps and a walk up the path's parents), so a burst of a hundred
// thousand changes costs the same per change as a single one. Sync thread only.

using EventPtr = std::shared_ptr<Event>;
using EventSink = std::function<void(EventPtr)>;

class AbstractFilteredEvent {
 public:
  enum HoldStatus { Hold = 0, Finished = 1, Discard = 2 };
  virtual ~AbstractFilteredEvent() = default;
  virtual bool accepts(const EventPtr& e) = 0;
  virtual bool claim(const EventPtr& e) = 0;
  virtual int push(qint64 now, const EventSink& emitFn, const EventSink& requeueFn) = 0;
  virtual QString name() const = 0;
};

// Holds raw events until their path has been quiet for more than `holdMs` (or they have been
// held for more than `longestMs`) and swallows a repeat of a path's latest held change (same
// type, and for a move the same destination), or an Updated after a held Added; a swallowed
// repeat starts the quiet time again. A change that differs from the latest one is kept, so
// Added, Deleted, Added reaches the engine whole. Changes leave in the order they came.
class eventcompactor : public AbstractFilteredEvent {
 public:
  eventcompactor(const EventPtr& first, qint64 now, qint64 holdMs, qint64 longestMs);
  bool accepts(const EventPtr& e) override { return e->passes == 0; }
  bool claim(const EventPtr& e) override;
  bool claimAt(const EventPtr& e, qint64 now);
  // Whether `e`, coming after `held` for the same path, is swallowed.
  static bool repeats(const Event& held, const Event& e);
  int push(qint64 now, const EventSink& emitFn, const EventSink& requeueFn) override;
  QString name() const override { return QStringLiteral("event_compactor"); }
  int size() const { return int(m_items.size()) - m_released; }

 private:
  struct Item {
    qint64 time;  // when it was first held
    qint64 last;  // when its path last changed
    EventPtr event;
  };
  std::deque<Item> m_items;
  int m_released = 0;
  qint64 m_base = 0;                    // index of m_items.front() since creation
  QHash<QString, qint64> m_latest;      // path -> index of its latest held item
  qint64 m_holdMs;
  qint64 m_longestMs;
  qint64 m_now = 0;
};

// Whether the engine holds a synced item (one with a row) at a path.
using SyncedRule = std::function<bool(const QString& path, bool isDir)>;

// Stands in for everything inside a newly added folder until the folder is listed: once nothing
// new has come inside it for `holdMs`, and at the latest `longestMs` after it was made. The
// listing cannot tell of what went meanwhile: the delete of an item synced when its delete came
// (the engine made the folder and put a file in it, and the user deleted the file) is kept, and
// follows the listing while nothing stands at its path; a move of a folder above that reaches
// the engine first takes it along. The move of a synced item to another place inside is kept
// too, and goes ahead of the listing while its item stands at the new place, so that the listing
// finds the rows already there (a synced item's move out of the folder, and the making of a
// folder the engine knows, are not held here: see EventFilter::claim). A
// delete or move of anything else (a copy's temporary file) is replaced by the listing, as every
// other change inside is.
class empty_folder_pusher : public AbstractFilteredEvent {
 public:
  empty_folder_pusher(const QString& folder, qint64 now, qint64 holdMs, qint64 longestMs, SyncedRule synced = SyncedRule())
      : m_folder(folder), m_due(now + holdMs), m_latest(now + longestMs), m_holdMs(holdMs), m_longestMs(longestMs),
        m_synced(std::move(synced)) {}
  bool accepts(const EventPtr& e) override;
  bool claim(const EventPtr& e) override { return accepts(e); }
  // Takes `e`; a raw change inside the folder means the copy goes on, and the listing waits.
  bool claimAt(const EventPtr& e, qint64 now);
  // A change inside that it does not take (see EventFilter::claim), on its way to the engine
  // (`e->passes` 0) or back from the hold: the listing waits until it has gone on.
  void letGo(const EventPtr& e, qint64 now);
  int push(qint64 now, const EventSink& emitFn, const EventSink& requeueFn) override;
  QString name() const override { return QStringLiteral("empty_folder_pusher"); }
  QString folder() const { return m_folder; }
  // A folder moved, and the move taken in: the kept deletes and moves inside it now stand for
  // paths below `to`.
  void followMove(const QString& from, const QString& to);
  // Whether the item at `path` is synced, or was when the kept moves took it there.
  bool wasSynced(const QString& path, bool isDir) const;

  // Added events for the folder and, depth first, everything in it; no links.
  static void list(const QString& folder, const EventSink& emitFn);

 private:
  QString m_folder;
  qint64 m_due;
  qint64 m_latest;
  qint64 m_holdMs;
  qint64 m_longestMs;
  SyncedRule m_synced;
  void touch(const EventPtr& e, qint64 now);
  std::set<const Event*> m_onTheirWay;  // the changes let go, still held
  qint64 m_wayDue = 0;
  struct Gone {
    QString path;
    bool isDir;
  };
  std::vector<Gone> m_gone;  // the kept deletes, in the order they came
  struct Kept {
    QString path;
    QString destination;
    bool isDir;
  };
  std::vector<Kept> m_moved;  // the kept moves, in the order they came
};

class EventFilter {
 public:
  EventFilter();
  EventFilter(EventSink emitFn, EventSink requeueFn);
  ~EventFilter();

  // True when the holding stage now owns the event.
  bool claim(const EventPtr& e);
  // Releases what is due; returns how many filtered events finished.
  int push();
  void reset();

  // The clock in milliseconds; tests and benchmarks set their own.
  void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
  // Which deletes inside a folder still to be listed are kept (see empty_folder_pusher); none
  // without a rule.
  void setSyncedRule(SyncedRule rule) { m_synced = std::move(rule); }
  // How long a path must be quiet before its change moves on (setHoldMs), and the longest any
  // change is held (never less than the quiet time).
  static constexpr qint64 DefaultHoldMs = 200;
  static constexpr qint64 DefaultLongestHoldMs = 1000;
  void setHoldMs(qint64 ms) { m_holdMs = ms; }
  int heldCount() const;

 private:
  qint64 now() const;
  // The held pusher whose folder strictly contains `path`, found by walking up its parents.
  empty_folder_pusher* pusherAbove(const QString& path) const;

  bool m_active = false;
  std::unique_ptr<eventcompactor> m_compactor;
  std::vector<std::unique_ptr<empty_folder_pusher>> m_pushers;  // creation order
  QHash<QString, empty_folder_pusher*> m_pusherByFolder;
  EventSink m_emit;
  EventSink m_requeue;
  std::function<qint64()> m_clock;
  SyncedRule m_synced;
  qint64 longestMs() const { return qMax(DefaultLongestHoldMs, m_holdMs); }

  qint64 m_holdMs = DefaultHoldMs;
};
