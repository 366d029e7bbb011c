#pragma once

#include <QItemDelegate>
#include <QPushButton>

class QSignalMapper;
class QSortFilterProxyModel;

// The share button of a remote file: "Share", or "Unshare" while the file is shared, in the
// language of the moment (it re-texts itself on a language change).
class MPushButtonAttr : public QPushButton {
  Q_OBJECT

 public:
  explicit MPushButtonAttr(bool shared, QWidget* parent = nullptr);
  ~MPushButtonAttr() override;

  // Any value but 0 counts as shared.
  void setShared(const int& shared);
  bool isShared() const { return m_shared; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void retext();

  bool m_shared = false;
};

// Puts the share button into column 3 of the browse table for every live file; folders and
// deleted files get an empty cell. A click reports the view's row (through the sorting proxy,
// not the source model's).
class MSharedFileDelegate : public QItemDelegate {
  Q_OBJECT

 public:
  // Neither argument is used: the delegate has no parent.
  explicit MSharedFileDelegate(QWidget* parent = nullptr, QObject* owner = nullptr);
  ~MSharedFileDelegate() override;

  void setProxyModel(QSortFilterProxyModel* proxy) { m_proxy = proxy; }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 signals:
  void shareLinkClicked(int row);

 private:
  QSignalMapper* m_mapper;
  QSortFilterProxyModel* m_proxy = nullptr;
};
