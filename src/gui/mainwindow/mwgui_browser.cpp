// The remote browser page: listings, navigation, breadcrumbs, search pages, and what the user
// does with the listed items (download, details, sharing).

#include <QAction>
#include <QClipboard>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QDateTime>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QSignalMapper>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTableView>
#include <QThread>

#include "gui/models/parserthreads.h"
#include <QXmlStreamReader>
#include <QtConcurrent>

#include "common/mlogger.h"
#include "gui/dialogs/msharedfiledialog.h"
#include "gui/dialogs/mwfiledetaildialog.h"
#include "gui/dialogs/mwdownloadwizardcontinue.h"
#include "gui/dialogs/startupwindow.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/mwfile.h"
#include "gui/models/mwfolder.h"
#include "gui/models/searchresultparser.h"
#include "gui/models/treemodel.h"
#include "gui/prompt.h"
#include "gui/widgets/flowlayout.h"
#include "gui/widgets/mbreadcrumb.h"
#include "gui/widgets/msharedfiledelegate.h"
#include "gui/widgets/mwuploaditemdelegate.h"
#include "gui/widgets/searchbutton.h"
#include "gui/widgets/mwmainwbutton.h"
#include "protocol/core/stub.h"
#include "settings/whitelabel.h"

namespace {

// Drives the remote browser page: one folder or search root of the tree model is shown in the
// table through a filter proxy, with a trail of breadcrumbs for the way back. Opening a folder
// notes its path in mFolderRequests and calls get_xml; the pieces are joined on the thread pool,
// and takeListing then has the tree filled in batches, ending in folderFilled, or parsed whole,
// ending in gotXmlForPath. The maps of waiting requests are keyed by path, and an entry left
// behind blocks the next request for that path, so failures clear it too. Sharing keeps a map of
// its own, mShareRequests, which get_share_xml and gotShareInformation complete. Tree indexes and
// list indexes are different things here, and the handlers map between them through mProxy.
MLogger::Logger mwguibrowserLog() { return MLogger::logger(QStringLiteral("GUI")); }

// Column of the share cell in the tree model. The same cell is kListShareColumn in the proxy,
// which shows fewer columns, so an index must be built with the constant that belongs to its
// model.
constexpr int kShareColumn = 9;

// The largest listing taken: far above a folder of a million files.
constexpr int kListingLimit = 512 * 1024 * 1024;

// The tree gives paths without the leading separator; the file service wants it.
QString remotePath(const QString& path) { return path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path; }
constexpr int kListShareColumn = 3;

}  // namespace

// The folder on show, as a tree index. An invalid result means either that there is no proxy yet
// or that the top of the tree is shown; itemOf turns the latter into the root item.
QModelIndex mwGui::listRootSource() const {
  if (!mProxy) return {};
  return mProxy->mapToSource(mUi->tableView->rootIndex());
}

treeItem* mwGui::itemOf(const QModelIndex& source) const {
  if (!mTreeModel) return nullptr;
  return source.isValid() ? mTreeModel->getItem(source) : mTreeModel->getRootItem();
}

QStringList mwGui::breadcrumbNames() const {
  QStringList names;
  for (MBreadCrumb* c : mCrumbs) names << c->name();
  return names;
}

// Prepares what needs no model. The proxy, the selection model and the share delegate follow in
// gotXmlForPath, because the tree is built from the first listing that arrives.
void mwGui::setupRemoteList() {
  mListDelegate = new mwTableViewDelegate;
  mUi->tableView->setItemDelegate(mListDelegate);
  mUi->tableView->setIconSize(QSize(30, 30));
  mUi->tableView->verticalHeader()->setMinimumSectionSize(40);
  auto* crumbs = new FlowLayout(mUi->breadCrumbView, 0, 0, 0);
  crumbs->setSpacing(0);
  mUi->breadCrumbView->setStyleSheet(QStringLiteral("padding:0px;"));
  mCrumbMapper = new QSignalMapper(this);
  connect(mCrumbMapper, &QSignalMapper::mappedInt, this, &mwGui::b_BreadCrumbClicked);
  mUi->tableView->setContextMenuPolicy(Qt::CustomContextMenu);
  mUi->downloadTableView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(mUi->tableView, &QWidget::customContextMenuRequested, this, &mwGui::contextMenuRequestedList);
  // Row numbers mean nothing in a listing, and the proxy gives the header no texts: shown, it is
  // an empty stub beside the names.
  mUi->tableView->verticalHeader()->hide();
  // Rows are chosen whole: Tab leaves the list for the download button instead of walking its
  // cells one by one.
  mUi->tableView->setTabKeyNavigation(false);
  // Return opens the current row as a double click does, so that the list is usable without a
  // mouse; only while the list has the focus, so Return keeps its meaning elsewhere.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    auto* open = new QAction(mUi->tableView);
    open->setShortcut(key);
    open->setShortcutContext(Qt::WidgetShortcut);
    mUi->tableView->addAction(open);
    connect(open, &QAction::triggered, this, [this] {
      const QModelIndex current = mUi->tableView->currentIndex();
      // Column 0 stands for the row. With the share cell current, listDoubleclicked would take the
      // call for a click on the share link and return without opening the file.
      if (current.isValid()) listDoubleclicked(current.siblingAtColumn(0));
    });
  }
}

// The actions live as long as the window and are put into a new menu at each right click. Texts
// and enabled states carry over from one menu to the next, so contextMenuRequestedList sets them
// again.
void mwGui::setupListActions() {
  mDownloadAction = new QAction(tr("Download"), this);
  connect(mDownloadAction, &QAction::triggered, this, &mwGui::menuRequestDirectDownload);
  mDetailsAction = new QAction(tr("View detailed file information"), this);
  connect(mDetailsAction, &QAction::triggered, this, &mwGui::menuRequestViewDetails);
  mShareAction = new QAction(tr("Share file"), this);
  connect(mShareAction, &QAction::triggered, this, &mwGui::menuRequestShare);
  mCopyUrlAction = new QAction(tr("Copy public url"), this);
  connect(mCopyUrlAction, &QAction::triggered, this, &mwGui::menuRequestCopyPublicUrl);
  mSelectAllAction = new QAction(tr("Select all"), this);
  connect(mSelectAllAction, &QAction::triggered, this, &mwGui::menuRequestSelectAll);
}

// ---- listings

