/*
 * Shows the download queues in a table whose last column holds a button for each row, to abort a
 * running queue or clear a finished one. The delegate makes the buttons and passes a click on to
 * the model by the queue's id. Buttons are persistent editors that do not follow the data by
 * themselves, so each change of the model leads to layoutchanged(), which closes them and opens
 * new ones. m_rowsWithButtons remembers which row numbers have one open.
 */
#include "gui/dialogs/downloadqueuewidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalMapper>
#include <QTableView>
#include <QVBoxLayout>

#include "gui/models/downloadqueuemodel.h"

namespace {

// Without the completed flag, both files and bytes must match: 3 of 3 files with 90 of 100 bytes
// is still running. A queue whose counts are all 0 passes as finished.
bool finished(const DownloadQueueModel::Row& r) {
  const CountPair& p = r.progress;
  return r.completed || (p.first.files == p.second.files && p.first.bytes == p.second.bytes);
}

}  // namespace

// A click reaches the model in two steps: the button triggers its mapper, and the mapper emits the
// id stored for that button. The model may be null; then nothing is connected and clicks have no
// effect.
DownloadQueueWidgetButtonDelegate::DownloadQueueWidgetButtonDelegate(DownloadQueueModel* model)
    : QItemDelegate(nullptr),
      m_model(model),
      m_abortMapper(new QSignalMapper(this)),
      m_clearMapper(new QSignalMapper(this)) {
  connect(m_abortMapper, &QSignalMapper::mappedInt, this, &DownloadQueueWidgetButtonDelegate::abortClicked);
  connect(m_clearMapper, &QSignalMapper::mappedInt, this, &DownloadQueueWidgetButtonDelegate::clearClicked);
  if (m_model) {
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DownloadQueueWidgetButtonDelegate::rowsRemoved);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DownloadQueueWidgetButtonDelegate::rowsInserted);
  }
}

DownloadQueueWidgetButtonDelegate::~DownloadQueueWidgetButtonDelegate() = default;

// The id names the queue, not its row, so a click still hits the right one after rows above it
// have gone.
void DownloadQueueWidgetButtonDelegate::abortClicked(int id) {
  if (m_model) m_model->abortDownloadQueue(id);
}

void DownloadQueueWidgetButtonDelegate::clearClicked(int id) {
  if (m_model) m_model->clearDownloadQueue(id);
}

void DownloadQueueWidgetButtonDelegate::rowsRemoved(QModelIndex, int, int) { emit rowsChanged(); }

void DownloadQueueWidgetButtonDelegate::rowsInserted(QModelIndex, int, int) { emit rowsChanged(); }

QWidget* DownloadQueueWidgetButtonDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                        const QModelIndex& index) const {
  // Other columns, and rows the model no longer has, get the standard editor; this test also keeps
  // the at() below within range.
  if (!m_model || !index.isValid() || index.column() != m_model->columnCount() - 1 ||
      index.row() >= m_model->rowCount())
    return QItemDelegate::createEditor(parent, option, index);
  const DownloadQueueModel::Row row = m_model->rows().at(index.row());
  auto* editor = new QWidget(parent);
  auto* layout = new QHBoxLayout(editor);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  QPushButton* button = nullptr;
  // Decided once, when the editor is made. A queue that finishes later keeps its abort button
  // until layoutchanged() rebuilds the column.
  if (finished(row)) {
    button = new QPushButton(QObject::tr("Clear"), editor);
    // The overload without arguments finds the id by the signal's sender, so the mapping must be
    // set on this same button. The mapper drops the entry when the button is destroyed.
    connect(button, &QPushButton::clicked, m_clearMapper, qOverload<>(&QSignalMapper::map));
    m_clearMapper->setMapping(button, row.id);
  } else {
    button = new QPushButton(
        m_model->isPaused() ? QObject::tr("Cannot abort download queue when paused") : QObject::tr("Abort"), editor);
    connect(button, &QPushButton::clicked, m_abortMapper, qOverload<>(&QSignalMapper::map));
    m_abortMapper->setMapping(button, row.id);
  }
  button->setObjectName(QStringLiteral("queueButton"));
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(button);
  return editor;
}

DownloadQueueWidget::DownloadQueueWidget(DownloadQueueModel* model, QWidget* parent)
    : QWidget(parent), m_model(model) {
  setObjectName(QStringLiteral("DownloadQueueWidget"));
  resize(1073, 293);
  setWindowTitle(QStringLiteral("Form"));
  auto* layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("verticalLayout"));
  m_description = new QLabel(this);
  m_description->setObjectName(QStringLiteral("descriptionLabel"));
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableView"));
  layout->addWidget(m_description);
  layout->addWidget(m_table);

  m_table->setModel(m_model);
  m_table->setStyleSheet(
      QStringLiteral("QPushButton{\tborder:0px;\tbackground-color: rgba(255, 255, 255, 0);\ttext-align:center;\tcolor: "
                     "rgb(15, 24, 255);    text-decoration:underline;}QPushButton::hover {\tcolor: rgb(97, 143, "
                     "255);}"));
  retext();
  m_delegate = new DownloadQueueWidgetButtonDelegate(m_model);
  m_delegate->setParent(this);  // goes with the window
  connect(m_delegate, &DownloadQueueWidgetButtonDelegate::rowsChanged, this, &DownloadQueueWidget::layoutchanged);
  if (m_model) connect(m_model, &DownloadQueueModel::rows_updated, this, &DownloadQueueWidget::layoutchanged);
  // The view does not take ownership of the delegate, which is why it was given a parent above.
  m_table->setItemDelegate(m_delegate);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  // The header has sections only for the columns of a model, so setModel() must come before this.
  for (int c = 0; c <= 4; ++c) m_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  if (m_model) connect(m_model, &QAbstractItemModel::layoutChanged, this, &DownloadQueueWidget::layoutchanged);
}

DownloadQueueWidget::~DownloadQueueWidget() = default;

void DownloadQueueWidget::retext() {
  setWindowTitle(tr("Download queues"));
  m_description->setText(tr("Below is a list of all the downloads you have started."));
}

// Opening the persistent editor is what makes the view call the delegate's createEditor(). The set
// keeps a row from being opened twice.
void DownloadQueueWidget::add_links(QModelIndex index) {
  if (m_rowsWithButtons.contains(index.row())) return;
  m_rowsWithButtons.insert(index.row());
  m_table->openPersistentEditor(index);
}

void DownloadQueueWidget::remove_links(QModelIndex index) {
  if (!m_rowsWithButtons.remove(index.row())) return;
  m_table->closePersistentEditor(index);
}

// Rebuilds the whole button column. Closing comes first because a row with an open editor would
// keep its old button, for example the abort button of a queue that has since finished.
void DownloadQueueWidget::layoutchanged() {
  if (!m_model) return;
  const int column = m_model->columnCount() - 1;
  m_model->doForEachRowAndColumn([this](QModelIndex i) { remove_links(i); }, column);
  // Rows that went away leave their numbers behind; a queue that takes such a row later must
  // still get its button.
  m_rowsWithButtons.clear();
  m_model->doForEachRowAndColumn([this](QModelIndex i) { add_links(i); }, column);
}

void DownloadQueueWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layoutchanged();
}

void DownloadQueueWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retext();
  QWidget::changeEvent(event);
}

// Closing also ends the object's life, so it must be created with new, and holders must drop their
// pointer on closed(). Deletion waits for the event loop, so receivers may still use the widget
// during the signal.
void DownloadQueueWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
  deleteLater();
}
