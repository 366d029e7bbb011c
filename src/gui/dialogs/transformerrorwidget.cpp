/*
 * Lists the synchronization problems in a table whose first column holds a link button per row.
 * The buttons are persistent editors made by the delegate; a click carries the item's id through a
 * signal mapper to the details window or to the question of a notice that asks. Row changes reach
 * the window through the delegate's rowsChanged, layout changes straight from the model, and both
 * end in layoutchanged(), which closes the buttons and opens them anew. m_linkedRows records which
 * rows have one, by row number. Retry goes from the details window back to the delegate, which
 * queues it on the transform index.
 */
#include "gui/dialogs/transformerrorwidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalMapper>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "common/mlogger.h"
#include "gui/dialogs/transformerrordetailswidget.h"
#include "gui/widgets/onscreen.h"
#include "settings/whitelabel.h"
#include "sync/transforms/index.h"
#include "sync/transforms/transformmodel.h"

namespace {
MLogger::Logger transformerrorwidgetLog() { return MLogger::logger(QStringLiteral("TEW")); }
}  // namespace

// Two mappers turn plain signals into calls with an item id. The delegate starts without a parent,
// so whoever creates it must own it.
transformmodelwidgetdelegate::transformmodelwidgetdelegate(transformmodel* model, transformerrorwidget* window)
    : QItemDelegate(nullptr),
      m_model(model),
      m_retryMapper(new QSignalMapper(this)),
      m_detailsMapper(new QSignalMapper(this)),
      m_window(window) {
  connect(m_retryMapper, &QSignalMapper::mappedInt, this, &transformmodelwidgetdelegate::retryClicked);
  connect(m_detailsMapper, &QSignalMapper::mappedInt, this, &transformmodelwidgetdelegate::viewDetailsClicked);
  if (m_model) {
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &transformmodelwidgetdelegate::rowsRemoved);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &transformmodelwidgetdelegate::rowsInserted);
  }
}

transformmodelwidgetdelegate::~transformmodelwidgetdelegate() = default;

// Only a valid cell of column 0 with an item behind it gets a button; other cells get the standard
// editor. The internal pointer is cast without a check of its type, so the model must keep a
// transformmodeliteminterface there, not a pointer to some derived class with another address.
QWidget* transformmodelwidgetdelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const {
  if (!index.isValid() || index.column() != 0 || !index.internalPointer())
    return QItemDelegate::createEditor(parent, option, index);
  const auto* item = static_cast<const transformmodeliteminterface*>(index.internalPointer());
  auto* editor = new QWidget(parent);
  auto* layout = new QHBoxLayout(editor);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  // A push button's text is never markup, whatever the service or the disk put in it.
  auto* button = new QPushButton(item->data(DescriptionColumn, Qt::DisplayRole).toString(), editor);
  button->setObjectName(QStringLiteral("problemLink"));
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::StrongFocus);
  connect(button, &QPushButton::clicked, m_detailsMapper, qOverload<>(&QSignalMapper::map));
  // Mapped by id rather than by row, so the click still finds its problem after rows above it have
  // come or gone.
  m_detailsMapper->setMapping(button, item->id());
  layout->addWidget(button);
  return editor;
}

// The id may be stale by the time of the click, so it is looked up first and a vanished row is
// ignored.
void transformmodelwidgetdelegate::viewDetailsClicked(int id) {
  if (!m_model || !m_model->itemForId(id)) return;
  // A notice that asks opens its question instead of its details.
  if (m_model->activate(id)) return;
  auto* details = new transformerrordetailswidget(m_model, id, m_window);
  // A widget with a parent would otherwise be drawn inside it instead of as a separate window.
  if (m_window) details->setWindowFlags(Qt::Window);
  details->setWindowModality(Qt::WindowModal);
  placeOnScreen(details);
  details->show();
  // The window only reports the id, so the item is looked up again at the moment of the retry.
  connect(details, &transformerrordetailswidget::retry_clicked, this, &transformmodelwidgetdelegate::retryClicked);
}

// Does nothing for a row that has gone, for kind 1, for an item that is not a transformmodelitem,
// or when there is no index.
void transformmodelwidgetdelegate::retryClicked(int id) {
  const transformmodeliteminterface* item = m_model ? m_model->itemForId(id) : nullptr;
  if (!item || item->kind() == 1) return;
  // Rows of names fixed on the service side have no local fix to run.
  const auto* fix = dynamic_cast<const transformmodelitem*>(item);
  // Held as a shared pointer so that the index cannot go away between the check and the posting of
  // the call.
  const std::shared_ptr<transforms::index> index = transforms::index::get();
  if (!fix || !index) return;
  // Queued, so this returns at once and the retry runs from the event loop of the index's thread.
  // The method is found by name at run time: renaming retry or changing its argument type would
  // still compile.
  QMetaObject::invokeMethod(index.get(), "retry", Qt::QueuedConnection,
                            Q_ARG(transforms::transform_ptr, fix->transform()));
}