void mwGui::get_xml(const QString& path) {
  // One request per path at a time: a second call while the first is on its way is dropped, and
  // the one answer serves whoever is noted as waiting for the path.
  if (mPendingListings.contains(path)) return;
  mPendingListings.insert(path);
  QPointer<mwGui> self(this);
  // A listing is taken in pieces: a folder of many files is larger than any single answer. The
  // pieces are kept apart and joined on the pool: growing one buffer of tens of megabytes here
  // would copy it over and over on the GUI thread.
  auto pieces = std::make_shared<QList<QByteArray>>();
  auto size = std::make_shared<qint64>(0);
  // Set once the outcome is decided, so a late call of the callback neither reports twice nor
  // appends to the pieces while the pool is reading them.
  auto ended = std::make_shared<bool>(false);
  // The callback runs once per piece and answers true only while it wants another. Its state is
  // held by shared pointers because it outlives this call.
  mStub->get_stream_data(remotePath(path), [self, path, pieces, size, ended](QByteArray chunk, bool last, Error err) {
    // The window may have been closed while the answer was on its way.
    if (!self || *ended) return false;
    *size += chunk.size();
    pieces->append(chunk);
    if (!last && *size <= kListingLimit) return true;
    if (!last) err = Error(Error::InvalidRequest, tr("The listing of %1 is too large").arg(path));
    *ended = true;
    // Cleared ahead of the error branch, so that the path can be asked for again whether the
    // answer was good or not.
    self->mPendingListings.remove(path);
    if (err.type() != Error::NoError) {
      // A failure while the startup window is still up takes that window down and ends the
      // background mode first, so the message opens over a usable main window.
      if (self->mStartupWindow && self->mStartupWindow->isVisible()) {
        self->mStartupWindow->dismiss();
        self->mStartupWindow = nullptr;
        self->setBackgroundMode(false);
      }
      // Without this the path would stay in mFolderRequests, and listDoubleclicked would ignore
      // the folder from then on.
      self->dropWaiting(path);
      self->listingFailed(err, path, true);
      return false;
    }
    self->mListingReceived = true;
    // The watcher is a child of the window and its signal is delivered on the GUI thread. If the
    // window is deleted first, the watcher goes with it and takeListing is not called.
    auto* watcher = new QFutureWatcher<QByteArray>(self);
    QObject::connect(watcher, &QFutureWatcher<QByteArray>::finished, self, [self, watcher, path] {
      const QByteArray body = watcher->result();
      watcher->deleteLater();
      self->takeListing(path, body);
    });
    // The worker touches no member: it owns its input through the shared pointers and may finish
    // after the window has gone. The total is known by now, so the buffer is allocated once and
    // not grown per piece.
    watcher->setFuture(QtConcurrent::run([pieces, size]() {
      QByteArray body;
      body.reserve(int(*size));
      for (const QByteArray& piece : qAsConst(*pieces)) body.append(piece);
      // The callback may hold on to the list for longer; emptying it here keeps the listing from
      // staying in memory twice.
      pieces->clear();
      return body;
    }));
    return false;
  });
}

void mwGui::takeListing(const QString& path, const QByteArray& body) {
  // A folder the user opens is read on the pool and put into the model a batch of rows per
  // turn of the event loop, so that a folder of many files never holds the window up.
  if (mTreeModel && !mRevisionRequests.contains(path)) {
    // The index is invalid when nobody waits for the path or the row has gone meanwhile. The
    // listing then takes the route below, where gotXmlForPath finds no item and merely clears the
    // entry.
    const QPersistentModelIndex index = mFolderRequests.value(path);
    if (treeItem* item = index.isValid() ? mProxy->getItem(mProxy->mapFromSource(index)) : nullptr) {
      // Noted before the tree starts, since folderFilled and the failure handler find the path
      // through this entry. The one in mFolderRequests stays during the fill, which keeps further
      // double clicks on the folder from asking again.
      mFills.insert(path, item);
      mTreeModel->addListing(item, body);
      return;
    }
  }
  // The root and a file's revisions are small: read off the GUI thread, taken whole.
  QPointer<mwGui> self(this);
  auto* watcher = new QFutureWatcher<MWFolder>(this);
  QObject::connect(watcher, &QFutureWatcher<MWFolder>::finished, this, [self, watcher, path] {
    MWFolder folder = watcher->result();
    watcher->deleteLater();
    // The waiting maps are keyed by the path as it was asked for, so that one replaces whatever
    // the parser read. "Docs/a", for example, goes to the service as "/Docs/a" but waits under
    // "Docs/a".
    folder.path = path;
    self->gotXmlForPath(folder);
  });
  watcher->setFuture(QtConcurrent::run([body]() {
    QXmlStreamReader reader(body);
    return MWFolder(&reader);
  }));
}

// Takes the same order as gotXmlForPath: a path waiting for revisions is looked for first, then
// one waiting as a folder.
void mwGui::dropWaiting(const QString& path) {
  if (mRevisionRequests.contains(path))
    mRevisionRequests.remove(path);
  else
    mFolderRequests.remove(path);
}

void mwGui::listingFailed(const Error& error, const QString& path, bool selfClick, const QString& what) {
  const QString detail = error.errorString();
  // Tested before the missing case, since without a connection nothing is known about the folder.
  // The space that ends the prefix limits it to status 0: "Http error 0 ..." counts as
  // unreachable, while "Http error 404 ..." falls through to the next test.
  const bool unreachable = error.type() == Error::ConnectionError || error.type() == Error::Timeout ||
                           error.type() == Error::HostNotFound || error.type() == Error::SSLError ||
                           error.type() == Error::NetworkDisabled || detail.startsWith(QLatin1String("Http error 0 "));
  const bool missing = !unreachable && (error.type() == Error::DoesNotExist || detail.contains(QLatin1String("404")));
  Prompt::Box box;
  box.name = QStringLiteral("listing-failed");
  box.parent = this;
  box.icon = QMessageBox::Warning;
  box.title = WhiteLabel::Get()->windowTitle();
  const QString where = path.isEmpty() ? QString() : QLatin1Char('"') + path + QStringLiteral("\"\n\n");
  if (unreachable) {
    box.text = tr("The service cannot be reached");
    box.informativeText = tr("Check your connection, then open the folder again.") + QStringLiteral("\n\n") + detail;
  } else if (missing) {
    box.text = tr("This folder is no longer in your account");
    box.informativeText = where + tr("It may have been moved or deleted. The list shows the account as it is now.");
  } else {
    // The caller's own wording is used in this last case only; the two above keep their fixed
    // texts.
    box.text = what.isEmpty() ? tr("The folder could not be listed") : what;
    box.informativeText = where + detail;
  }
  // The path and the detail come from outside, so anything in them that looks like markup has to
  // appear as typed.
  box.textFormat = Qt::PlainText;
  // A failed request passes true and its box gets a ten second auto click; an answer that could
  // not be read passes false and gets none.
  if (selfClick) box.autoClickMs = 10000;
  Prompt::open(box, nullptr);
}

