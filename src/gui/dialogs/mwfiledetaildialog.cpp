/*
 * Shows one file over a dimmed window: its name, folder, preview picture and a table of its
 * revisions, with buttons to step to other images in place. quickSetup puts a file on the form,
 * both at construction and after a step, and expects m_item to be set already; m_item and m_index
 * must describe the same file. Pictures come from a shared loader whose signals serve other
 * requesters too, so the handlers compare them with the file shown. Missing revisions are asked
 * for with loadRevisions, and modelRefreshed fills the table. The close, download and share
 * buttons all end in closeSelf.
 */
#include "gui/dialogs/mwfiledetaildialog.h"

#include <QDateTime>
#include <QLocale>
#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalMapper>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "gui/dialogs/imagestepping.h"
#include "gui/dialogs/mfullscreenimageviewer.h"
#include "gui/models/imageloader.h"
#include "gui/models/mwmodelfilterproxy.h"
#include "gui/models/treeitem.h"
#include "gui/models/treemodel.h"
#include "gui/widgets/mlabelbutton.h"

namespace {

// Halves go up for negative values too: 207.5 gives 208 and -2.5 gives -2, where std::lround would
// give -3.
int halfUp(double value) { return int(std::floor(value + 0.5)); }

// The box a preview is fitted into, in the proportion 16 to 9.
const QSize kPreview(560, 315);

}  // namespace

// Both arguments are ignored and no parent is set; the dialog's constructor calls setParent
// afterwards.
mwFileDetailItemDelegate::mwFileDetailItemDelegate(QWidget*, QObject*) : QItemDelegate(nullptr) {}

// Builds the two link buttons of a revision's row. modelRefreshed opens them as persistent
// editors, so they show without a click into the cell. Other columns, and calls made before a
// proxy is set, get the standard editor.
QWidget* mwFileDetailItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const {
  if (!index.isValid() || index.column() != 3 || !m_proxy) return QItemDelegate::createEditor(parent, option, index);
  auto* tree = qobject_cast<treeModel*>(m_proxy->sourceModel());
  // The index belongs to the proxy, so it is mapped back to reach the item. If there is no tree
  // model or item behind it, shared stays false and the button reads Share.
  const treeItem* revision = tree ? tree->getItem(m_proxy->mapToSource(index)) : nullptr;
  // Sharing belongs to the file, which is the parent of the revision row, so the rows of one file
  // show the same word.
  const bool shared = revision && revision->parent() && revision->parent()->isShared();
  auto* box = new QWidget(parent);
  auto* layout = new QHBoxLayout(box);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* download = new QPushButton(tr("Download"), box);
  auto* share = new QPushButton(shared ? tr("Unshare") : tr("Share"), box);
  download->setObjectName(QStringLiteral("downloadButton"));
  share->setObjectName(QStringLiteral("shareButton"));
  for (QPushButton* b : {download, share}) {
    b->setStyleSheet(QStringLiteral("padding:2px;"));
    b->setCursor(Qt::PointingHandCursor);
    // Lets the buttons be reached with the Tab key as well as by a click.
    b->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(b);
  }
  // The row as it is when the buttons are made; the signals carry it.
  const int row = index.row();
  // createEditor is const, but the signals need a non-const sender. With self as the context, the
  // connections end together with the delegate.
  auto* self = const_cast<mwFileDetailItemDelegate*>(this);
  connect(download, &QPushButton::clicked, self, [self, row] { emit self->buttonClicked(row); });
  connect(share, &QPushButton::clicked, self, [self, row] { emit self->shareClicked(row); });
  return box;
}

