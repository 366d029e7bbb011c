/*
 * Drives one picture at a time through the image loader's cache and onto a label, with dots
 * running while it waits. Showing the window or stepping queues loadImage, which puts up what the
 * cache can give and, unless the original is already there, queues the fetch of it. The loader
 * answers by signal, to originalImageLoaded or to the handler set up in listen(). Both compare the
 * checksum with md5(), so an answer for a picture the user has left is dropped.
 */
#include "gui/dialogs/mfullscreenimageviewer.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/dialogs/imagestepping.h"
#include "gui/models/imageloader.h"
#include "gui/models/treeitem.h"
#include "gui/models/treemodel.h"
#include "gui/widgets/mdoubleclicklabel.h"

MFullScreenImageViewer::MFullScreenImageViewer(const QModelIndex& index, treeModel* model, treeItem* item, QWidget* parent)
    : QMainWindow(parent), m_item(item), m_index(index), m_model(model) {
  if (objectName().isEmpty()) setObjectName(QStringLiteral("MFullScreenImageViewer"));
  resize(400, 300);
  auto* box = new QWidget(this);
  box->setObjectName(QStringLiteral("mainBox"));
  box->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
  auto* layout = new QVBoxLayout(box);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  m_iconLabel = new MDoubleClickLabel(box);
  m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
  m_iconLabel->setContextMenuPolicy(Qt::CustomContextMenu);
  m_iconLabel->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255); font: 24pt \"Lucida Grande\";"));
  m_iconLabel->setTextFormat(Qt::PlainText);
  m_iconLabel->setAlignment(Qt::AlignCenter);
  m_iconLabel->setIndent(0);
  layout->addWidget(m_iconLabel);
  setCentralWidget(box);

  auto* exit = new QAction(tr("Exit fullscreen"), this);
  exit->setShortcut(QKeySequence(Qt::Key_Escape));
  connect(exit, &QAction::triggered, this, &MFullScreenImageViewer::escapePressed);
  addAction(exit);
  auto* next = new QAction(tr("Next image"), this);
  next->setShortcut(QKeySequence(Qt::Key_Right));
  connect(next, &QAction::triggered, this, &MFullScreenImageViewer::nextImageClicked);
  addAction(next);
  auto* prev = new QAction(tr("Previous image"), this);
  prev->setShortcut(QKeySequence(Qt::Key_Left));
  connect(prev, &QAction::triggered, this, &MFullScreenImageViewer::prevImageClicked);
  addAction(prev);
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  // Has no text and stays out of m_contextActions, so it exists only for its shortcuts. Two are
  // needed because Key_Return is the main key and Key_Enter the one on the keypad.
  auto* leave = new QAction(this);
  leave->setShortcuts({QKeySequence(Qt::CTRL + Qt::Key_Return), QKeySequence(Qt::CTRL + Qt::Key_Enter)});
  connect(leave, &QAction::triggered, this, &MFullScreenImageViewer::escapePressed);
  addAction(leave);
  m_contextActions = {next, prev, separator, exit};

  connect(m_iconLabel, &MDoubleClickLabel::doubleClicked, this, &MFullScreenImageViewer::escapePressed);
  connect(m_iconLabel, &QWidget::customContextMenuRequested, this, &MFullScreenImageViewer::contextMenuRequested);
  setFocusPolicy(Qt::StrongFocus);
}

MFullScreenImageViewer::~MFullScreenImageViewer() = default;

QModelIndex MFullScreenImageViewer::getNextImage(const QModelIndex& index) const {
  return ImageStepping::nextImage(m_model, index);
}

QModelIndex MFullScreenImageViewer::getPrevImage(const QModelIndex& index) const {
  return ImageStepping::prevImage(m_model, index);
}

QString MFullScreenImageViewer::md5() const { return m_item ? m_item->data(5).toString() : QString(); }

void MFullScreenImageViewer::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Queued, so it runs after the show event has been handled. The call goes by name, so loadImage
  // must stay a slot.
  QMetaObject::invokeMethod(this, "loadImage", Qt::QueuedConnection);
}

void MFullScreenImageViewer::closeEvent(QCloseEvent* event) { event->accept(); }

// A picture the cache cannot give at the window's size (unreadable, or larger than it keeps)
// shows a word instead of nothing.
void MFullScreenImageViewer::showPixmap(const QPixmap& pixmap) {
  if (pixmap.isNull()) {
    stop_animation();
    m_iconLabel->setPixmap(QPixmap());
    m_iconLabel->setText(tr("The image cannot be shown."));
    return;
  }
  m_iconLabel->setText(QString());
  m_iconLabel->setPixmap(pixmap);
}