void mwGui::gotXmlForPath(MWFolder folder) {
  if (folder.error) {
    if (folder.errorCode == 423) mwguibrowserLog().trace(QStringLiteral("Account is locked..."));
    mwguibrowserLog().debug(QStringLiteral("Folder has error %1 %2").arg(folder.path, folder.errorText));
    // Code 404 becomes DoesNotExist so that listingFailed reports a missing folder. Any other code
    // is passed on as a reading error and gets the general text.
    listingFailed(Error(folder.errorCode == 404 ? Error::DoesNotExist : Error::XmlError, folder.errorText), folder.path,
                  false);
    dropWaiting(folder.path);
    return;
  }
  // While there is no tree, the listing that arrives becomes its root, whatever its path, and
  // everything that needs a model is wired up at this point.
  if (!mTreeModel) {
    mTreeModel = new treeModel(mNetworkManager, folder, nullptr);
    connect(mTreeModel, &treeModel::removedSearch, mSearchButton, &searchButton::searchRemoved);
    connect(mTreeModel, &treeModel::searchMorePlease, this, [this](treeItem* root, QString, int) {
      search_extraSearchRequested(root);
    });
    connect(mTreeModel, &treeModel::listingAdded, this, &mwGui::folderFilled);
    // The tree reports the item, not the path, so the path is looked up backwards in mFills; an
    // item not found there was not filled from here. With its path restored, the result goes
    // through gotXmlForPath like a listing that was parsed whole.
    connect(mTreeModel, &treeModel::listingFailed, this, [this](treeItem* item, MWFolder failed) {
      const QString path = mFills.key(item);
      if (path.isEmpty()) return;
      mFills.remove(path);
      failed.path = path;
      gotXmlForPath(failed);
    });
    if (!mProxy) {
      // The list shows the name, size, modified and share columns of the tree.
      mProxy = new mwModelFilterProxy(FILTER_BROWSE, nullptr);
      mProxy->setSourceModel(mTreeModel);
      mUi->tableView->setModel(mProxy);
      // In the service's order until a column's header is clicked; then by that column.
      mUi->tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
      // Enabling sorting sorts at once by the column of the indicator, so the indicator has to be
      // at -1 before this line.
      mUi->tableView->setSortingEnabled(true);
      // Made after setModel, because that call gives the view a selection model of its own and
      // would replace one set earlier. The signal is connected to this object for the same reason.
      auto* selection = new QItemSelectionModel(mProxy, mUi->tableView);
      mUi->tableView->setSelectionModel(selection);
      connect(selection, &QItemSelectionModel::selectionChanged, this, &mwGui::tableviewSelectionChanged);
      connect(mUi->tableView, &QTableView::doubleClicked, this, &mwGui::listDoubleclicked);
      connect(mUi->tableView, &QTableView::clicked, this, &mwGui::listClicked);
      mShareDelegate = new MSharedFileDelegate(mUi->tableView, this);
      mShareDelegate->setProxyModel(mProxy);
      mUi->tableView->setItemDelegateForColumn(kListShareColumn, mShareDelegate);
      connect(mShareDelegate, &MSharedFileDelegate::shareLinkClicked, this, &mwGui::shareLinkClicked);
      connect(mUi->tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { openShareEditorsInView(); });
      // Put off to a later turn of the event loop, so that everything listening to the insertion
      // has dealt with it before the view is asked which rows it shows.
      connect(mProxy, &QAbstractItemModel::rowsInserted, this, [this] { QTimer::singleShot(0, this, [this] { openShareEditorsInView(); }); });
      // The open editors are remembered by row number, so they are closed while those numbers
      // still point at the right rows.
      connect(mProxy, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { closeShareEditors(); });
      connect(mProxy, &QAbstractItemModel::modelAboutToBeReset, this, [this] { closeShareEditors(); });
      QHeaderView* header = mUi->tableView->horizontalHeader();
      header->setSectionResizeMode(0, QHeaderView::Stretch);
      for (int c = 1; c < 4; ++c) header->setSectionResizeMode(c, QHeaderView::Fixed);
      mUi->tableView->setColumnWidth(1, 100);
      // As wide as a date in this font and language needs, so that none is cut or wrapped.
      const QString date =
          QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
      // A date 120 pixels wide gives 144 with its margin, so the minimum of 150 holds; one of 140
      // gives 164, and the column takes that.
      mUi->tableView->setColumnWidth(2, qMax(150, mUi->tableView->fontMetrics().horizontalAdvance(date) + 24));
      mUi->tableView->setColumnWidth(3, 140);
    }
    b_addBreadCrumb(mEmail.isEmpty() ? folder.name : mEmail, true);
  } else if (mRevisionRequests.contains(folder.path)) {
    // Revisions are added below the file's own item and the list does not move. The open detail
    // dialog hears of them through modelRefreshed.
    const QPersistentModelIndex index = mRevisionRequests.value(folder.path);
    if (treeItem* item = mTreeModel->getItem(index)) {
      mTreeModel->addToModel(item, index, folder);
      emit modelRefreshed(index);
    }
  } else if (mFolderRequests.contains(folder.path)) {
    // The crumb is added before updateListModel, which trims the trail to the depth of the folder
    // and so has to count the new crumb as well.
    const QPersistentModelIndex index = mFolderRequests.value(folder.path);
    if (treeItem* item = index.isValid() ? mProxy->getItem(mProxy->mapFromSource(index)) : nullptr) {
      mTreeModel->addToModel(item, index, folder);
      b_addBreadCrumb(item->name(), false);
      updateListModel(item, index);
    }
  }
  // Both entries go even when the row had disappeared and nothing was added; otherwise the path
  // would count as waiting for good.
  mRevisionRequests.remove(folder.path);
  mFolderRequests.remove(folder.path);
}

// The last row of an opened folder is in: the list moves into it, as for a folder taken whole.
void mwGui::folderFilled(treeItem* item) {
  const QString path = mFills.key(item);
  // An item that is not in mFills was not opened from the list, so the view stays where it is.
  if (path.isEmpty()) return;
  mFills.remove(path);
  // The row can vanish while its listing is being added; the index is invalid then, and the user
  // stays in the folder already shown.
  const QPersistentModelIndex index = mFolderRequests.take(path);
  if (!index.isValid()) return;
  b_addBreadCrumb(item->name(), false);
  updateListModel(item, index);
}