// The order of the parts matters: first the form, then the model and the delegate, then
// quickSetup, which may fill the table at once, and after that the column sizes. item must be the
// one behind index, since the two are used as a pair from here on.
mwFileDetailDialog::mwFileDetailDialog(treeModel* model, const QModelIndex& index, treeItem* item, QSize size,
                                       QWidget* parent)
    : QWidget(parent), m_model(model), m_item(item), m_size(size), m_log(QStringLiteral("FILEDETAILDIALOG")) {
  // The form.
  if (objectName().isEmpty()) setObjectName(QStringLiteral("mwFileDetailDialog"));
  setWindowModality(Qt::WindowModal);
  resize(610, 663);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setWindowTitle(QStringLiteral("Details"));
  auto* outer = new QVBoxLayout(this);
  outer->setObjectName(QStringLiteral("verticalLayout_2"));
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  m_veil = new QWidget(this);
  m_veil->setObjectName(QStringLiteral("failframe"));
  m_veil->setStyleSheet(QStringLiteral("#failframe { background: rgba(0, 0, 0, 153); }"));
  m_veil->setAttribute(Qt::WA_StyledBackground);
  outer->addWidget(m_veil);
  auto* veilLayout = new QVBoxLayout(m_veil);
  veilLayout->setObjectName(QStringLiteral("verticalLayout_3"));
  veilLayout->setSpacing(1);
  veilLayout->setContentsMargins(12, 12, 12, 12);
  auto* frame = new QWidget(m_veil);
  frame->setObjectName(QStringLiteral("FrameWidget"));
  frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  frame->setAttribute(Qt::WA_StyledBackground);
  // The selectors match object names, so renaming a widget below drops its style.
  frame->setStyleSheet(QStringLiteral(
      "#FrameWidget { background: #f9f9f9; border-radius: 10px; padding: 0px; }\n"
      "#filepathValue { font-size: 12px; color: rgb(81, 81, 81); }\n"
      "#filenameLabel { font-size: 20px; color: #1A3E7C; margin-top: -4px; }\n"
      "#versionHistoryLabel { color: #1A3E7C; font-weight: bold; font-size: 13px; }\n"
      "#fiveLatestLabel { font-size: 12px; color: #999999; }\n"
      "#createdLabel, #modifiedLabel, #sizeLabel, #typeLabel, #uploadedLabel { font-weight: bold; font-size: 12px; "
      "color: #999999; }\n"
      "#createdValue, #modifiedValue, #sizeValue, #typeValue, #uploadedValue { font-size: 12px; color: #999999; }\n"
      "#iconLabel { }"));
  veilLayout->addWidget(frame);
  auto* box = new QVBoxLayout(frame);
  box->setObjectName(QStringLiteral("verticalLayout_5"));
  box->setSpacing(0);
  int l = 0, t = 0, r = 0, b = 0;
  // Reads the layout's present margins so that the left and right ones stay and just the top and
  // bottom are replaced. The four variables are reused for the layouts further down.
  box->getContentsMargins(&l, &t, &r, &b);
  box->setContentsMargins(l, 20, r, 14);
  auto* names = new QVBoxLayout;
  names->setObjectName(QStringLiteral("verticalLayout_4"));
  names->setSpacing(0);
  names->getContentsMargins(&l, &t, &r, &b);
  names->setContentsMargins(l, t, r, 0);
  box->addLayout(names);
  m_filenameLabel = new QLabel(frame);
  m_filenameLabel->setObjectName(QStringLiteral("filenameLabel"));
  m_filenameLabel->setMinimumHeight(30);
  m_filenameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_filenameLabel->setIndent(0);
  // Plain text keeps a name that contains angle brackets from being read as markup.
  m_filenameLabel->setTextFormat(Qt::PlainText);
  names->addWidget(m_filenameLabel);
  m_filepathValue = new QLabel(frame);
  m_filepathValue->setObjectName(QStringLiteral("filepathValue"));
  m_filepathValue->setTextFormat(Qt::PlainText);
  m_filepathValue->setWordWrap(true);
  m_filepathValue->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_filepathValue->setIndent(0);
  names->addWidget(m_filepathValue);
  box->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed));
  auto* previewRow = new QHBoxLayout;
  previewRow->setObjectName(QStringLiteral("horizontalLayout_4"));
  previewRow->setSpacing(0);
  previewRow->getContentsMargins(&l, &t, &r, &b);
  previewRow->setContentsMargins(l, 0, r, 0);
  box->addLayout(previewRow);
  m_iconLabel = new MLabelButton(frame);
  m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
  m_iconLabel->setFixedSize(560, 316);
  m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  m_iconLabel->setLayoutDirection(Qt::LeftToRight);
  m_iconLabel->setTextFormat(Qt::PlainText);
  m_iconLabel->setAlignment(Qt::AlignCenter);
  m_iconLabel->setTextInteractionFlags(Qt::NoTextInteraction);
  // Makes the label send customContextMenuRequested instead of opening a menu of its own. The
  // signal is connected further down, for a file with a preview.
  m_iconLabel->setContextMenuPolicy(Qt::CustomContextMenu);
  m_iconLabel->setText(QStringLiteral("..."));
  m_iconLabel->setStyleSheet(QStringLiteral(
      "border-top: 1px solid #808080; border-left: 1px solid #808080; border-right: 1px solid #a8a8a8; "
      "border-bottom: 1px solid #a8a8a8; background: #FFFFFF; font: 30pt \"Lucida Grande\";"));
  previewRow->addWidget(m_iconLabel);
  m_strip = new QWidget(frame);
  m_strip->setObjectName(QStringLiteral("horizontalWidget"));
  m_strip->setFixedHeight(45);
  box->addWidget(m_strip);
  auto* stripLayout = new QHBoxLayout(m_strip);
  stripLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
  stripLayout->setSpacing(0);
  stripLayout->setContentsMargins(0, 15, 0, 0);
  m_prevButton = new QPushButton(m_strip);
  m_prevButton->setObjectName(QStringLiteral("prevButton"));
  stripLayout->addWidget(m_prevButton);
  stripLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_loadingLabel = new QLabel(m_strip);
  m_loadingLabel->setObjectName(QStringLiteral("loadingLabel"));
  m_loadingLabel->setMinimumSize(0, 0);
  m_loadingLabel->setStyleSheet(QStringLiteral("font: 30pt \"Lucida Grande\"; margin-top: -15px;"));
  m_loadingLabel->setLineWidth(0);
  m_loadingLabel->setTextFormat(Qt::PlainText);
  m_loadingLabel->setAlignment(Qt::AlignCenter);
  m_loadingLabel->setMargin(0);
  m_loadingLabel->setIndent(0);
  m_loadingLabel->setTextInteractionFlags(Qt::NoTextInteraction);
  m_loadingLabel->setText(QStringLiteral("..."));
  stripLayout->addWidget(m_loadingLabel);
  stripLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_nextButton = new QPushButton(m_strip);
  m_nextButton->setObjectName(QStringLiteral("nextButton"));
  m_nextButton->setLayoutDirection(Qt::RightToLeft);
  stripLayout->addWidget(m_nextButton);
  auto* historyRow = new QHBoxLayout;
  historyRow->setObjectName(QStringLiteral("horizontalLayout"));
  historyRow->getContentsMargins(&l, &t, &r, &b);
  historyRow->setContentsMargins(l, 0, r, 0);
  box->addLayout(historyRow);
  m_versionHistoryLabel = new QLabel(frame);
  m_versionHistoryLabel->setObjectName(QStringLiteral("versionHistoryLabel"));
  m_versionHistoryLabel->setIndent(0);
  historyRow->addWidget(m_versionHistoryLabel);
  historyRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_fiveLatestLabel = new QLabel(frame);
  m_fiveLatestLabel->setObjectName(QStringLiteral("fiveLatestLabel"));
  historyRow->addWidget(m_fiveLatestLabel);
  auto* tableColumn = new QVBoxLayout;
  tableColumn->setObjectName(QStringLiteral("verticalLayout"));
  tableColumn->setSpacing(0);
  box->addLayout(tableColumn);
  auto* loadingRow = new QHBoxLayout;
  loadingRow->setObjectName(QStringLiteral("horizontalLayout_2"));
  tableColumn->addLayout(loadingRow);
  m_loadingRevisionLabel = new QLabel(frame);
  m_loadingRevisionLabel->setObjectName(QStringLiteral("loadingRevisionLabel"));
  m_loadingRevisionLabel->setEnabled(false);
  m_loadingRevisionLabel->setStyleSheet(QStringLiteral("font-size: 19px; width: 100%;"));
  m_loadingRevisionLabel->setText(QStringLiteral("Loading versions..."));
  m_loadingRevisionLabel->setAlignment(Qt::AlignCenter);
  loadingRow->addWidget(m_loadingRevisionLabel);
  m_tableView = new QTableView(frame);
  m_tableView->setObjectName(QStringLiteral("tableView"));
  m_tableView->setFrameShape(QFrame::StyledPanel);
  m_tableView->setFrameShadow(QFrame::Plain);
  m_tableView->setAlternatingRowColors(true);
  m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
  m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_tableView->setShowGrid(false);
  m_tableView->horizontalHeader()->setHighlightSections(false);
  m_tableView->horizontalHeader()->setStretchLastSection(true);
  m_tableView->verticalHeader()->setVisible(false);
  tableColumn->addWidget(m_tableView);
  tableColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  auto* footer = new QHBoxLayout;
  footer->setObjectName(QStringLiteral("footerLabel"));
  footer->getContentsMargins(&l, &t, &r, &b);
  footer->setContentsMargins(l, 10, r, b);
  tableColumn->addLayout(footer);
  footer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  m_closeButton = new QPushButton(frame);
  m_closeButton->setObjectName(QStringLiteral("pushButton"));
  footer->addWidget(m_closeButton);
  connect(m_closeButton, &QPushButton::clicked, this, &mwFileDetailDialog::on_pushButton_clicked);
  connect(m_nextButton, &QPushButton::clicked, this, &mwFileDetailDialog::on_nextButton_clicked);
  connect(m_prevButton, &QPushButton::clicked, this, &mwFileDetailDialog::on_prevButton_clicked);

  // Construction proper.
  m_loadingLabel->hide();
  m_nextButton->setText(tr("Next image"));
  m_prevButton->setText(tr("Previous image"));
  m_tableView->setStyleSheet(QStringLiteral(
      "QPushButton { border: none; background: rgba(255, 255, 255, 0); text-align: left; color: rgb(15, 24, 255); "
      "text-decoration: underline; }\nQPushButton:hover { color: rgb(97, 143, 255); }"));
  // Margins for the tall box with a preview; the branch without one sets them again for a lower
  // box.
  centreBox(610);
  // Made without a parent, so the destructor has to dispose of it.
  m_proxy = new mwModelFilterProxy(FILTER_REVISIONS, nullptr);
  m_proxy->setSourceModel(m_model);
  m_tableView->setModel(m_proxy);
  m_delegate = new mwFileDetailItemDelegate(m_tableView, this);
  // A view does not own its delegate, so the dialog takes it as a child.
  m_delegate->setParent(this);
  // Must come before quickSetup, which can open the button editors at once; without the proxy,
  // createEditor would return standard editors instead.
  m_delegate->setProxyModel(m_proxy);
  connect(m_delegate, &mwFileDetailItemDelegate::buttonClicked, this, &mwFileDetailDialog::downloadClicked);
  connect(m_delegate, &mwFileDetailItemDelegate::shareClicked, this, &mwFileDetailDialog::shareClicked);
  m_tableView->setItemDelegate(m_delegate);
  // Shows the loading line instead of an empty table until modelRefreshed runs.
  if (!m_item->hasGottenRevisions()) toggleLoading(false);
  quickSetup(index);
  QHeaderView* header = m_tableView->horizontalHeader();
  // The date column is as wide as a date in this font and language needs, so none is cut.
  const int dateWidth = m_tableView->fontMetrics().horizontalAdvance(
                            QLocale().toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat)) +
                        24;
  // 135 is the least width: a date 100 pixels wide needs 124 and gets 135, one of 130 gets 154.
  const int widths[] = {100, 85, qMax(135, dateWidth)};
  for (int c = 0; c < 3; ++c) {
    // The header has sections to size once the model is set, so this cannot move above setModel.
    header->setSectionResizeMode(c, QHeaderView::Fixed);
    m_tableView->setColumnWidth(c, widths[c]);
  }
  // The links take what is left, so the table needs no scrolling sideways.
  header->setSectionResizeMode(3, QHeaderView::Stretch);
  if (m_item->hasThumbVersion()) {
    // quickSetup has already asked for the picture and started the small dots. For the first
    // picture the dots move into the empty preview. This is skipped when the picture is there,
    // because setting a text would wipe it off the label.
    if (!ImageStepping::loader()->hasImage(md5(), MImageLarge)) start_initial_animation();
    auto* next = new QAction(tr("Next image"), this);
    next->setShortcut(QKeySequence(Qt::Key_Right));
    connect(next, &QAction::triggered, this, &mwFileDetailDialog::on_nextButton_clicked);
    // Adding the action to the dialog makes its key work; the same actions fill the context menu.
    addAction(next);
    auto* prev = new QAction(tr("Previous image"), this);
    prev->setShortcut(QKeySequence(Qt::Key_Left));
    connect(prev, &QAction::triggered, this, &mwFileDetailDialog::on_prevButton_clicked);
    addAction(prev);
    auto* close = new QAction(tr("Close"), this);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &mwFileDetailDialog::on_pushButton_clicked);
    addAction(close);
    auto* one = new QAction(this);
    one->setSeparator(true);
    auto* two = new QAction(this);
    two->setSeparator(true);
    m_contextActions = {next, prev, one, two, close};
    connect(m_iconLabel, &QWidget::customContextMenuRequested, this, &mwFileDetailDialog::contextMenuRequested);
    connect(m_iconLabel, &MLabelButton::doubleClicked, this, &mwFileDetailDialog::doubleClickedImage);
  } else {
    m_iconLabel->hide();
    m_strip->hide();
    // Without preview and buttons the box is lower. In a window 768 high, the margin above and
    // below grows from 79 to 234.
    centreBox(300);
  }
  m_versionHistoryLabel->setText(tr("Version History"));
  m_fiveLatestLabel->setText(tr("We keep the 5 latest versions of your file."));
  m_closeButton->setText(tr("Close"));
}

