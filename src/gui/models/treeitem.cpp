#include "gui/models/treeitem.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QStyle>
#include <QTimeZone>
#include <QVarLengthArray>

#include "common/util.h"
#include "gui/models/imageloader.h"
#include "gui/models/mwfile.h"
#include "gui/widgets/mwmimetypes.h"

namespace {
// The local clock's offset from UTC at a time. Asking the C library for it reads the zone file
// again each time (a file look-up per row of a large listing), while the times of a listing
// fall on few days: a day whose offset is the same at its start and its end keeps it, for a
// minute, so that a change of the zone is seen soon.
int localOffset(qint64 utc) {
  struct Day {
    qint64 day;
    int offset;
  };
  thread_local QVarLengthArray<Day, 16> days;
  thread_local QElapsedTimer age;
  if (!age.isValid() || age.hasExpired(60000)) {
    days.clear();
    age.start();
  }
  const qint64 day = utc / 86400;
  for (const Day& d : qAsConst(days))
    if (d.day == day) return d.offset;
  const int start = QDateTime::fromSecsSinceEpoch(day * 86400).offsetFromUtc();
  const int end = QDateTime::fromSecsSinceEpoch(day * 86400 + 86399).offsetFromUtc();
  if (start != end) return QDateTime::fromSecsSinceEpoch(utc).offsetFromUtc();  // the day the clocks change
  if (days.size() == days.capacity()) days.remove(0);
  days.append({day, start});
  return start;
}

// Local wall-clock seconds: the browser shows times as the user's clock read them.
uint shifted(qint64 utc) {
  if (utc <= 0) return 0;
  return uint(qMax<qint64>(0, utc + localOffset(utc)));
}

QString timeText(uint shiftedSecs) {
  if (!shiftedSecs) return QString();
  return QLocale().toString(QDateTime::fromSecsSinceEpoch(shiftedSecs, Qt::UTC), QLocale::ShortFormat);
}
}  // namespace

treeItem::treeItem(Kind kind, const QString& name, treeItem* parent) : m_kind(kind), m_name(name), m_parent(parent) {
  if (kind == Trash) m_special = TrashRoot;
}

treeItem::~treeItem() { qDeleteAll(m_children); }

treeItem* treeItem::fromFile(const MWFile& f, bool searchResult) {
  auto* item = new treeItem(File, f.name);
  item->m_searchResult = searchResult;
  item->size = qMax<qint64>(0, f.size);
  item->checksum = f.md5;
  item->state = f.state;
  item->created = uint(qMax<qint64>(0, f.created));
  item->modified = shifted(f.modified);
  item->deleted = f.deleted;
  item->m_shared = f.shared;
  item->m_publicUrl = f.publicLink();
  item->revisionCount = f.revisions.size();
  for (const MWFileRevision& r : f.revisions) {
    if (r.current) {
      item->revision = r.number;
      item->mime = r.mime;
    }
  }
  // A search result lies where the service says; a listed file below its parent.
  if (searchResult) {
    QString folder = f.path;
    while (folder.startsWith(QLatin1Char('/'))) folder.remove(0, 1);
    item->m_storedPath = folder.isEmpty() ? f.name : folder + QLatin1Char('/') + f.name;
  }
  return item;
}

treeItem* treeItem::fromRevision(const MWFileRevision& r) {
  auto* item = new treeItem(Revision, QString::number(r.number));
  item->revision = r.number;
  item->size = qMax<qint64>(0, r.size);
  item->checksum = r.md5;
  item->state = r.state;
  item->mime = r.mime;
  item->created = uint(qMax<qint64>(0, r.created));
  item->modified = shifted(r.modified);
  return item;
}

treeItem* treeItem::appendChild(treeItem* child) {
  child->m_parent = this;
  child->m_row = int(m_children.size());
  m_children.append(child);
  return child;
}