void mwGui::showListMessage(const QString& text) {
  if (!mListMessage) {
    // One label is made on first use and kept. It lies on the viewport, over the rows, and since
    // showListRoot hides it, a message must be set after the list has moved to its folder.
    mListMessage = new QLabel(mUi->tableView->viewport());
    mListMessage->setObjectName(QStringLiteral("listMessage"));
    mListMessage->setAlignment(Qt::AlignCenter);
    mListMessage->setWordWrap(true);
    mListMessage->setTextFormat(Qt::PlainText);  // the search text is the user's
    mListMessage->setStyleSheet(QStringLiteral("color: gray;"));
  }
  mListMessage->setText(text);
  // Inset by 20 pixels on each side: a viewport of 400 by 300 gives a label of 360 by 260. The
  // size is taken when the message is shown.
  mListMessage->setGeometry(mUi->tableView->viewport()->rect().adjusted(20, 20, -20, -20));
  mListMessage->show();
}

void mwGui::showListRoot(const QModelIndex& listIndex) {
  if (mListMessage) mListMessage->hide();
  // Has to come before the root changes: the remembered rows belong to the folder still on show,
  // and under the new root the same numbers would name other files.
  closeShareEditors();
  mUi->tableView->setRootIndex(listIndex);
  // The keyboard goes on from the top of the folder shown; nothing is selected by it.
  if (QItemSelectionModel* s = mUi->tableView->selectionModel())
    s->setCurrentIndex(mProxy->index(0, 0, listIndex), QItemSelectionModel::NoUpdate);
  openShareEditorsInView();
}

// Builds the indexes from the root the view has at this moment, so it must be called before the
// view moves or rows go.
void mwGui::closeShareEditors() {
  const QModelIndex root = mUi->tableView->rootIndex();
  for (int r : qAsConst(mShareEditors)) mUi->tableView->closePersistentEditor(mProxy->index(r, kListShareColumn, root));
  mShareEditors.clear();
}

// Brings the set of open share buttons in line with the visible rows: those scrolled out are
// closed, and files newly in view get one. It can be called at any time, since rows already served
// are skipped.
void mwGui::openShareEditorsInView() {
  if (!mProxy || !mShareDelegate) return;
  QTableView* view = mUi->tableView;
  const QModelIndex root = view->rootIndex();
  const int rows = mProxy->rowCount(root);
  if (rows == 0) return;
  // Until the view has laid out its rows it knows none of them: then as many rows from the top
  // as the viewport can hold, never all of a large folder.
  int first = view->rowAt(0);
  if (first < 0) first = 0;
  int last = view->rowAt(view->viewport()->height() - 1);
  // Also reached when the list is shorter than the viewport, as there is no row at the bottom edge
  // then.
  if (last < 0) {
    const int rowHeight = qMax(1, qMin(view->verticalHeader()->defaultSectionSize(),
                                       view->verticalHeader()->minimumSectionSize()));
    // The smaller of the two heights is used, which guesses too many rows rather than too few.
    // With a viewport of 400 pixels and a height of 40, 400 / 40 + 1 is 11, so rows 0 to 11 are
    // considered.
    last = first + qMax(view->viewport()->height(), 1) / rowHeight + 1;
  }
  // Cuts the estimate to the rows there are: for a folder of three, 11 becomes 2.
  last = qMin(last, rows - 1);
  // The loop removes entries from mShareEditors, so it walks a copy.
  const QSet<int> open = mShareEditors;
  for (int r : open)
    if (r < first || r > last || r >= rows) {
      view->closePersistentEditor(mProxy->index(r, kListShareColumn, root));
      mShareEditors.remove(r);
    }
  for (int r = first; r <= last && r < rows; ++r) {
    if (mShareEditors.contains(r)) continue;
    const QModelIndex at = mProxy->index(r, kListShareColumn, root);
    treeItem* item = mTreeModel->getItem(mProxy->mapToSource(at));
    // Folders, ".." and revisions have no link of their own to share. They are not entered in the
    // set either, so they are looked at again on the next pass.
    if (!item || !item->isFile() || item->isRevision()) continue;
    openShareEditor(at);
    mShareEditors.insert(r);
  }
}

// A row's share button is for the mouse: each new one would come next after the list in the Tab
// order, so Tab would wander through the buttons in the order they were made instead of reaching
// the download button. By keyboard a file is shared from its details (Return).
void mwGui::openShareEditor(const QModelIndex& listIndex) {
  mUi->tableView->openPersistentEditor(listIndex);
  if (QWidget* button = mUi->tableView->indexWidget(listIndex)) button->setFocusPolicy(Qt::NoFocus);
}

// Expects the item and the tree index of the same folder. An invalid index stays invalid through
// the proxy and shows the top of the tree, which is how the root is opened.
void mwGui::updateListModel(treeItem* newroot, QModelIndex index) {
  if (!mProxy || !newroot) return;
  showListRoot(mProxy->mapFromSource(index));
  b_updateBreadCrumbs(newroot);
}

// ---- breadcrumbs

void mwGui::b_addBreadCrumb(const QString& name, bool root, bool search) {
  auto* crumb = new MBreadCrumb(root, name, nullptr);
  if (search) crumb->setIsSearch();
  mUi->breadCrumbView->layout()->addWidget(crumb);
  // The crumb reports its position at the time it was added. Crumbs are taken only from the end of
  // the trail, so the number stays right for as long as the crumb exists.
  mCrumbMapper->setMapping(crumb, mCrumbs.size());
  connect(crumb, &MBreadCrumb::linkClicked, mCrumbMapper, QOverload<>::of(&QSignalMapper::map));
  if (!mCrumbs.isEmpty()) {
    mCrumbs.last()->setShowAsLink(true);
    mCrumbs.last()->setLast(false);
  }
  mCrumbs.append(crumb);
  crumb->setLast(true);
}

void mwGui::b_popBreadCrumb() {
  if (mCrumbs.isEmpty()) return;
  MBreadCrumb* last = mCrumbs.takeLast();
  mUi->breadCrumbView->layout()->removeWidget(last);
  last->hide();
  // A pop can happen inside b_BreadCrumbClicked, while the click signal of a crumb is still being
  // delivered, so the widget is deleted only once control is back in the event loop.
  last->deleteLater();
  if (!mCrumbs.isEmpty()) {
    mCrumbs.last()->setShowAsLink(false);
    mCrumbs.last()->setLast(true);
  }
}

void mwGui::b_updateBreadCrumbs(treeItem* item) {
  // A search root has no path to count; its crumb is placed by search_searchResultReady.
  if (!item || item->isSearchRoot()) return;
  // One crumb per folder of the path: the empty piece before a leading "/" is none.
  const int parts =
      item == mTreeModel->getRootItem() ? 1 : item->fullPath().split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
  int special = 0;
  for (treeItem* i = item; i; i = i->parent())
    if (i->specialRoot() != treeItem::NoSpecialRoot) special = 1;
  // Four crumbs for a path of three pieces leave an excess of 1 and one crumb goes; a special root
  // among the ancestors makes it 2. A result of zero or less changes nothing: crumbs are removed
  // here, not added.
  int excess = mCrumbs.size() - parts + special;
  while (excess-- > 0) b_popBreadCrumb();
}