mwFileDetailDialog::~mwFileDetailDialog() {
  // The view is a child and still exists at this point. It lets go of the proxy before the proxy
  // is deleted, so it is not left with a model that has gone.
  m_tableView->setModel(nullptr);
  if (m_proxy) m_proxy->deleteLater();
}

// Leaves a box 610 wide and boxHeight high in the middle: a width of 1025 gives 207.5, rounded to
// 208 on both sides. The dialog itself takes the full size, so the dimmed veil covers everything
// around the box.
void mwFileDetailDialog::centreBox(int boxHeight) {
  const int h = halfUp((m_size.width() - 610) / 2.0);
  const int v = halfUp((m_size.height() - boxHeight) / 2.0);
  m_veil->setContentsMargins(h, v, h, v);
  resize(m_size);
}

// Column 5 holds the checksum under which the loader is asked for the picture; without an item the
// result is empty.
QString mwFileDetailDialog::md5() const { return m_item ? m_item->data(5).toString() : QString(); }

QString mwFileDetailDialog::path() const { return m_item ? m_item->fullPath() : QString(); }

// Drops the file name and then the first part of the path: Top/Pics/a.jpg becomes Top/Pics and
// then /Pics, with its leading slash. A file directly below the first part, such as Top/a.jpg,
// gives an empty string.
QString mwFileDetailDialog::folderOf(const QString& fullPath) {
  QStringList parts = fullPath.split(QLatin1Char('/'));
  parts.removeLast();
  const QString folder = parts.join(QLatin1Char('/'));
  const int slash = folder.indexOf(QLatin1Char('/'));
  return slash < 0 ? QString() : folder.mid(slash);
}

