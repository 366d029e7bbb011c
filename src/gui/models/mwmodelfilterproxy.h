#pragma once

#include <QSortFilterProxyModel>

class treeItem;

// What a view of the remote tree shows. A fixed underlying type, so that any other value (which
// shows nothing) is still a value of the type.
enum FILTER_WHAT : int {
  FILTER_BROWSE = 2,     // the remote file list: name, size, modified, share
  FILTER_REVISIONS = 3,  // a file's revisions: name, size, modified, action column
};

// Between the remote tree model and a table view: it keeps every row, picks the columns the
// view shows (with headers and alignments of its own), greys out deleted items in the file
// list, makes a search result's root tickable there (untick removes the search), and maps list
// rows back to tree items. The revision list shows no icons and no text in its action column.
class mwModelFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit mwModelFilterProxy(FILTER_WHAT what, QObject* parent = nullptr);

  FILTER_WHAT what() const { return m_what; }
  // The tree item behind a proxy index; null for an invalid one.
  treeItem* getItem(const QModelIndex& index) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 protected:
  // Folders before files, ".." and a search above both, whichever way; then by the name (as
  // the language sorts), the size or the time of the column.
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;

 private:
  bool shows() const { return m_what == FILTER_BROWSE || m_what == FILTER_REVISIONS; }

  FILTER_WHAT m_what;
};