void mwGui::b_BreadCrumbClicked(int index) {
  if (!mTreeModel) return;
  // Leaving a search: its root is handed to the tree and its crumb goes before the target is
  // worked out. The shown root is read again further down, as this step may have changed it.
  if (!mCrumbs.isEmpty() && mCrumbs.last()->isSearch()) {
    const QModelIndex root = listRootSource();
    if (root.isValid()) mTreeModel->setData(root, QVariant(), 10);
    b_popBreadCrumb();
  }
  if (index == 0) {
    updateListModel(mTreeModel->getRootItem(), QModelIndex());
    return;
  }
  const int count = mCrumbs.size();
  QModelIndex cur = listRootSource();
  if (count - index != 1) {
    // Each crumb to the right of the clicked one is a level to climb. With four crumbs and the
    // second clicked, index 1, that is 4 - 1 - 1 = 2 parents up. The climb stops at a row directly
    // below the root.
    for (int i = 0; i < count - index - 1 && cur.parent().isValid(); ++i) cur = cur.parent();
  }
  if (!cur.isValid()) {
    updateListModel(mTreeModel->getRootItem(), QModelIndex());
    return;
  }
  updateListModel(mTreeModel->getItem(cur), cur);
}

// ---- clicks in the list

void mwGui::listDoubleclicked(QModelIndex index) {
  if (!index.isValid() || !mProxy) return;
  // Opening a row leaves nothing selected, which also turns the download button off through
  // tableviewSelectionChanged.
  if (QItemSelectionModel* s = mUi->tableView->selectionModel()) s->clearSelection();
  QModelIndex cur = mProxy->mapToSource(index);
  treeItem* item = cur.isValid() ? mTreeModel->getItem(cur) : nullptr;
  if (!item) return;
  // The single click that comes with a double click has already reached listClicked, which handles
  // the share cell.
  if (item->isFile() && index.column() == kListShareColumn) {
    mwguibrowserLog().debug(QStringLiteral("doubleclicking on a share link should not open a download gui"));
    return;
  }
  if (item->isDotDot()) {
    // The parent of the ".." row is the folder on show, so the target is one level above that. In
    // a/b the parent is b and the list moves to a. One crumb is dropped by hand because
    // showListRoot does not touch the trail.
    const QModelIndex grand = cur.parent().parent();
    showListRoot(mProxy->mapFromSource(grand));
    b_popBreadCrumb();
    return;
  }
  if (item->isFile()) {
    launchFileDetailWindow(cur, item);
    return;
  }
  if (item->isRevision()) return;
  // The contents are already in the tree, so the list moves at once without asking the service.
  if (item->hasGottenChildren()) {
    showListRoot(mProxy->mapFromSource(cur.sibling(cur.row(), 0)));
    b_addBreadCrumb(item->name(), false);
    return;
  }
  // Children hang below the cell in column 0, by the convention of Qt's item models. With a cell
  // of another column as root, the view would show an empty folder.
  if (cur.column() != 0) cur = cur.sibling(cur.row(), 0);
  const QString path = item->fullPath();
  if (mFolderRequests.contains(path)) return;
  // Stored as a persistent index, which follows the row if sorting or an insertion moves it before
  // the answer is in.
  mFolderRequests.insert(path, cur);
  get_xml(path);
}

void mwGui::listClicked(QModelIndex index) {
  if (index.isValid() && index.column() == kListShareColumn) shareLinkClicked(index.row());
}

void mwGui::getFile(QString path, QModelIndex index) {
  // Asked by the detail dialog for a file's revisions. The entry in mRevisionRequests is what
  // sends the answer down the whole-listing route in takeListing and on to modelRefreshed.
  if (mRevisionRequests.contains(path)) return;
  mRevisionRequests.insert(path, QPersistentModelIndex(index));
  get_xml(path);
}

void mwGui::tableviewSelectionChanged(QItemSelection, QItemSelection) {
  // From the whole selection, not only what was just added: a row, none of them a device.
  QItemSelectionModel* s = mUi->tableView->selectionModel();
  bool allowed = s && !s->selectedRows(0).isEmpty();
  if (s)
    for (const QModelIndex& i : s->selectedRows(0)) {
      treeItem* item = mTreeModel->getItem(mProxy->mapToSource(i));
      if (!item || item->isDevice() || item->isDotDot()) allowed = false;
    }
  mUi->startDownloadButton->setEnabled(allowed);
}

void mwGui::on_startDownloadButton_clicked() { menuRequestDirectDownload(); }

// ---- search

void mwGui::search_searchResultReady(QList<MWFile*> files, bool, QString searchString) {
  // The files come as bare pointers, so a path that does not pass them on to the tree has to
  // delete them.
  if (!mTreeModel) {
    qDeleteAll(files);
    return;
  }
  const QModelIndex shown = listRootSource();
  if (shown.isValid())
    if (treeItem* i = mTreeModel->getItem(shown); i && i->isSearchRoot()) mTreeModel->setData(shown, QVariant(), 10);
  const int row = mTreeModel->addSearchResult(files, searchString);
  const QModelIndex idx = mTreeModel->index(row, 0);
  treeItem* root = idx.isValid() ? mTreeModel->getItem(idx) : nullptr;
  if (!root) {
    mwguibrowserLog().debug(QStringLiteral("Missing tree in searchResultReady... %1 %2").arg(row).arg(mTreeModel->rowCount()));
    return;
  }
  while (mCrumbs.size() > 1) b_popBreadCrumb();
  // Only the account crumb is left at this point, so a search started four folders deep still ends
  // with a trail of two crumbs.
  b_addBreadCrumb(root->name(), false, true);
  showListRoot(mProxy->mapFromSource(idx));
  mTreeModel->refreshIndex(idx);
  // A search that found nothing says so, rather than showing an empty list.
  if (root->childCount() == 0) showListMessage(tr("Nothing in your account matches \"%1\".").arg(searchString));
  if (mUi->stackedWidget->currentIndex() != 1 && !mBrowseButton->selected) mBrowseButton->clickedEvent();
}

void mwGui::search_extraSearchRequested() { search_extraSearchRequested(nullptr); }