void mwFileDetailDialog::setupLocation(const QString& folder) {
  // Cuts the first six characters, so /Molvo/Archive/x is shown as /Archive/x. Letter case does
  // not matter for the match, and the rest keeps its spelling.
  if (folder.startsWith(QStringLiteral("/Molvo/Archive"), Qt::CaseInsensitive))
    m_filepathValue->setText(folder.mid(6));
  else
    m_filepathValue->setText(folder);
}

// Called once the loader has an entry for the checksum. The entry may still give no usable pixmap,
// and then a text takes the place of the picture.
void mwFileDetailDialog::showPreview(const QString& sum) {
  const QPixmap pixmap = ImageStepping::loader()->getImage(sum, MImageLarge).pixmap(kPreview, QIcon::Normal, QIcon::Off);
  if (pixmap.isNull()) {
    m_iconLabel->setText(tr("No preview"));
    return;
  }
  m_iconLabel->setPixmap(pixmap);
}

// The caller sets m_item first: the name, path and checksum used here come from it, while index is
// kept to find the same file in the model.
void mwFileDetailDialog::quickSetup(const QModelIndex& index) {
  m_filenameLabel->setText(m_item->data(0).toString());
  const QString sum = md5();
  setupLocation(folderOf(path()));
  // Stored before modelRefreshed is called below, since that compares its argument with this
  // index.
  m_index = index;
  if (m_item->hasThumbVersion()) {
    ImageLoader* images = ImageStepping::loader();
    if (images->hasImage(sum, MImageLarge)) {
      showPreview(sum);
    } else {
      // Connected once per dialog, since a second connection would run the handlers twice and
      // count errors double. It comes before loadImage so that no answer is missed.
      if (!m_listening) {
        connect(images, &ImageLoader::gotImage, this, &mwFileDetailDialog::gotWMImage);
        connect(images, &ImageLoader::errorLoadingImage, this, &mwFileDetailDialog::errorLoadingImage);
        m_listening = true;
      }
      start_animation();
      images->loadImage(path(), sum, MImageLarge);
    }
  }
  if (m_item->hasGottenRevisions()) {
    modelRefreshed(index);
  } else {
    const QString p = path();
    const QModelIndex i = index;
    // Queued because the constructor comes through here, before its caller can connect to
    // loadRevisions; sent directly, that first request would be lost. The path and index are
    // copied, so a step made in between does not change what is asked for.
    QMetaObject::invokeMethod(this, [this, p, i] { emit loadRevisions(p, i); }, Qt::QueuedConnection);
  }
}

