/*
 * Handles the folder list's drag and drop, double clicks and empty look. A drag is accepted on
 * entry by its data format alone; the write lock and the paths are checked only at the drop, which
 * then emits a signal for each folder.
 */
#include "gui/widgets/mwfolderview.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include "common/filesystem.h"
#include "gui/widgets/mwfolderdelegate.h"
#include "server/applicationstate.h"

mwFolderView::mwFolderView(QWidget* parent) : QListView(parent) { setSelectionRectVisible(true); }

// The base handler is not called, so a double click starts no item editing.
void mwFolderView::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  emit doubleClickedManually();
}

void mwFolderView::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data && data->hasFormat(QStringLiteral("text/uri-list")) && data->hasUrls()) event->acceptProposedAction();
}

void mwFolderView::dragMoveEvent(QDragMoveEvent*) {}

void mwFolderView::dragLeaveEvent(QDragLeaveEvent*) {}

void mwFolderView::dropEvent(QDropEvent* event) {
  if (Molvo::ApplicationState::isWriteLocked()) {
    emit write_locked();
    return;
  }
  const QMimeData* data = event->mimeData();
  if (!data) return;
  const QList<QUrl> urls = data->urls();
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    QString path = url.toLocalFile();
    // A folder's URL may end in a slash; "/home/docs/" is reported as "/home/docs".
    if (path.endsWith(QLatin1Char('/'))) path.chop(1);
    if (FileSystem::exists(path) && FileSystem::is_dir(path)) emit pathDropped(path);
  }
}

void mwFolderView::paintEvent(QPaintEvent* event) {
  // The base paints first, so the hint lies on top of the empty background.
  QListView::paintEvent(event);
  if (model() && model()->rowCount(rootIndex()) > 0) return;
  if (!qobject_cast<mwFolderDelegate*>(itemDelegate())) return;
  // A scroll area's content is painted on its viewport, not on the view itself.
  QPainter painter(viewport());
  mwFolderDelegate::paintEmptyHint(&painter, 0, 0, viewport()->size());
}