void mwGui::search_extraSearchRequested(treeItem* root) {
  if (!root) {
    mwguibrowserLog().error(QStringLiteral("Could not find itemf for 'load more' search"));
    return;
  }
  if (!root->isSearchRoot()) {
    mwguibrowserLog().error(QStringLiteral("Lazy search triggered for non searchresult %1 %2").arg(root->fullPath(), root->name()));
    return;
  }
  const QString text = root->searchText();
  // One page at a time for each search text, and none once the search has run out; scrolling can
  // ask for more again and again.
  if (mLazySearches.contains(text) || root->searchExhausted()) return;
  mwguibrowserLog().trace(QStringLiteral("Lazy load triggered for %1").arg(text));
  mLazySearches.insert(text, root->fullPath());
  root->setSearchPending(true);
  auto* parser = new searchResultParser;
  // The next page starts after the rows already there: with 50 results under the root, the first
  // one asked for is number 50, counted from zero.
  parser->first = root->childCount();
  parser->max = treeModel::kSearchPage;
  parser->searchText = text;
  parser->item = root;
  ParserThreads::startFor(parser);
  connect(parser, &searchResultParser::completedSearch, this, &mwGui::search_extraSearchResultReady);
  // Queued, so that parsing starts in the event loop of the thread the parser lives in, after the
  // result signal has been connected.
  QMetaObject::invokeMethod(parser, &searchResultParser::startParsing, Qt::QueuedConnection);
}

void mwGui::search_extraSearchResultReady(QList<MWFile*> files, bool ok, QString searchString) {
  // The parser is the sender and carries the search text and the root it was started for, so this
  // slot works only when reached through its signal.
  auto* parser = qobject_cast<searchResultParser*>(sender());
  if (!parser || !mLazySearches.contains(parser->searchText)) {
    mwguibrowserLog().error(QStringLiteral("Could not locate lazy search request on return..."));
    qDeleteAll(files);
    if (parser) parser->deleteLater();
    return;
  }
  mLazySearches.remove(parser->searchText);
  treeItem* root = parser->item;
  parser->deleteLater();
  // The search root may have gone while the page was asked for.
  bool present = false;
  // The saved root is only compared here, not used: it may have been deleted while the page was on
  // its way, and it is touched again only after being found among the root's children.
  for (int i = 0; mTreeModel && i < mTreeModel->getRootItem()->childCount(); ++i)
    if (mTreeModel->getRootItem()->child(i) == root) present = true;
  if (!present) {
    qDeleteAll(files);
    return;
  }
  root->setSearchPending(false);
  if (!ok) {
    mTreeModel->searchFailed(root);
    return;
  }
  // The page is added under the root; a short page is the last one.
  mTreeModel->addToSearchResult(files, searchString, root);
  // The crumb was given the name of the search root when it was made, so it gets the name again
  // now that the page is in.
  if (!mCrumbs.isEmpty() && mCrumbs.last()->isSearch()) mCrumbs.last()->updateName(root->name());
}

// ---- context menu and downloads

void mwGui::contextMenuRequestedList(QPoint pos) {
  if (!mProxy) return;
  const QModelIndex at = mUi->tableView->indexAt(pos);
  if (!at.isValid()) return;
  const QModelIndex src = mProxy->mapToSource(at);
  treeItem* item = mTreeModel->getItem(src);
  if (!item) return;
  if (item->isFile() && at.column() == kListShareColumn) return;
  // A row at the top of the tree gets no menu. A right click opens it instead, directly if its
  // contents are known and otherwise through the same waiting map as a double click.
  if (!src.parent().isValid()) {
    if (item->hasGottenChildren()) {
      updateListModel(item, src.sibling(src.row(), 0));
      showListRoot(mProxy->mapFromSource(src.sibling(src.row(), 0)));
    } else if (!mFolderRequests.contains(item->fullPath())) {
      mFolderRequests.insert(item->fullPath(), src.sibling(src.row(), 0));
      get_xml(item->fullPath());
    }
    return;
  }
  if (item->isDotDot()) return;
  // Every chosen row but "..", wherever it is (a search has none, a sorted list has it on top).
  int n = 0;
  for (const QModelIndex& i : mUi->tableView->selectionModel()->selectedRows(0)) {
    const treeItem* chosen = mProxy->getItem(i);
    if (chosen && !chosen->isDotDot()) ++n;
  }
  // Two files chosen together with ".." make n = 2 and give the text for several items, with the
  // details switched off.
  if (n <= 1 && item->isFile()) {
    // The name is the service's text: shown as it is, "&" not taken as a shortcut.
    QString name = item->data(0).toString();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    mDownloadAction->setText(tr("Download \"%1\"").arg(name));
    mDetailsAction->setEnabled(true);
    mDownloadAction->setEnabled(!item->isDownloading());
  } else {
    mDownloadAction->setText(tr("Download the %n files and/or folders you have selected", nullptr, n));
    mDetailsAction->setEnabled(false);
    mDownloadAction->setEnabled(n > 0);
  }
  // The menu lives only for this call, but the actions belong to the window, so they survive it
  // and serve the next one.
  QMenu menu(this);
  menu.addAction(mDownloadAction);
  menu.addAction(mDetailsAction);
  if (item->isFile()) {
    // menuRequestShare looks at the same flag when it is triggered, so what the action does agrees
    // with this text.
    mShareAction->setText(item->isShared() ? tr("Unshare file") : tr("Share file"));
    menu.addAction(mShareAction);
    if (item->isShared()) menu.addAction(mCopyUrlAction);
  }
  if (n >= 2) mShareAction->setEnabled(false);
  // The action was perhaps switched off by an earlier menu over several rows, so a single row has
  // to switch it on again.
  if (n == 1) mShareAction->setEnabled(true);
  const QModelIndex listRoot = listRootSource();
  // Off when there is nothing left to select: seven rows chosen in a folder of seven.
  mSelectAllAction->setEnabled(mUi->tableView->selectionModel()->selectedRows(0).size() !=
                               mTreeModel->rowCount(listRoot));
  menu.addAction(mSelectAllAction);
  menu.exec(mUi->tableView->viewport()->mapToGlobal(pos + QPoint(0, 25)));
}