// Both row signals are folded into rowsChanged, as the window rebuilds all buttons and needs no
// range.
void transformmodelwidgetdelegate::rowsRemoved(QModelIndex, int, int) { emit rowsChanged(); }

void transformmodelwidgetdelegate::rowsInserted(QModelIndex, int, int) { emit rowsChanged(); }

// Sets up the table, the delegate and the signals that rebuild the buttons. The model is not
// owned, and may be null: the window then shows an empty table.
transformerrorwidget::transformerrorwidget(transformmodel* model, QWidget* parent) : QWidget(parent), m_model(model) {
  setObjectName(QStringLiteral("transformerrorwidget"));
  resize(1031, 290);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->addSpacing(8);
  m_title = new QLabel(this);
  m_title->setObjectName(QStringLiteral("titleLabel"));
  QFont f = m_title->font();
  f.setPointSize(15);
  m_title->setFont(f);
  m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_title->setWordWrap(true);
  m_title->setIndent(5);
  layout->addWidget(m_title);
  layout->addSpacing(12);
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableView"));
  layout->addWidget(m_table);

  m_table->setModel(m_model);
  retext();
  m_table->setStyleSheet(
      QStringLiteral("QPushButton{margin-left:12px;margin-right:12px;border:0px;background-color:rgba(255,255,255,0);"
                     "text-align:left;color:rgb(15,24,255);text-decoration:underline;}"
                     "QPushButton::hover{color:rgb(97,143,255);}"
                     "QPushButton::disabled{color:black;text-decoration:none;}"));
  m_delegate = new transformmodelwidgetdelegate(m_model, nullptr);
  // A view doesn't take ownership of its delegate; the window does so here.
  m_delegate->setParent(this);
  connect(m_delegate, &transformmodelwidgetdelegate::rowsChanged, this, &transformerrorwidget::layoutchanged);
  m_table->setItemDelegate(m_delegate);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setStretchLastSection(true);
  // Column 0 holds the link buttons, which give it no width of their own: it starts at 300
  // pixels (below) and the user may widen it.
  m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
  m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  if (m_model) connect(m_model, &QAbstractItemModel::layoutChanged, this, &transformerrorwidget::layoutchanged);
  // Rows already in the model send no insert signal, so this first pass gives them their buttons
  // once the event loop runs.
  QTimer::singleShot(10, this, &transformerrorwidget::layoutchanged);

  auto* closeAction = new QAction(this);
  closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  connect(closeAction, &QAction::triggered, this, &QWidget::close);
  addAction(closeAction);

  m_table->setColumnWidth(0, 300);
  if (m_model) connect(m_model, &transformmodel::removed_id, this, &transformerrorwidget::removed_id);
}

transformerrorwidget::~transformerrorwidget() = default;

// Called at construction and again on a change of language; without a white label the product name
// is left empty.
void transformerrorwidget::retext() {
  setWindowTitle(tr("Synchronization errors"));
  m_title->setText(tr("%1 has detected the following synchronization problems")
                       .arg(WhiteLabel::Get() ? WhiteLabel::Get()->productDisplayName() : QString()));
}

// The set keeps a second call for the same row from opening it twice.
void transformerrorwidget::add_links(QModelIndex index) {
  if (m_linkedRows.contains(index.row())) return;
  m_linkedRows.insert(index.row());
  m_table->openPersistentEditor(index);
}

void transformerrorwidget::remove_links(QModelIndex index) {
  if (!m_linkedRows.remove(index.row())) return;
  m_table->closePersistentEditor(index);
}

// Buttons are rebuilt as a whole because row numbers shift. With rows 0, 1 and 2 linked and one
// removed, the closing pass visits only 0 and 1; the 2 left in the set would make add_links() skip
// the next row to get that number, hence the clear().
void transformerrorwidget::layoutchanged() {
  if (!m_model) return;
  m_model->doForEachRowAndColumn([this](const QModelIndex& i, int) { remove_links(i); }, 0);
  // Numbers of rows that went away must not keep a later row from getting its button.
  m_linkedRows.clear();
  m_model->doForEachRowAndColumn([this](const QModelIndex& i, int) { add_links(i); }, 0);
}

// The id is not needed, since the buttons of all present rows are closed. None is opened here:
// that is left to layoutchanged().
void transformerrorwidget::removed_id(int) {
  if (m_model) m_model->doForEachRowAndColumn([this](const QModelIndex& i, int) { remove_links(i); }, 0);
}

void transformerrorwidget::on_pushButton_clicked() {
  if (m_model) m_model->printDetails();
}

// The window is only hidden, so it keeps its table and its connections for the next showing.
void transformerrorwidget::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
  hide();
}

void transformerrorwidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    transformerrorwidgetLog().debug(QStringLiteral("changeEvent %1").arg(int(event->type())));
    // The cell texts come from the model, so it is translated along with the window's own title
    // and heading.
    if (m_model) m_model->retranslate();
    retext();
  }
  QWidget::changeEvent(event);
}