void treeItem::removeChildren(int first, int count) {
  if (first < 0 || count <= 0 || first >= m_children.size()) return;
  count = qMin(count, int(m_children.size()) - first);
  for (int i = first; i < first + count; ++i) delete m_children.at(i);
  m_children.remove(first, count);
  for (int i = first; i < m_children.size(); ++i) m_children.at(i)->m_row = i;
}

QVector<treeItem*> treeItem::takeChildren() {
  QVector<treeItem*> out;
  out.swap(m_children);
  for (treeItem* c : qAsConst(out)) c->m_parent = nullptr;
  return out;
}

treeItemSignals* treeItem::searchSignals() {
  if (!m_signals) m_signals = std::make_unique<treeItemSignals>();
  return m_signals.get();
}

bool treeItem::hasTrashParent() const {
  for (const treeItem* p = m_parent; p; p = p->m_parent)
    if (p->m_kind == Trash || p->m_special == TrashRoot) return true;
  return false;
}

QString treeItem::fullPath() const {
  if (!m_storedPath.isEmpty()) return m_storedPath;
  // A revision lies at its file's path; the invisible root has only what it stores.
  if (m_kind == Revision) return m_parent ? m_parent->fullPath() : QString();
  if (!m_parent) return QString();
  const QString above = m_parent->fullPath();
  QString own = m_name;
  switch (m_special) {
    case PhotosRoot: own = QStringLiteral("Molvo/Photos"); break;
    case TrashRoot: own = QStringLiteral("Molvo/Trash"); break;
    case ArchiveRoot: own = QStringLiteral("Molvo/archive"); break;
    case NoSpecialRoot: break;
  }
  return above.isEmpty() ? own : above + QLatin1Char('/') + own;
}

QVariant treeItem::data(int column) const {
  if (column == 0) return m_name;
  if (m_kind != File && m_kind != Revision) return QVariant();
  switch (column) {
    case 1: return deleted ? QObject::tr("Deleted") : state;
    case 2: return Util::SizeCalc(size);
    case 3: return timeText(modified);
    case 4: return timeText(uploaded);
    case 5: return checksum;
    case 6: return m_kind == File ? QVariant(revisionCount) : QVariant(revision);
    case 7: return timeText(created ? shifted(created) : 0);
    case 8: return mime;
    default: return QVariant();
  }
}

bool treeItem::hasThumbVersion() const { return m_kind != DotDot && ImageLoader::supportsThumbNail(m_name); }

// The list icon of a MIME type, made once per type: views ask for it at every paint, and a
// listing holds few types.
QIcon treeItem::mimeIcon(const QString& mime) {
  static QHash<QString, QIcon> icons;
  auto it = icons.constFind(mime);
  if (it == icons.constEnd()) it = icons.insert(mime, QIcon(mwMimeTypes::iconForMimetype(mime, 32)));
  return *it;
}

QIcon treeItem::icon() const {
  // Near the end of the results loaded so far, the search root is asked for the next page,
  // unless its last page was short or failed.
  if (m_searchResult && m_parent && m_parent->isSearchRoot() && !m_parent->m_searchExhausted &&
      !m_parent->m_searchPending) {
    const int n = m_parent->childCount();
    if (n > 0 && n % 100 == 0 && m_row >= n - 9) {
      m_parent->m_searchPending = true;
      if (m_parent->m_signals)
        QMetaObject::invokeMethod(m_parent->m_signals.get(), &treeItemSignals::searchMorePlease, Qt::QueuedConnection);
    }
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return QIcon();
  QStyle* style = QApplication::style();
  switch (m_kind) {
    case File:
    case Revision: return mimeIcon(mime);
    case DotDot: return style->standardIcon(QStyle::SP_FileDialogToParent);
    case Trash: return style->standardIcon(QStyle::SP_TrashIcon);
    case Device: return style->standardIcon(QStyle::SP_ComputerIcon);
    case SearchRoot: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    default: return style->standardIcon(QStyle::SP_DirIcon);
  }
}
