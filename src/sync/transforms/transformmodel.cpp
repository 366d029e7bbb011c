/*
 * Keeps the list of sync problems that the views show, and words each of them. Row classes, one
 * per source of problem, hold copied values and answer data() for a pair of column and role; the
 * model owns the rows in mRows and finds them by id through mIds. Rows come in through slots fed
 * by the transform index, the remote rename notes, and callers that report blocks and notices; all
 * of them pass through append() and leave through removeRowOf(), which keep the two containers in
 * step. productName and the block text functions are copied into a row when it is made, so set
 * them before rows arrive.
 */
#include "sync/transforms/transformmodel.h"

#include <QDebug>

#include "common/mlogger.h"
#include "sync/transforms/index.h"
#include "sync/transforms/remotetransformer.h"

namespace transforms {

blockerror::blockerror() : id(get_next_id()) {}

// The strings are taken by value and moved in, so a caller that passes a temporary pays for no
// copy. The id comes from get_next_id(), as for remotefixrow and noticerow, because the model keys
// rows of different kinds by id in one hash.
blockerror::blockerror(blockitem::block_action a, int blockId, qint64 t, QString p, QString txt)
    : id(get_next_id()), action(a), block_id(blockId), path(std::move(p)), time(t), text(std::move(txt)) {}

std::shared_ptr<blockerror> blockerror::create(blockitem::block_action action, int blockId, qint64 time,
                                               const QString& path, const QString& text) {
  return std::make_shared<blockerror>(action, blockId, time, path, text);
}

}  // namespace transforms

namespace {
// The logger is a function-local static: it is built at the first call, so it does not depend on
// the order in which globals are initialized.
const MLogger::Logger& transformmodelLog() {
  static const MLogger::Logger logger = MLogger::logger(QStringLiteral("TRM"));
  return logger;
}
// Held as a plain int so that it converts directly to the QVariant that the data() methods return.
constexpr int kAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}  // namespace

// Alignment is answered before the DisplayRole test, which turns away the other roles. Only
// sections 0 and 1 have a title, matching columnCount() of 2.
QVariant transformmodeliteminterface::headerData(int section, Qt::Orientation orientation, int role) {
  if (orientation != Qt::Horizontal) return QVariant();
  if (role == Qt::TextAlignmentRole) return kAlignment;
  if (role != Qt::DisplayRole) return QVariant();
  if (section == 0) return QObject::tr("Description");
  if (section == 1) return QObject::tr("Path");
  return QVariant();
}

// t must not be null. The fields are read through mTransform because t has already been moved
// from; this works because mTransform is declared first in the class and so is initialized first.
transformmodelitem::transformmodelitem(transforms::transform_ptr t, QString productName)
    : mTransform(std::move(t)), mProductName(std::move(productName)), mId(mTransform->id),
      mSource(mTransform->source), mIsDir(mTransform->is_dir), mAction(mTransform->action) {}

// Works from the copied fields and never reads mTransform. The words go through tr() at each call,
// so a change of language shows at the next read.
QVariant transformmodelitem::data(int column, int role) const {
  using T = transforms::transform;
  if (role == Qt::TextAlignmentRole) return kAlignment;
  if (role != Qt::DisplayRole) return QVariant();
  switch (column) {
    case PathColumn: return mSource;
    case IdColumn: return mId;
    case ExplanationColumn:
      return mIsDir ? QObject::tr("An attempt to rename the folder to a name compatible with %1 failed. The folder might "
                                  "be open in a different program. Try closing that/those program(s).")
                          .arg(mProductName)
                    : QObject::tr("An attempt to rename the file to a name compatible with %1 failed. The file might be "
                                  "open in a different program. Try closing that/those program(s).")
                          .arg(mProductName);
    case DescriptionColumn:
      switch (mAction) {
        case T::RemoveWhiteSpace:
          return mIsDir ? QObject::tr("Foldername contains trailing whitespace") : QObject::tr("Filename contains trailing whitespace");
        case T::RemoveIllegalAscii:
          return mIsDir ? QObject::tr("Unsupported ascii characters in foldername") : QObject::tr("Unsupported ascii characters in filename");
        case T::NormalizeUnicodePath:
          return mIsDir ? QObject::tr("Unsupported encoding in foldername") : QObject::tr("Unsupported encoding in filename");
        case T::RemoveInvalidWindowsChars:
          return mIsDir ? QObject::tr("Invalid character in foldername") : QObject::tr("Invalid character in filename");
        // An action with no wording of its own gives an invalid QVariant, which shows as an empty
        // text.
        default:
          return QVariant();
      }
    default:
      return QVariant();
  }
}