// The table and the loading line share one place, so one is shown exactly when the other is
// hidden.
void mwFileDetailDialog::toggleLoading(const bool& loaded) {
  m_tableView->setVisible(loaded);
  m_loadingRevisionLabel->setVisible(!loaded);
}

// Puts the revisions into the table once the model has them. Both indexes are moved to column 0
// before they are compared, so two that point at different columns of the same row still count as
// the same file.
void mwFileDetailDialog::modelRefreshed(QModelIndex index) {
  // The revisions of another file (one stepped away from, say) are not the ones shown here.
  if (index.sibling(index.row(), 0) != QModelIndex(m_index).sibling(m_index.row(), 0)) return;
  const QModelIndex root = m_proxy->mapFromSource(index);
  // With the file as root, the table's rows are its children, the revisions.
  m_tableView->setRootIndex(root);
  toggleLoading(true);
  // Persistent editors keep the buttons visible in column 3. They are opened per row under the
  // current root, so a new file needs them opened anew.
  for (int r = 0; r < m_item->childCount(); ++r) m_tableView->openPersistentEditor(m_proxy->index(r, 3, root));
}

// The deletion waits for the event loop, which lets downloadClicked send its signal after this
// call and lets the button that was clicked finish its own.
void mwFileDetailDialog::closeSelf() {
  hide();
  emit closedByUser();
  deleteLater();
}

