#pragma once

#include <QModelIndex>

class ImageLoader;
class QLabel;
class treeModel;

// What the file detail dialog and the full-screen viewer share: the walk to the next and the
// previous image among the rows of the current file's folder (or search result), and the
// process's image loader.
namespace ImageStepping {

// The next (previous) row of the index's parent, in column 0, whose item has a thumbnail
// version; round the folder once, so with no other image it is the index itself.
QModelIndex nextImage(const treeModel* model, const QModelIndex& index);
QModelIndex prevImage(const treeModel* model, const QModelIndex& index);

// treeModel::imageLoader, made on first use when nobody has made it.
ImageLoader* loader();

// One step of the loading dots on a label whose text had `base` characters when they started:
// " ", " .", ... " .....", then " " again; a label showing something else is left alone.
void dotsStep(QLabel* label, int base);

}  // namespace ImageStepping