remotefixrow::remotefixrow(QString from, QString to, bool folder, QString productName)
    : mId(transforms::get_next_id()), mFrom(std::move(from)), mTo(std::move(to)), mFolder(folder),
      mProductName(std::move(productName)) {}

// An empty mTo selects the wording for a failed rename; otherwise the wording is for a rename that
// was done.
QVariant remotefixrow::data(int column, int role) const {
  if (role == Qt::TextAlignmentRole) return kAlignment;
  if (role != Qt::DisplayRole) return QVariant();
  // Takes what follows the last slash: "docs/a/new.txt" gives "new.txt". A path without a slash is
  // given back whole, and an empty one stays empty.
  const QString name = mTo.section(QLatin1Char('/'), -1);
  switch (column) {
    case PathColumn: return mFrom;
    case IdColumn: return mId;
    case DescriptionColumn:
      if (mTo.isEmpty())
        return mFolder ? QObject::tr("Invalid character in foldername") : QObject::tr("Invalid character in filename");
      return mFolder ? QObject::tr("Folder renamed in your account") : QObject::tr("File renamed in your account");
    case ExplanationColumn:
      if (mTo.isEmpty())
        return QObject::tr("Its name holds characters that %1 does not take, and it could not be renamed in your "
                           "account. Rename it there to have it here.")
            .arg(mProductName);
      // Both values go into a single arg() call, which fills the markers in one pass. With chained
      // calls, a product name or file name holding something like "%2" could itself be taken for a
      // marker.
      return QObject::tr("Its name holds characters that %1 does not take: it was renamed to \"%2\" in your "
                         "account, and is here under that name.")
          .arg(mProductName, name);
    default:
      return QVariant();
  }
}

// Copies what it needs from b, so the row does not depend on the blockerror living on. Its id is
// that of the blockerror, which is the id removed_block() must be given later.
blockitemrow::blockitemrow(const transforms::blockerror& b, BlockTextFunc shortText, BlockTextFunc longText,
                           QString productName)
    : mId(b.id), mPath(b.path), mAction(b.action), mShort(std::move(shortText)),
      mLong(std::move(longText)), mProductName(std::move(productName)), mText(b.text) {}

QVariant blockitemrow::data(int column, int role) const {
  if (role == Qt::TextAlignmentRole) return kAlignment;
  if (role != Qt::DisplayRole) return QVariant();
  switch (column) {
    case PathColumn: return mPath;
    case IdColumn: return mId;
    // Calling an empty std::function throws, so a row made before setBlockFuncs() was called gives
    // no text instead.
    case ExplanationColumn: return mLong ? QVariant(mLong(mAction)) : QVariant();
    case DescriptionColumn:
      // A text that came with the block itself wins over the general one for its action.
      if (!mText.isEmpty()) return mText;
      return mShort ? QVariant(mShort(mAction)) : QVariant();
    default:
      return QVariant();
  }
}

noticerow::noticerow(MSync::SyncNotice notice, QString productName)
    : mId(transforms::get_next_id()), mNotice(std::move(notice)), mProductName(std::move(productName)) {}