void mwFileDetailDialog::downloadClicked(int row) {
  // The row comes from a button in the proxy's table but is used in the source model under
  // m_index, so the proxy must keep the revisions in the model's order.
  const QModelIndex revision = m_model->index(row, 0, m_index);
  if (!revision.isValid()) return;
  closeSelf();
  emit startDownloading(revision);
}

// The row is ignored because the whole file is shared, not one revision. The item is looked up
// afresh from the index, and its present state decides between starting and stopping.
void mwFileDetailDialog::shareClicked(int) {
  if (!m_index.isValid()) return;
  const QModelIndex index = m_index;
  treeItem* item = m_model->getItem(index);
  if (!item) return;
  if (item->isShared())
    emit stopSharing(index, item);
  else
    emit startSharing(index, item);
  closeSelf();
}

void mwFileDetailDialog::on_pushButton_clicked() { closeSelf(); }

QModelIndex mwFileDetailDialog::getNextImage(const QModelIndex& index) const { return ImageStepping::nextImage(m_model, index); }

QModelIndex mwFileDetailDialog::getPrevImage(const QModelIndex& index) const { return ImageStepping::prevImage(m_model, index); }

void mwFileDetailDialog::on_nextButton_clicked() {
  // The new picture gets its own count of retries.
  m_errorCount = 0;
  const QModelIndex next = getNextImage(m_index);
  treeItem* item = m_model->getItem(next);
  // With no item to step to, the form stays as it is.
  if (!item) return;
  // Set before quickSetup, which reads the name, path and checksum through it.
  m_item = item;
  qDebug() << m_item->fullPath() << (m_item->isSearchResult() ? "true" : "false");
  if (m_item->isSearchResult()) m_item->icon();
  quickSetup(next);
  // Queued, so the new file is on the form before the one after it is looked up. Going forward
  // loads ahead in that direction; on_prevButton_clicked does the same backwards.
  QMetaObject::invokeMethod(this, "isNextLoaded", Qt::QueuedConnection);
}