void mwGui::menuRequestDirectDownload() {
  if (!mProxy) return;
  QList<QModelIndex> chosen;
  // The selection lists every cell of a row, so only column 0 is kept and each row counts once.
  for (const QModelIndex& i : mUi->tableView->selectionModel()->selectedIndexes())
    if (i.column() == 0) chosen << mProxy->mapToSource(i);
  if (chosen.isEmpty()) return;
  // The list shows one folder at a time, so the parent of the first row is the parent of them all.
  // Rows at the top of the tree have no valid parent, and nothing is downloaded for them.
  treeItem* parent = chosen.first().parent().isValid() ? mTreeModel->getItem(chosen.first().parent()) : nullptr;
  if (!parent) return;
  if (parent->isSearchRoot()) {
    // Search results come from different folders and can share a name, while the files of one
    // download go to one place. With a/x.txt and b/x.txt chosen, the second x.txt is found in the
    // set and the whole download is called off with a message.
    QSet<QString> seen;
    for (const QModelIndex& i : chosen) {
      const QString name = mTreeModel->getItem(i)->data(0).toString();
      if (seen.contains(name)) {
        Prompt::Box box;
        box.name = QStringLiteral("same-name-download");
        box.parent = this;
        box.icon = QMessageBox::Warning;
        box.title = WhiteLabel::Get()->windowTitle();
        box.text = tr("You have chosen to download several files with the same name:\n\n%1\n").arg(name);
        box.informativeText =
            tr("You will have to download these separately and to a folder where no file with such a name exists");
        box.textFormat = Qt::PlainText;
        Prompt::open(box, nullptr);
        return;
      }
      seen.insert(name);
    }
  }
  mwguibrowserLog().trace(QStringLiteral("Launching download window"));
  launchDownloadContinueWindow(chosen, chosen.size() == 1);
}

void mwGui::launchDownloadContinueWindow(const QList<QModelIndex>& indexlist, bool createParentpath) {
  if (!mTreeModel || indexlist.isEmpty()) return;
  auto* wizard = new mwDownloadWizardContinue(mTreeModel, indexlist, size(), this);
  if (mMountpointModel) wizard->setMountpointPaths(mMountpointModel->paths());
  if (createParentpath) {
    // For a single folder the last piece of its path is handed to the wizard: "c" for a/b/c. A
    // single file passes through without it.
    const QString last = mTreeModel->fullPath(indexlist.first()).split(QLatin1Char('/')).last();
    treeItem* first = mTreeModel->getItem(indexlist.first());
    if (first && !first->isFile()) wizard->forceIntermediatePath(last);
  }
  wizard->init();
  connect(wizard, &mwDownloadWizardContinue::closedByUser, this, &mwGui::downloadContinueWindowClosedByUser);
  connect(wizard, &mwDownloadWizardContinue::download_job_started, this, &mwGui::download_job_started);
  // Ended by downloadContinueWindowClosedByUser, whichever way the wizard is closed.
  setBackgroundMode(true);
  wizard->show();
}

void mwGui::downloadContinueWindowClosedByUser(bool commit) {
  setBackgroundMode(false);
  if (QWidget* w = qobject_cast<QWidget*>(sender())) {
    w->hide();
    // A started download leaves the wizard once the job's files are stored, and the wizard
    // goes by itself then: deleting it now would drop the job before it is handed on.
    if (!commit) w->deleteLater();
  }
}

void mwGui::downloadRevisionRequest(QModelIndex index) {
  // Ends the background mode that came with the detail dialog; the wizard turns it on again. If
  // the item cannot be found, the window is left usable.
  setBackgroundMode(false);
  if (mTreeModel && mTreeModel->getItem(index))
    launchDownloadContinueWindow({index}, false);
  else
    mwguibrowserLog().debug(QStringLiteral("Error getting item after revision request"));
}

// ---- details and sharing

void mwGui::menuRequestViewDetails() {
  if (!mProxy) return;
  const QModelIndex index = mProxy->mapToSource(mUi->tableView->currentIndex());
  if (treeItem* item = index.isValid() ? mTreeModel->getItem(index) : nullptr) launchFileDetailWindow(index, item);
}

// One detail dialog at a time, over the window; it deletes itself when the user closes it.
void mwGui::launchFileDetailWindow(QModelIndex index, treeItem* file) {
  if (mFileDetailDialog || !file || !mTreeModel) return;
  setBackgroundMode(true);
  auto* dialog = new mwFileDetailDialog(mTreeModel, index, file, size(), this);
  mFileDetailDialog = dialog;
  dialog->show();
  connect(dialog, &mwFileDetailDialog::closedByUser, this, &mwGui::fileDetailWindowClosedByUser);
  connect(dialog, &mwFileDetailDialog::startDownloading, this, &mwGui::downloadRevisionRequest);
  connect(dialog, &mwFileDetailDialog::startSharing, this, &mwGui::shareDialogWindowLaunchRequestedByFiledetailDialog);
  connect(dialog, &mwFileDetailDialog::stopSharing, this, &mwGui::stopSharingRequested);
  // Closes the circle for revisions: loadRevisions calls getFile, the answer reaches
  // gotXmlForPath, and this signal tells the dialog that the rows are in the tree.
  connect(this, &mwGui::modelRefreshed, dialog, &mwFileDetailDialog::modelRefreshed);
  // Emitted queued by the dialog, so this connection, made after show(), receives it.
  connect(dialog, &mwFileDetailDialog::loadRevisions, this, &mwGui::getFile);
}

void mwGui::fileDetailWindowClosedByUser() {
  // Cleared at once rather than when the dialog is finally deleted, so that another file's details
  // can be opened straight away.
  mFileDetailDialog = nullptr;
  setBackgroundMode(false);
  mUi->tableView->setEnabled(true);
}

void mwGui::menuRequestShare() {
  if (!mProxy) return;
  const QModelIndex current = mProxy->mapToSource(mUi->tableView->currentIndex());
  treeItem* item = current.isValid() ? mTreeModel->getItem(current) : nullptr;
  if (!item) {
    mwguibrowserLog().error(QStringLiteral("menuRequestShare invalid item"));
    return;
  }
  if (!item->isFile()) return;
  const QModelIndex idx = current.sibling(current.row(), kShareColumn);
  if (item->isShared()) {
    // getShareRequestPrepare takes the item and its index from these two members, so they are set
    // before it is called.
    mShareItem = item;
    mShareIndex = idx;
    getShareRequestPrepare(item->fullPath(), false);
  } else {
    shareDialogWindowLaunchRequested(idx, item);
  }
}

void mwGui::shareLinkClicked(int row) {
  if (!mTreeModel) return;
  const QModelIndex root = listRootSource();
  treeItem* folder = itemOf(root);
  treeItem* child = folder ? folder->childAt(row) : nullptr;
  if (!child || !child->isFile()) return;
  const QModelIndex idx = mTreeModel->index(row, kShareColumn, root);
  // Entered before either branch, because gotShareInformation ignores an answer for a path that
  // has no entry.
  mShareRequests.insert(child->fullPath(), qMakePair(child, QPersistentModelIndex(idx)));
  // Taking a link back needs no dialog and is asked for directly; creating one goes through the
  // dialog.
  if (child->isShared())
    get_share_xml(child->fullPath(), false);
  else
    shareDialogWindowLaunchRequested(idx, child);
}