// Two switches on the notice's kind, one for the short line and one for the long text. A new kind
// needs a case in both, or its row shows empty.
QVariant noticerow::data(int column, int role) const {
  using N = MSync::SyncNotice;
  if (role == Qt::TextAlignmentRole) return kAlignment;
  if (role != Qt::DisplayRole) return QVariant();
  const QString& product = mProductName;
  switch (column) {
    case PathColumn: return mNotice.path;
    case IdColumn: return mId;
    case DescriptionColumn:
      switch (mNotice.kind) {
        case N::UnreadableFolder: return QObject::tr("The folder cannot be read");
        case N::HeldLocalDeletes: return QObject::tr("Held: %1 files deleted here").arg(mNotice.count);
        case N::HeldRemoteDeletes: return QObject::tr("Held: %1 files deleted in your account").arg(mNotice.count);
        case N::FolderNotHere: return QObject::tr("The sync folder is not there");
        case N::FolderMissing: return QObject::tr("The sync folder is missing");
        case N::ListingTooLarge: return QObject::tr("The list of your files is too large");
        case N::NameNotUtf8: return QObject::tr("The name is not valid UTF-8");
        default: return QVariant();
      }
    case ExplanationColumn:
      switch (mNotice.kind) {
        case N::UnreadableFolder:
          return QObject::tr("%1 cannot read this folder (%2). Nothing in it is synchronized, and nothing in it is "
                             "deleted on either side, until it can be read again: check its permissions, or whether "
                             "the disk it is on is connected.")
              .arg(product, mNotice.reason);
        case N::HeldLocalDeletes:
          // Each arg() fills the lowest marker left, so the order of the calls must follow the
          // numbers: a count of 40 and a total of 50 read "40 of the 50 files". The product goes
          // last, after the two numbers, which cannot bring in markers.
          return QObject::tr("%1 of the %2 files of your sync folder were deleted here, most of what it held. %3 has "
                             "not deleted them in your account: choose whether to delete them there too, or to bring "
                             "them back here.")
              .arg(mNotice.count)
              .arg(mNotice.total)
              .arg(product);
        case N::HeldRemoteDeletes:
          return QObject::tr("%1 of the %2 files of your sync folder were deleted in your account, most of what it "
                             "held. %3 has not deleted them here: choose whether to delete them here too (they go to "
                             "the Trash), or to send them to your account again.")
              .arg(mNotice.count)
              .arg(mNotice.total)
              .arg(product);
        case N::FolderNotHere:
          return QObject::tr("The sync folder is empty and does not hold the state %1 keeps in it: the disk it is on "
                             "may not be connected. Nothing is deleted on either side; sync goes on once its files "
                             "are back.")
              .arg(product);
        case N::FolderMissing:
          return QObject::tr("The sync folder no longer exists. Nothing is deleted on either side. Choose the folder "
                             "again to go on synchronizing.");
        case N::ListingTooLarge:
          // For this kind the count is a size in megabytes, not a number of files.
          return QObject::tr("The list of the files in your account is larger than %1 MB, more than this computer "
                             "can take in. Sync compares nothing with it, and changes nothing, until it is smaller.")
              .arg(mNotice.count);
        case N::NameNotUtf8:
          return QObject::tr("%1 cannot synchronize this item: its name is not valid UTF-8 text, which your account "
                             "cannot hold. It stays as it is here, and nothing of it is sent to your account. Rename it to "
                             "synchronize it.")
              .arg(product);
        default: return QVariant();
      }
    default:
      return QVariant();
  }
}

transformmodel::transformmodel(QObject* parent) : QAbstractItemModel(parent) {
  // Queued connections can carry these types only once they are registered, and they look them up
  // by the name spelled in the signal. This has to happen before such a connection is made.
  qRegisterMetaType<transforms::transform_ptr>("transforms::transform_ptr");
  qRegisterMetaType<transforms::blockerror_ptr>("transforms::blockerror_ptr");
  qRegisterMetaType<MSync::SyncNotice>("MSync::SyncNotice");
}

// The model owns its rows; mIds holds the same pointers and must not be deleted through as well.
transformmodel::~transformmodel() { qDeleteAll(mRows); }

void transformmodel::setIndex(const std::shared_ptr<transforms::index>& index) {
  connect(index.get(), &transforms::index::added, this, &transformmodel::added);
  connect(index.get(), &transforms::index::removed, this, &transformmodel::removed);
  // Items of the account whose names were fixed there are listed too.
  connect(transforms::remote_notes(), &transforms::remotenotes::renamed, this, &transformmodel::renamedRemotely,
          Qt::UniqueConnection);
  // The source of these signals does not depend on the index given, so without UniqueConnection a
  // second setIndex() would connect the slots again and list each rename twice.
  connect(transforms::remote_notes(), &transforms::remotenotes::failed, this, &transformmodel::notRenamedRemotely,
          Qt::UniqueConnection);
}

void transformmodel::renamedRemotely(QString from, QString to, bool folder) {
  append(new remotefixrow(from, to, folder, productName));
}

// A path has at most one row from here: one already listed under the same old name, whether its
// rename failed or succeeded, is left as it is. The reason given by the signal is not shown.
void transformmodel::notRenamedRemotely(QString path, QString) {
  for (const transformmodeliteminterface* row : qAsConst(mRows)) {
    // kind() cannot tell these rows apart, since transformmodelitem gives 0 too, hence the
    // dynamic_cast.
    const auto* fix = dynamic_cast<const remotefixrow*>(row);
    if (fix && fix->from() == path) return;
  }
  append(new remotefixrow(path, QString(), false, productName));
}

// Rows copy these functions when they are made, so blocks already listed keep the ones they got.
void transformmodel::setBlockFuncs(BlockTextFunc shortText, BlockTextFunc longText) {
  mShort = std::move(shortText);
  mLong = std::move(longText);
}

