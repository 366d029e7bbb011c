#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <functional>
#include <memory>

#include "sync/core/syncnotice.h"
#include "sync/filters/block.h"
#include "sync/transforms/transform.h"

namespace transforms {
class index;
}

namespace blockitem {
// The errors model numbers its block kinds as the block index does.
using block_action = MSync::BlockActionType;
}  // namespace blockitem

namespace transforms {

// One blocked operation as the errors window shows it.
struct blockerror {
  blockerror();
  blockerror(blockitem::block_action action, int blockId, qint64 time, QString path, QString text);
  static std::shared_ptr<blockerror> create(blockitem::block_action action, int blockId, qint64 time,
                                            const QString& path, const QString& text);
  int id;
  blockitem::block_action action = MSync::InvalidBat;
  int block_id = -1;
  QString path;
  qint64 time = 0;
  QString text;
};
using blockerror_ptr = std::shared_ptr<blockerror>;

}  // namespace transforms

using BlockTextFunc = std::function<QString(blockitem::block_action)>;

// Pseudo-columns read by the errors window and its row delegate.
enum TransformModelColumn { PathColumn = 1, ExplanationColumn = 999, IdColumn = 9999, DescriptionColumn = 234234 };

class transformmodeliteminterface {
 public:
  virtual ~transformmodeliteminterface() = default;
  virtual int id() const = 0;
  virtual int kind() const = 0;
  virtual QVariant data(int column, int role) const = 0;
  static int columnCount(const QModelIndex& = QModelIndex()) { return 2; }
  static QVariant headerData(int section, Qt::Orientation orientation, int role);
};

// A pending name fix. The texts are taken when the row is made: the transform itself may be
// rewritten on the sync thread meanwhile.
class transformmodelitem : public transformmodeliteminterface {
 public:
  transformmodelitem(transforms::transform_ptr t, QString productName);
  int id() const override { return mId; }
  int kind() const override { return 0; }
  QVariant data(int column, int role) const override;
  transforms::transform_ptr transform() const { return mTransform; }

 private:
  transforms::transform_ptr mTransform;
  QString mProductName;
  int mId;
  QString mSource;
  bool mIsDir;
  transforms::transform::Action mAction;
};

// An item of the account renamed on the service to a name the sync folder takes (or one that
// could not be renamed there): it comes to the sync folder under its new name, and the row says
// so, for the rest of the run.
class remotefixrow : public transformmodeliteminterface {
 public:
  remotefixrow(QString from, QString to, bool folder, QString productName);
  int id() const override { return mId; }
  int kind() const override { return 0; }
  QVariant data(int column, int role) const override;
  QString from() const { return mFrom; }

 private:
  int mId;
  QString mFrom;
  QString mTo;  // empty when it could not be renamed
  bool mFolder;
  QString mProductName;
};

class blockitemrow : public transformmodeliteminterface {
 public:
  blockitemrow(const transforms::blockerror& b, BlockTextFunc shortText, BlockTextFunc longText, QString productName);
  int id() const override { return mId; }
  int kind() const override { return 1; }
  QVariant data(int column, int role) const override;
  blockitem::block_action action() const { return mAction; }

 private:
  int mId;
  QString mPath;
  blockitem::block_action mAction;
  BlockTextFunc mShort;
  BlockTextFunc mLong;
  QString mProductName;
  QString mText;
};

// A standing notice of the sync (a folder it cannot read, deletes held for the user's answer, a
// sync folder that is not there): its texts are made when shown, in the language of the moment.
class noticerow : public transformmodeliteminterface {
 public:
  noticerow(MSync::SyncNotice notice, QString productName);
  int id() const override { return mId; }
  int kind() const override { return 2; }
  QVariant data(int column, int role) const override;
  const MSync::SyncNotice& notice() const { return mNotice; }

 private:
  int mId;
  MSync::SyncNotice mNotice;
  QString mProductName;
};

struct blockcounts {
  int deleteFiles = 0;
  int deleteFolders = 0;
  int downloadBlocks = 0;
  int uploadBlocks = 0;
  int otherBlocks = 0;
};

// The synchronisation problems as one flat list: pending name fixes and blocked operations.
// GUI thread only.
class transformmodel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit transformmodel(QObject* parent = nullptr);
  ~transformmodel() override;

  void setIndex(const std::shared_ptr<transforms::index>& index);
  void setBlockFuncs(BlockTextFunc shortText, BlockTextFunc longText);
  transformmodeliteminterface* itemForId(int id) const { return mIds.value(id); }
  void doForEachRowAndColumn(const std::function<void(const QModelIndex&, int)>& fn, int column);
  int transform_counts() const;
  blockcounts block_counts() const;
  void retranslate();
  void printDetails() const;
  // The notice of the key, or one of kind None.
  MSync::SyncNotice notice(const QString& key) const;
  // The user opened the row: a notice that asks is asked again (question) and true is returned;
  // any other row is for its details window.
  bool activate(int id);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  QString productName;

 public slots:
  void added_block(transforms::blockerror_ptr br);
  void removed_block(int id);
  // Shows the notice, in place of the row of its key if there is one.
  void set_notice(MSync::SyncNotice notice);
  void clear_notice(QString key);

 signals:
  void removed_id(int id);
  // A notice that asks wants its answer: given when it first comes or changes, and when the
  // user opens its row.
  void question(MSync::SyncNotice notice);

 private slots:
  void added(transforms::transform_ptr tr);
  void removed(transforms::transform_ptr tr);
  void renamedRemotely(QString from, QString to, bool folder);
  void notRenamedRemotely(QString path, QString reason);

 private:
  void append(transformmodeliteminterface* row);
  void removeRowOf(int id);

  QList<transformmodeliteminterface*> mRows;
  QHash<int, transformmodeliteminterface*> mIds;
  BlockTextFunc mShort;
  BlockTextFunc mLong;
};

Q_DECLARE_METATYPE(transforms::blockerror_ptr)
