#pragma once

#include <QAbstractItemModel>
#include <QMultiHash>
#include <QPointer>
#include <QPersistentModelIndex>
#include <QList>
#include <memory>

#include "gui/models/mwfolder.h"

#include "gui/models/treeitem.h"

class ImageLoader;
class MNetworkAccessManager;
class MWFile;
class MWFolder;

// The remote tree as an item model: the account's devices and special roots at the top, each
// listing added below the item it was asked for, and search results as roots of their own.
// Ten columns for every parent. Lives on the GUI thread; listings are fetched elsewhere and
// handed in, whole (addToModel) or as the service's XML (addListing), which is read on a worker
// thread and put in by chunks of rows, so that no folder is large enough to stall the window.
class treeModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit treeModel(QObject* parent = nullptr);
  // The tree of a root listing: the user's devices, then the special roots.
  treeModel(MNetworkAccessManager* manager, const MWFolder& root, QObject* parent = nullptr);
  ~treeModel() override;

  // The process's single image loader; the model, the detail dialog and the viewer share it.
  static ImageLoader* imageLoader;

  // The invisible root; its children are the tree's top level.
  treeItem* root() const { return m_root.get(); }
  treeItem* getRootItem() const { return m_root.get(); }
  // The item behind a valid index; null for an invalid one.
  treeItem* getItem(const QModelIndex& index) const;
  QModelIndex indexOf(treeItem* item, int column = 0) const;
  // The signed-in user's path of the item; empty for an invalid index.
  QString fullPath(const QModelIndex& index) const;

  // Puts a listing under the item (replacing what it held): under a folder "..", then the
  // sub-folders and files; under a file its revisions. Marks the item loaded.
  void addToModel(treeItem* item, const QModelIndex& index, const MWFolder& folder);
  // The same from the listing's XML: read on a worker thread, then put in `kFillChunk` rows
  // at a time, one chunk per turn of the event loop, each with its insert signals. When the
  // last row is in, the item is marked loaded and `listingAdded` is emitted; a listing the
  // service refused changes nothing and emits `listingFailed`. A later listing for the item, or
  // the item leaving the tree, drops one still in progress.
  void addListing(treeItem* item, QByteArray xml);
  // A listing is still being read or put in below the item.
  bool isFilling(const treeItem* item) const;
  static constexpr int kFillChunk = 2000;
  // A search root " Search : text" at the top (replacing one of the same text) with the found
  // files, those still uploading left out; returns its row.
  int addSearchResult(QList<MWFile*> files, const QString& text);
  void addToSearchResult(QList<MWFile*> files, const QString& text, treeItem* root);
  // The search of this root failed: it asks for no more.
  void searchFailed(treeItem* root);
  // The page size of a search; a shorter page is the last.
  static constexpr int kSearchPage = 100;

  void refreshIndex(const QModelIndex& index);
  void updateRow(const QModelIndex& index);
  void removeNonLink(const QModelIndex&, treeItem*) {}
  void retranslate();

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  void removedSearch(QString text);
  void listingAdded(treeItem* item);
  // `folder` holds the error mark, code and text of the answer; no entries.
  void listingFailed(treeItem* item, MWFolder folder);
  // A search root asks for its next page.
  void searchMorePlease(treeItem* root, QString text, int first);

 private:
  struct Fill;
  // The rows a listing puts under an item. Any thread.
  static QList<treeItem*> childrenOf(const MWFolder& folder, bool underFile, bool underSearch, bool deleted);
  void fillStep(const std::shared_ptr<Fill>& fill);
  // Drops the fills of the item and of everything below it.
  void cancelFills(const treeItem* top);
  void removeAllChildren(treeItem* item, const QModelIndex& index);
  void replaceChildren(treeItem* item, const QModelIndex& index, QList<treeItem*> children);
  void appendChildren(treeItem* item, const QModelIndex& index, QList<treeItem*> children);
  treeItem* makeSearchRoot(const QString& text);
  QList<treeItem*> searchItems(const QList<MWFile*>& files) const;

  // Rows painted before their thumbnail was in memory, by md5: shown again once it is.
  mutable QMultiHash<QString, QPersistentModelIndex> m_awaitingThumbs;
  mutable QPointer<ImageLoader> m_thumbsFrom;
  void awaitThumbnail(const QString& md5, const QModelIndex& index) const;
  QList<std::shared_ptr<Fill>> m_fills;
  std::unique_ptr<treeItem> m_root;
  MNetworkAccessManager* m_manager = nullptr;
};