// Takes ownership of row, which must have an id not yet in mIds: a second row with the same id
// would replace the first in the hash and leave it out of reach of removeRowOf().
void transformmodel::append(transformmodeliteminterface* row) {
  // Every problem the user is shown is in the log too, with the words of the list.
  transformmodelLog().info(QStringLiteral("Problem list: %1 [%2]")
                               .arg(row->data(DescriptionColumn, Qt::DisplayRole).toString(),
                                    row->data(PathColumn, Qt::DisplayRole).toString()));
  // Proper row insertions, so that views and proxies keep their selections and scroll place.
  beginInsertRows(QModelIndex(), mRows.size(), mRows.size());
  // Both containers change between the begin and end calls, so a view told of the new row finds it
  // by position and by id. With three rows listed, the new one is announced as row 3 to 3.
  mIds.insert(row->id(), row);
  mRows.append(row);
  endInsertRows();
}

// An unknown id gives a null pointer, which mRows does not hold, so indexOf() returns -1 and
// nothing happens.
void transformmodel::removeRowOf(int id) {
  transformmodeliteminterface* row = mIds.value(id);
  const int at = mRows.indexOf(row);
  if (at < 0) return;
  transformmodelLog().info(QStringLiteral("Problem list withdrawn: %1 [%2]")
                               .arg(row->data(DescriptionColumn, Qt::DisplayRole).toString(),
                                    row->data(PathColumn, Qt::DisplayRole).toString()));
  beginRemoveRows(QModelIndex(), at, at);
  mIds.remove(id);
  mRows.removeAt(at);
  endRemoveRows();
  // Deleted only after endRemoveRows(): the row's texts are read for the log above, and views may
  // still read it while the removal is being announced.
  delete row;
}

void transformmodel::added(transforms::transform_ptr tr) { append(new transformmodelitem(tr, productName)); }

void transformmodel::removed(transforms::transform_ptr tr) {
  if (!mIds.contains(tr->id)) {
    transformmodelLog().warn(QStringLiteral("Non existant transform : %1 removed").arg(tr->id));
    return;
  }
  // Emitted while the row is still listed, so a directly connected slot can still find it with
  // itemForId().
  emit removed_id(tr->id);
  removeRowOf(tr->id);
}

// Keeps one row per path for blocks: a row with the same path, whatever its kind, gives way to the
// new one. If block 7 is listed for a path and block 9 comes for it, row 7 goes and row 9 is added
// at the end. removed_id is not emitted for this replacement.
void transformmodel::added_block(transforms::blockerror_ptr br) {
  for (transformmodeliteminterface* row : qAsConst(mRows)) {
    if (row->data(PathColumn, Qt::DisplayRole).toString() == br->path) {
      transformmodelLog().trace(QStringLiteral("Duplicate block add:[%2 != %3] %1").arg(br->path).arg(br->id).arg(row->id()));
      removeRowOf(row->id());
      // removeRowOf() has changed mRows and deleted row, so the loop must not go on.
      break;
    }
  }
  append(new blockitemrow(*br, mShort, mLong, productName));
}

void transformmodel::removed_block(int id) {
  if (!mIds.contains(id)) {
    transformmodelLog().warn(QStringLiteral("Non existant block transform : %1 removed").arg(id));
    return;
  }
  emit removed_id(id);
  removeRowOf(id);
}

namespace {
// Accepts null, so the result of a hash lookup can be passed straight in. The static_cast holds
// because noticerow is the one row class whose kind() is 2; a new row class must not reuse that
// number.
const noticerow* asNotice(const transformmodeliteminterface* row) {
  return row && row->kind() == 2 ? static_cast<const noticerow*>(row) : nullptr;
}
}  // namespace

// A notice is known by its key, and its other values decide whether the row is made anew. A count
// going from 40 to 41 replaces the row, giving it a new id and a place at the end, and asks the
// question again; the same values a second time do neither.
void transformmodel::set_notice(MSync::SyncNotice notice) {
  const QString key = notice.key();
  bool changed = true;
  for (transformmodeliteminterface* row : qAsConst(mRows)) {
    const noticerow* old = asNotice(row);
    if (!old || old->notice().key() != key) continue;
    // This refers into the old row, so the comparison has to be done before removeRowOf() deletes
    // that row.
    const MSync::SyncNotice& was = old->notice();
    changed = was.count != notice.count || was.total != notice.total || was.roots != notice.roots ||
              was.reason != notice.reason;
    // The same notice again (each check gives its held deletes anew) keeps its row as it is.
    if (!changed) return;
    emit removed_id(row->id());
    removeRowOf(row->id());
    break;
  }
  append(new noticerow(notice, productName));
  // Asked after the row is in, so a slot that looks the notice up by its key finds the new values.
  if (notice.asks()) emit question(notice);
}