void MFullScreenImageViewer::listen() {
  // A second connection would run both handlers twice for one signal, and listen() is called again
  // with later requests.
  if (m_listening) return;
  m_listening = true;
  ImageLoader* images = ImageStepping::loader();
  connect(images, &ImageLoader::originalLoaded, this, &MFullScreenImageViewer::originalImageLoaded);
  connect(images, &ImageLoader::scaledReady, this, [this](QString sum, MImageSize s, QSize bounds) {
    // A scaled picture made for another image, or for the window's size before a resize, does not
    // belong in this view.
    if (sum != md5() || bounds != size()) return;
    // The original wins over the large thumbnail, never the other way round.
    if (s == MImageLarge && ImageStepping::loader()->hasImage(sum, MImageOriginal)) return;
    // The dots must stop first: stop_animation() writes text to the label, which would replace a
    // picture already there.
    stop_animation();
    showScaled(s);
  });
}

// The picture at the window's size, decoded on the pool; a showing made before comes at once.
// False when it is not there yet: `scaledReady` brings it.
bool MFullScreenImageViewer::showScaled(MImageSize size) {
  listen();
  const QPixmap shown = ImageStepping::loader()->scaledIfReady(md5(), size, this->size());
  if (shown.isNull()) return false;
  showPixmap(shown);
  return true;
}

// With the original cached, it is shown, or the dots run until its scaled form is ready, and
// nothing is fetched. With only the large thumbnail ready, that one shows while the original is
// fetched. With neither ready, the label is emptied and the dots run.
void MFullScreenImageViewer::loadImage() {
  ImageLoader* images = ImageStepping::loader();
  const QString sum = md5();
  if (images->hasImage(sum, MImageOriginal)) {
    if (!showScaled(MImageOriginal)) start_animation();
    return;
  }
  if (!images->hasImage(sum, MImageLarge) || !showScaled(MImageLarge)) {
    m_iconLabel->setPixmap(QPixmap());
    start_animation();
  }
  QMetaObject::invokeMethod(this, "loadOriginalImage", Qt::QueuedConnection);
}

void MFullScreenImageViewer::loadOriginalImage() {
  listen();
  if (m_item) ImageStepping::loader()->loadImage(m_item->fullPath(), md5(), MImageOriginal);
}

void MFullScreenImageViewer::originalImageLoaded(QString sum) {
  ImageLoader* images = ImageStepping::loader();
  // The signal also comes for neighbours fetched ahead below. One with another checksum ends here,
  // so it does not start fetching its own neighbours in turn.
  if (sum != md5() || !images->hasImage(sum, MImageOriginal)) return;
  if (showScaled(MImageOriginal)) stop_animation();
  for (const QModelIndex& neighbour : {getNextImage(m_index), getPrevImage(m_index)}) {
    const treeItem* item = m_model->getItem(neighbour);
    if (!item) continue;
    const QString itemSum = item->data(5).toString();
    for (MImageSize s : {MImageLarge, MImageOriginal})
      if (!images->hasImage(itemSum, s)) images->loadImage(item->fullPath(), itemSum, s);
  }
}

// The index serves the search for neighbours, the item serves md5() and the fetch, so both must
// move together. Loading is queued, as in showEvent.
void MFullScreenImageViewer::step(const QModelIndex& to) {
  m_index = to;
  m_item = m_model->getItem(to);
  if (m_item && m_item->isSearchResult()) m_item->icon();
  QMetaObject::invokeMethod(this, "loadImage", Qt::QueuedConnection);
}

void MFullScreenImageViewer::nextImageClicked() { step(getNextImage(m_index)); }

void MFullScreenImageViewer::prevImageClicked() { step(getPrevImage(m_index)); }

// m_dots doubles as the running flag read by dotsRunning(). The label starts from a single space,
// so m_dotsBase becomes 1, and animate() passes that length on every 200 ms, five times a second.
void MFullScreenImageViewer::start_animation() {
  if (!m_dots) {
    m_dots = new QTimer(this);
    connect(m_dots, &QTimer::timeout, this, &MFullScreenImageViewer::animate);
    m_dots->setInterval(200);
  }
  m_dots->start();
  m_iconLabel->setText(QStringLiteral(" "));
  m_dotsBase = m_iconLabel->text().size();
}

void MFullScreenImageViewer::animate() { ImageStepping::dotsStep(m_iconLabel, m_dotsBase); }

void MFullScreenImageViewer::stop_animation() {
  if (!m_dots) return;
  m_dots->stop();
  // Deleted later by the event loop but forgotten at once, so dotsRunning() is false straight away
  // and the next start makes a new timer.
  m_dots->deleteLater();
  m_dots = nullptr;
  m_iconLabel->setText(QStringLiteral(" "));
}

// Reached from signals of the window's own actions and label. Deleting the window directly would
// destroy the sender in the middle of its signal, so deleteLater() leaves that to the event loop.
void MFullScreenImageViewer::escapePressed() {
  close();
  emit closedByUser();
  deleteLater();
}

void MFullScreenImageViewer::contextMenuRequested(QPoint pos) {
  QMenu menu;
  menu.addActions(m_contextActions);
  menu.exec(m_iconLabel->mapToGlobal(pos));
}
