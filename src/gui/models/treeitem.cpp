#include "gui/models/treeitem.h"

treeItem::treeItem(Kind kind, const QString& name, treeItem* parent) : kind(kind), m_name(name), m_parent(parent) {}

treeItem::~treeItem() { qDeleteAll(children); }

treeItem* treeItem::appendChild(treeItem* child) {
  child->m_parent = this;
  children.append(child);
  return child;
}

int treeItem::row() const { return m_parent ? int(m_parent->children.indexOf(const_cast<treeItem*>(this))) : 0; }

bool treeItem::hasTrashParent() const {
  for (const treeItem* p = m_parent; p; p = p->m_parent)
    if (p->kind == Trash) return true;
  return false;
}

QString treeItem::fullPath() const {
  // A revision lies at its file's path; the root has none.
  if (kind == Revision) return m_parent ? m_parent->fullPath() : QString();
  if (!m_parent) return QString();
  const QString above = m_parent->fullPath();
  return above.isEmpty() ? m_name : above + QLatin1Char('/') + m_name;
}