void transformmodel::clear_notice(QString key) {
  for (transformmodeliteminterface* row : qAsConst(mRows)) {
    const noticerow* n = asNotice(row);
    if (!n || n->notice().key() != key) continue;
    emit removed_id(row->id());
    removeRowOf(row->id());
    // Returning at once keeps the loop away from the changed list, and set_notice() leaves no
    // second row with the key to look for.
    return;
  }
}

MSync::SyncNotice transformmodel::notice(const QString& key) const {
  for (const transformmodeliteminterface* row : mRows)
    if (const noticerow* n = asNotice(row); n && n->notice().key() == key) return n->notice();
  return MSync::SyncNotice();
}

bool transformmodel::activate(int id) {
  // An id that is no longer listed gives null here and ends in false, like a row that is not a
  // notice.
  const noticerow* n = asNotice(mIds.value(id));
  if (!n || !n->notice().asks()) return false;
  emit question(n->notice());
  return true;
}

void transformmodel::doForEachRowAndColumn(const std::function<void(const QModelIndex&, int)>& fn, int column) {
  // createIndex() is called directly because index() refuses columns beyond columnCount(), while
  // callers may ask for a pseudo-column such as DescriptionColumn (234234).
  for (int r = 0; r < mRows.size(); ++r) fn(createIndex(r, column, mRows.at(r)), column);
}

int transformmodel::transform_counts() const {
  int n = 0;
  // The comparison adds 1 or 0. Items renamed in the account count too, since remotefixrow also
  // has kind 0.
  for (const auto* row : mRows) n += row->kind() == 0;
  return n;
}

// Sums block rows by direction, several actions to a counter: one BlockedDownload404 and one
// BlockNoSpaceOnDevice give downloadBlocks 2. Actions without a case are not counted.
blockcounts transformmodel::block_counts() const {
  using namespace MSync;
  blockcounts c;
  for (const auto* row : mRows) {
    if (row->kind() != 1) continue;
    switch (static_cast<const blockitemrow*>(row)->action()) {
      case BlockedDeleteFile: ++c.deleteFiles; break;
      case BlockedDeleteFolder: ++c.deleteFolders; break;
      case BlockedDownload404:
      case BlockedDownload:
      case BlockMissingDRoot:
      case BlockNoSpaceOnDevice: ++c.downloadBlocks; break;
      case BlockedUploadFile:
      case BlockedUploadCapacity:
      case BlockWriteLock:
      case BlockMissingURoot: ++c.uploadBlocks; break;
      default: break;
    }
  }
  return c;
}

// No row moves; the two signals make views lay out and read the texts again, and data() then words
// them in the current language.
void transformmodel::retranslate() {
  emit layoutAboutToBeChanged();
  emit layoutChanged();
}

void transformmodel::printDetails() const {
  qDebug() << "### MODEL ###";
  // The two sizes should be equal, as each row is in both containers.
  qDebug() << mRows.size() << mIds.size();
  for (const auto* row : mRows) {
    if (const auto* fix = dynamic_cast<const transformmodelitem*>(row))
      qDebug() << row->id() << fix->transform()->toString();
    else
      qDebug() << row->id() << row->data(PathColumn, Qt::DisplayRole).toString()
               << row->data(DescriptionColumn, Qt::DisplayRole).toString();
  }
  qDebug() << "### ### ###";
}

QModelIndex transformmodel::index(int row, int column, const QModelIndex& parent) const {
  // hasIndex() checks row and column against rowCount() and columnCount(), so at() below stays in
  // range; it also refuses a valid parent, as no row has children.
  if (!hasIndex(row, column, parent)) return QModelIndex();
  return createIndex(row, column, mRows.at(row));
}

QModelIndex transformmodel::parent(const QModelIndex&) const { return QModelIndex(); }
int transformmodel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : mRows.size(); }
int transformmodel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : transformmodeliteminterface::columnCount();
}

QVariant transformmodel::data(const QModelIndex& index, int role) const {
  if (role == Qt::EditRole || role == Qt::CheckStateRole) return QVariant();
  // The row is looked up by position, not through the index's internal pointer, which may point to
  // a deleted row if an old index is still held. The column is not checked, so pseudo-columns
  // reach the row's own data().
  if (index.row() < 0 || index.row() >= mRows.size()) return QVariant();
  return mRows.at(index.row())->data(index.column(), role);
}

QVariant transformmodel::headerData(int section, Qt::Orientation orientation, int role) const {
  return transformmodeliteminterface::headerData(section, orientation, role);
}

Qt::ItemFlags transformmodel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() < 0 || index.column() < 0) return Qt::NoItemFlags;
  if (index.column() == 0) return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