void mwFileDetailDialog::on_prevButton_clicked() {
  m_errorCount = 0;
  const QModelIndex prev = getPrevImage(m_index);
  treeItem* item = m_model->getItem(prev);
  if (!item) return;
  m_item = item;
  if (m_item->isSearchResult()) m_item->icon();
  quickSetup(prev);
  QMetaObject::invokeMethod(this, "isPreviousLoaded", Qt::QueuedConnection);
}

// While the timer is running, another call just resets the text and shows the label, so stepping
// quickly does not pile up timers.
void mwFileDetailDialog::start_animation() {
  if (!m_loadingDots) {
    m_loadingDots = new QTimer(this);
    connect(m_loadingDots, &QTimer::timeout, this, &mwFileDetailDialog::animation_slot);
    m_loadingDots->setInterval(m_dotsMs);
    m_loadingDots->start();
  }
  m_loadingLabel->setText(QStringLiteral(" "));
  // The length of the text without dots, here 1 for the single space; dotsStep gets it at each
  // tick.
  m_loadingBase = m_loadingLabel->text().size();
  m_loadingLabel->show();
}

void mwFileDetailDialog::animation_slot() { ImageStepping::dotsStep(m_loadingLabel, m_loadingBase); }

// May be called when nothing is running, as start_initial_animation does. Clearing the pointer
// lets the next start make a new timer.
void mwFileDetailDialog::stop_animation() {
  if (m_loadingDots) {
    m_loadingDots->stop();
    m_loadingDots->deleteLater();
    m_loadingDots = nullptr;
  }
  m_loadingLabel->hide();
}

void mwFileDetailDialog::start_initial_animation() {
  // Ends the small dots that quickSetup started, so the two animations do not run side by side.
  stop_animation();
  if (!m_previewDots) {
    m_previewDots = new QTimer(this);
    connect(m_previewDots, &QTimer::timeout, this, &mwFileDetailDialog::initial_animation_slot);
    m_previewDots->setInterval(m_dotsMs);
    m_previewDots->start();
  }
  // Setting a text also removes a picture the label held.
  m_iconLabel->setText(QStringLiteral(" "));
  m_previewBase = m_iconLabel->text().size();
}

