/*
 * Steps sideways from an index through its parent's rows, wrapping at the ends, and stops at the
 * first item with a thumbnail version. No position is kept here: the caller's index is the state
 * of a walk, and the label's own text length is the state of the dots. Only the image loader lives
 * on between calls, in a static of treeModel.
 */
#include "gui/dialogs/imagestepping.h"

#include <QCoreApplication>
#include <QLabel>

#include "gui/models/imageloader.h"
#include "gui/models/treeitem.h"
#include "gui/models/treemodel.h"

namespace ImageStepping {

namespace {

bool isImageAt(const treeModel* model, const QModelIndex& parent, int row) {
  const treeItem* item = model->getItem(model->index(row, 0, parent));
  return item && item->hasThumbVersion();
}

}  // namespace

QModelIndex nextImage(const treeModel* model, const QModelIndex& index) {
  if (!model || !index.isValid()) return index;
  const QModelIndex a = index.sibling(index.row(), 0);
  const QModelIndex parent = a.parent();
  const int rows = model->rowCount(parent);
  int row = a.row();
  for (int steps = 0; steps < rows; ++steps) {
    // With 3 rows and a start at row 2, the walk tries 0, then 1, and comes back to 2, which ends
    // it.
    row = row + 1 < rows ? row + 1 : 0;
    if (row == a.row()) return a;
    if (!model->index(row, 0, parent).isValid() || !model->getItem(model->index(row, 0, parent))) return a;
    if (isImageAt(model, parent, row)) return model->index(row, 0, parent);
  }
  return a;
}

QModelIndex prevImage(const treeModel* model, const QModelIndex& index) {
  if (!model || !index.isValid()) return index;
  const QModelIndex a = index.sibling(index.row(), 0);
  const QModelIndex parent = a.parent();
  const int rows = model->rowCount(parent);
  int row = a.row();
  for (int steps = 0; steps < rows; ++steps) {
    row = row > 0 ? row - 1 : rows - 1;
    if (row == a.row()) return a;
    if (isImageAt(model, parent, row)) return model->index(row, 0, parent);
  }
  return a;
}

ImageLoader* loader() {
  // The application object is the loader's parent and deletes it, so callers must not.
  if (!treeModel::imageLoader) treeModel::imageLoader = new ImageLoader(QString(), QCoreApplication::instance());
  return treeModel::imageLoader;
}

void dotsStep(QLabel* label, int base) {
  static const char* const steps[] = {" .", " ..", " ...", " ....", " .....", " "};
  // With base 1, " .." has 3 characters, so the difference is 2 and picks " ..."; " ....." gives 5
  // and picks " " again.
  const int difference = label->text().size() - base;
  if (difference < 0 || difference > 5) return;
  label->setText(QString::fromLatin1(steps[difference]));
}

}  // namespace ImageStepping
