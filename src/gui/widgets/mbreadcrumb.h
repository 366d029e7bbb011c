#pragma once

#include <QLabel>
#include <QString>

// One element of the remote browser's breadcrumb bar: one folder name of the current path,
// as plain text or as a link in the brand's link colour, after a slash unless it is the root.
// A click on the link emits linkClicked(). The name is always shown as the text it is: in the
// link form it is escaped, in the plain forms the label reads no markup.
class MBreadCrumb : public QLabel {
  Q_OBJECT

 public:
  MBreadCrumb(const bool& root, const QString& name, QWidget* parent = nullptr);

  static const QString mLinkStyleSheet;
  static const QString mStyleSheet;
  static const QString mStyleSheetRootOrLast;

  void setShowAsLink(const bool& link);
  bool isShownAsLink() const { return m_link; }
  // The style sheet of the last element (bold) or of a link; the text is not touched.
  void setLast(const bool& last);
  bool isLast() const { return m_last; }
  // Shows "/ name" in bold as the last element, whatever root is.
  void updateName(const QString& name);
  // Shows the name alone, as it is.
  void setName(QString name);
  QString name() const { return m_name; }
  bool isRoot() const { return m_root; }
  void setIsSearch() { m_search = true; }
  bool isSearch() const { return m_search; }

 signals:
  void linkClicked();

 private slots:
  void linkActivatedSlot(QString link);

 private:
  QString m_name;
  bool m_root;
  bool m_link = false;
  bool m_last = false;
  bool m_search = false;
};