void mwFileDetailDialog::initial_animation_slot() { ImageStepping::dotsStep(m_iconLabel, m_previewBase); }

// Leaves the last dots in the label; the callers then set a picture or a text over them.
void mwFileDetailDialog::stop_initial_animation() {
  if (!m_previewDots) return;
  m_previewDots->stop();
  m_previewDots->deleteLater();
  m_previewDots = nullptr;
}

// Answers for other paths, such as those asked for by preload, end at the first line; their
// pictures are then found in the loader when the user steps there.
void mwFileDetailDialog::gotWMImage(QString uri, QString sum) {
  if (uri != path() || !ImageStepping::loader()->hasImage(sum, MImageLarge)) return;
  stop_animation();
  stop_initial_animation();
  showPreview(sum);
  // The neighbours are fetched after the picture on show has arrived, so they do not compete with
  // it.
  QMetaObject::invokeMethod(this, "isNextLoaded", Qt::QueuedConnection);
  QMetaObject::invokeMethod(this, "isPreviousLoaded", Qt::QueuedConnection);
}

void mwFileDetailDialog::errorLoadingImage(QString uri, QString sum, QString errorString) {
  // The loader reports the errors of every requester: only the preview shown is retried.
  if (uri != path() || sum != md5()) return;
  ++m_errorCount;
  // Errors 1 to 4 ask again, so a picture is requested five times in all before the fifth error
  // gives up.
  if (m_errorCount <= 4) {
    m_log.error(QStringLiteral("Could not load %1 - %2 ... Retrying").arg(uri, errorString));
    ImageStepping::loader()->loadImage(uri, sum, MImageLarge);
    return;
  }
  m_log.error(QStringLiteral("Could not load %1 - %2 ... Giving up").arg(uri, errorString));
  // An equal test, so a later stray error is logged but does not touch the form again.
  if (m_errorCount == 5) {
    stop_animation();
    stop_initial_animation();
    if (m_iconLabel->pixmap(Qt::ReturnByValue).isNull()) m_iconLabel->setText(tr("No preview"));
  }
}

// Asks the loader for a neighbour's picture without showing it, so that quickSetup can take the
// quick way when the user steps there.
void mwFileDetailDialog::preload(const QModelIndex& index) {
  // The search may lead back to the file on show, whose picture quickSetup has dealt with already.
  if (index == QModelIndex(m_index)) return;
  const treeItem* item = m_model->getItem(index);
  if (!item) return;
  const QString sum = item->data(5).toString();
  ImageLoader* images = ImageStepping::loader();
  // The check avoids a second request for a picture the loader already has.
  if (!images->hasImage(sum, MImageLarge)) images->loadImage(item->fullPath(), sum, MImageLarge);
}

void mwFileDetailDialog::isNextLoaded() { preload(getNextImage(m_index)); }

void mwFileDetailDialog::isPreviousLoaded() { preload(getPrevImage(m_index)); }

void mwFileDetailDialog::contextMenuRequested(QPoint pos) {
  QMenu menu;
  // The menu lives for this one call and does not own the actions, so they remain for the next
  // time and for their keys.
  menu.addActions(m_contextActions);
  // The position is given in the label's coordinates, while exec wants it on the screen.
  menu.exec(m_iconLabel->mapToGlobal(pos));
}

void mwFileDetailDialog::doubleClickedImage() {
  // The viewer gets the index and item as they are now, so it opens on the file shown here, even
  // after steps.
  auto* viewer = new MFullScreenImageViewer(m_index, m_model, m_item, nullptr);
  connect(viewer, &MFullScreenImageViewer::closedByUser, this, &mwFileDetailDialog::fullscreenclosedbyuser);
  // The flags are changed before showing, because setWindowFlags hides a window that is already
  // visible.
  viewer->setWindowFlags(viewer->windowFlags() | Qt::BypassWindowManagerHint);
  m_viewer = viewer;
  viewer->showFullScreen();
}

void mwFileDetailDialog::fullscreenclosedbyuser() { qDebug() << "fullscreen closed by user"; }