void mwGui::shareDialogWindowLaunchRequested(QModelIndex idx, treeItem* item) {
  if (mShareDialogOpen || !item) return;
  mShareDialogOpen = true;
  mShareItem = item;
  mShareIndex = idx;
  setBackgroundMode(true);
  // The dialog asks for the link itself once it is shown.
  auto* dialog = new MSharedFileDialog(item->name(), item->fullPath(), size(), this);
  mShareDialog = dialog;
  // Connected before show(), since the dialog asks for the link once it is shown and the request
  // would otherwise go unheard.
  connect(dialog, &MSharedFileDialog::shareFile, this, &mwGui::getShareRequestPrepare);
  connect(dialog, &MSharedFileDialog::closedByUser, this, &mwGui::shareDialogWindowClosedByUser);
  dialog->show();
}

void mwGui::getShareRequestPrepare(QString path, bool enable) {
  if (!mShareItem) {
    mwguibrowserLog().error(QStringLiteral("Attempting to prepare for sharing, but no item..."));
    return;
  }
  // Entered under the item's full path, while the answer is looked up under the path argument. The
  // two must be equal; the callers here keep to that by passing on the item's own full path.
  mShareRequests.insert(mShareItem->fullPath(), qMakePair(mShareItem, mShareIndex));
  get_share_xml(path, enable);
}

void mwGui::get_share_xml(const QString& path, bool enable) {
  QPointer<mwGui> self(this);
  Mftp::QStringHash query;
  query.insert(QStringLiteral("mode"), enable ? QStringLiteral("enableShare") : QStringLiteral("disableShare"));
  mStub->get_data(
      remotePath(path),
      [self, path](QByteArray body, Error err) {
        if (!self) return;
        if (err.type() != Error::NoError) {
          self->listingFailed(err, path, false, tr("The file's link could not be changed"));
          // The dialog hears of it, and the entry goes so that the user can try again.
          self->gotShareInformation(path, QString(), false, true);
          // Removed only after the call above, which would find no entry and return before telling
          // the dialog.
          self->mShareRequests.remove(path);
          return;
        }
        QXmlStreamReader reader(body);
        while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == QLatin1String("file")))
          reader.readNext();
        const MWFile file(&reader);
        // The new state is read from the answer, not from what was asked: a file that comes back
        // without a public path counts as not shared.
        self->gotShareInformation(path, file.publicSharePath, !file.publicSharePath.isEmpty(), false);
      },
      query);
}

void mwGui::gotShareInformation(QString path, QString publicurl, bool isShared, bool error) {
  if (!mShareRequests.contains(path)) {
    mwguibrowserLog().error(QStringLiteral("erroror %1").arg(path));
    return;
  }
  auto* dialog = qobject_cast<MSharedFileDialog*>(mShareDialog.data());
  // The item keeps its old state and the entry stays in the map; get_share_xml removes it after
  // this call.
  if (error) {
    if (dialog) dialog->gotShareInformation(path, publicurl, isShared, error);
    return;
  }
  const auto entry = mShareRequests.take(path);
  treeItem* item = entry.first;
  item->setShared(isShared);
  item->setPublicUrl(publicurl);
  // Invalid when the file had no row in the list, or has lost it since. The item itself is updated
  // either way.
  if (entry.second.isValid()) {
    // The row's button is made again, now reading "Share" or "Unshare".
    const QModelIndex listIndex = mProxy->mapFromSource(entry.second);
    // Only a row in view has a button to remake. Its number stays in mShareEditors, since the
    // editor is closed and opened again in one go.
    if (listIndex.isValid() && mShareEditors.contains(listIndex.row())) {
      mUi->tableView->closePersistentEditor(listIndex);
      openShareEditor(listIndex);
    }
    mTreeModel->updateRow(entry.second);
  }
  if (dialog) dialog->gotShareInformation(path, publicurl, isShared, false);
}

void mwGui::shareDialogWindowClosedByUser() {
  // Makes a second close signal harmless: the background mode is ended once per dialog.
  if (!mShareDialogOpen) return;
  mShareDialogOpen = false;
  mShareItem = nullptr;
  if (mShareDialog) {
    mShareDialog->hide();
    mShareDialog->deleteLater();
  }
  mShareDialog = nullptr;
  setBackgroundMode(false);
}

void mwGui::shareDialogWindowLaunchRequestedByFiledetailDialog(QModelIndex idx, treeItem* item) {
  if (!item) return;
  // A link belongs to the file, so for a revision the sharing is done on the file above it.
  treeItem* file = item->isRevision() ? item->parent() : item;
  const QModelIndex root = listRootSource();
  const QModelIndex shareIndex = root.isValid() ? mTreeModel->index(idx.row(), kShareColumn, root) : QModelIndex();
  if (!mShareRequests.contains(file->fullPath()))
    mShareRequests.insert(file->fullPath(), qMakePair(file, QPersistentModelIndex(shareIndex)));
  shareDialogWindowLaunchRequested(shareIndex, file);
}

void mwGui::stopSharingRequested(QModelIndex idx, treeItem* item) {
  if (!item) return;
  // An entry means that a request for this file is still on its way; a second one would overwrite
  // it and leave the later answer without an entry.
  if (mShareRequests.contains(item->fullPath())) {
    mwguibrowserLog().warn(QStringLiteral("double sharing request from filedetaildialog"));
    return;
  }
  const QModelIndex root = listRootSource();
  const QModelIndex shareIndex = root.isValid() ? mTreeModel->index(idx.row(), kShareColumn, root) : QModelIndex();
  mShareRequests.insert(item->fullPath(), qMakePair(item, QPersistentModelIndex(shareIndex)));
  emit getShareRequest(item->fullPath(), false);
  // The request itself, so that the file is unshared and the entry completes.
  get_share_xml(item->fullPath(), false);
}

void mwGui::menuRequestCopyPublicUrl() {
  if (!mProxy) return;
  const QModelIndex current = mProxy->mapToSource(mUi->tableView->currentIndex());
  treeItem* item = current.isValid() ? mTreeModel->getItem(current) : nullptr;
  if (!item) {
    mwguibrowserLog().error(QStringLiteral("menuRequestCopyPublicUrl invalid item"));
    return;
  }
  if (!item->isFile()) return;
  // Only a path of the brand's own host: no other scheme or host may ride on the address.
  const QString path = item->publicUrl();
  // An empty address fails the first test too, so the clipboard keeps what it had. "/p/abc" passes
  // and is appended to the host, while "//other/abc" is turned away by the second test.
  if (!path.startsWith(QLatin1Char('/')) || path.startsWith(QStringLiteral("//"))) return;
  QGuiApplication::clipboard()->setText(WhiteLabel::Get()->publicWebHost() + path, QClipboard::Clipboard);
}

void mwGui::menuRequestSelectAll() { mUi->tableView->selectAll(); }
