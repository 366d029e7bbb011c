/*
 * Lets the user browse the backup folder and change what is excluded, holding the changes in
 * m_fsModel until they are committed or cancelled. The tree sees that model through m_proxy, so
 * indexes are mapped whenever they pass between the two. The model's modelchanged signal shows or
 * hides the bottom bar; Apply, Cancel and the close question lead to the commitExcludes or
 * cancelExcludes signal. Questions are answered through callbacks, which first check that the
 * window still exists.
 */
#include "gui/dialogs/mexcludewidget.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "gui/models/mfilesystemmodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/prompt.h"
#include "gui/widgets/onscreen.h"
#include "settings/mwsettings.h"
#include "settings/whitelabel.h"

// Both models are made without a parent, so the destructor has to dispose of them. The mountpoint
// model belongs to the caller and may be null; its connections are then left out.
MExcludeWidget::MExcludeWidget(QString path, MountpointModel* model, QWidget* parent)
    : QWidget(parent),
      m_root(path),
      m_model(model),
      m_fsModel(new MFileSystemModel(path, model, nullptr)),
      m_proxy(new MFileSystemProxyModel(nullptr)) {
  setObjectName(QStringLiteral("MExcludeWidget"));
  resize(923, 607);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);

  m_levelUpBar = new QWidget(this);
  m_levelUpBar->setObjectName(QStringLiteral("levelUpBar"));
  auto* top = new QHBoxLayout(m_levelUpBar);
  top->addSpacing(10);
  m_levelUp = new QPushButton(m_levelUpBar);
  m_levelUp->setObjectName(QStringLiteral("levelUpButton"));
  m_location = new QLabel(m_levelUpBar);
  m_location->setObjectName(QStringLiteral("locationLabel"));
  m_location->setTextFormat(Qt::PlainText);  // a local path, never markup
  top->addWidget(m_levelUp);
  top->addWidget(m_location);
  top->addStretch();
  layout->addWidget(m_levelUpBar);

  m_stack = new QStackedWidget(this);
  m_stack->setObjectName(QStringLiteral("stackedWidget"));
  auto* page = new QWidget(m_stack);
  page->setObjectName(QStringLiteral("page"));
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(pageLayout->contentsMargins().left(), 0, pageLayout->contentsMargins().right(), 0);
  m_tree = new QTreeView(page);
  m_tree->setObjectName(QStringLiteral("treeView"));
  pageLayout->addWidget(m_tree);
  auto* page2 = new QWidget(m_stack);
  page2->setObjectName(QStringLiteral("page_2"));
  auto* page2Layout = new QVBoxLayout(page2);
  m_table = new QTableView(page2);
  m_table->setObjectName(QStringLiteral("tableView"));
  page2Layout->addWidget(m_table);
  m_stack->addWidget(page);
  m_stack->addWidget(page2);
  m_stack->setCurrentIndex(0);
  layout->addWidget(m_stack);

  m_bottomBar = new QWidget(this);
  m_bottomBar->setObjectName(QStringLiteral("bottomButtonBar"));
  auto* bottom = new QHBoxLayout(m_bottomBar);
  bottom->addStretch();
  m_cancel = new QPushButton(m_bottomBar);
  m_cancel->setObjectName(QStringLiteral("CancelButton"));
  m_apply = new QPushButton(m_bottomBar);
  m_apply->setObjectName(QStringLiteral("applyButton"));
  bottom->addWidget(m_cancel);
  bottom->addWidget(m_apply);
  bottom->addSpacing(10);
  layout->addWidget(m_bottomBar);
  // Connects on_levelUpButton_clicked, on_applyButton_clicked and on_CancelButton_clicked by the
  // object names given above. The buttons must exist and be named by now, and renaming one, even
  // in letter case, cuts it off from its slot.
  QMetaObject::connectSlotsByName(this);

  // The client's own data can never be left out of, or put into, a backup from here.
  m_fsModel->dataDirectoryPath = MWSettings::instance()->appDirLocation();
  // Stays hidden until modelchanged arrives with changes pending.
  m_bottomBar->hide();
  retext();

  if (m_model) {
    connect(m_fsModel, &MFileSystemModel::updatedExcludes, m_model, &MountpointModel::updateExcludes,
            Qt::DirectConnection);
    connect(m_model, qOverload<MExcluder::MExcludes>(&MountpointModel::excludes), m_fsModel,
            &MFileSystemModel::excludes, Qt::DirectConnection);
  }
  connect(m_fsModel, &MFileSystemModel::modelchanged, this, &MExcludeWidget::modelchanged, Qt::DirectConnection);
  // These connections must stay direct: the model has then handled the signal by the time emit
  // returns, and the hasChanges() call that follows sees the new state. Queued, the bottom bar
  // would be judged by the old one.
  connect(this, &MExcludeWidget::cancelExcludes, m_fsModel, &MFileSystemModel::cancelExcludes, Qt::DirectConnection);
  connect(this, &MExcludeWidget::commitExcludes, m_fsModel, &MFileSystemModel::commitExcludes, Qt::DirectConnection);
  if (m_model) {
    connect(m_model, &MountpointModel::excludesAdded, m_fsModel, &MFileSystemModel::excludesAdded,
            Qt::DirectConnection);
    connect(m_model, &MountpointModel::excludesRemoved, m_fsModel, &MFileSystemModel::excludesRemoved,
            Qt::DirectConnection);
  }
  connect(m_tree, &QTreeView::doubleClicked, this, &MExcludeWidget::doubleClicked, Qt::DirectConnection);
  m_proxy->setSourceModel(m_fsModel);
  m_tree->setModel(m_proxy);
  m_tree->setSortingEnabled(true);
  m_tree->sortByColumn(0, Qt::AscendingOrder);

  const QModelIndex folder = m_fsModel->setCurrentPath(path, true);
  m_fsModel->refreshIndex(folder);
  // The folder's index belongs to m_fsModel and the tree accepts only indexes of m_proxy, hence
  // the mapping.
  m_tree->setRootIndex(m_proxy->mapFromSource(folder));
  m_tree->expand(m_proxy->mapFromSource(folder));

  QHeaderView* header = m_tree->header();
  // Column 0 takes what the fixed columns leave: they use 90 + 110 + 170 = 370 pixels. A stretched
  // last section would claim part of that space. The sections exist only once the tree has its
  // model, so this follows setModel().
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int c = 1; c <= 3; ++c) header->setSectionResizeMode(c, QHeaderView::Fixed);
  header->resizeSection(1, 90);
  header->resizeSection(2, 110);
  header->resizeSection(3, 170);

  m_levelUpBar->show();
  m_levelUp->setEnabled(false);  // the backup folder is the top
  m_location->setText(m_fsModel->currentPath());
  placeOnScreen(this);
}

// Paths are compared in cleaned form, so "/data/" and "/data" count as the same folder; symbolic
// links are not resolved. A root without an item counts as the top too, which stops any further
// climbing.
bool MExcludeWidget::atTop() const {
  const MFileSystemItem* item = m_fsModel->getItem(m_proxy->mapToSource(m_tree->rootIndex()));
  return !item || QDir::cleanPath(item->path()) == QDir::cleanPath(m_root);
}

MExcludeWidget::~MExcludeWidget() {
  // The tree lets go of the proxy first, because the deferred deletions happen after the widget
  // itself is gone. The proxy is queued ahead of the source model it reads from.
  m_tree->setModel(nullptr);
  m_proxy->deleteLater();
  m_fsModel->deleteLater();
}

void MExcludeWidget::retext() {
  // Without a white label the product name is empty and the title is just " - Exclusions".
  const QString product = WhiteLabel::Get() ? WhiteLabel::Get()->productDisplayName() : QString();
  setWindowTitle(tr("%1 - Exclusions").arg(product));
  m_levelUp->setText(tr("Up one level"));
  m_cancel->setText(tr("Cancel"));
  m_apply->setText(tr("Apply Changes"));
}

void MExcludeWidget::doubleClicked(QModelIndex index) {
  if (!index.isValid()) return;
  const QModelIndex source = m_proxy->mapToSource(index);
  // A double click on a file does nothing; only folders can become the root of the tree.
  if (!m_fsModel->isDir(source)) return;
  // Into the folder; "Up one level" leads back, as far as the backup folder.
  updateCurrentPath(source);
  m_tree->setRootIndex(index);
  m_levelUp->setEnabled(!atTop());
  m_location->setText(m_fsModel->absolutePath(source));
}

// Takes an index of m_fsModel, not of the proxy. The path has to be set before the refresh, which
// looks up the folder by currentPath().
void MExcludeWidget::updateCurrentPath(QModelIndex index) {
  m_fsModel->setCurrentPath(m_fsModel->absolutePath(index));
  m_fsModel->refreshIndex(m_fsModel->index(m_fsModel->currentPath(), 0));
}

void MExcludeWidget::on_levelUpButton_clicked() {
  // Above the backup folder there is nothing of it to exclude.
  if (atTop()) return;
  const QModelIndex root = m_tree->rootIndex();
  // With "/data" as the backup folder and "/data/a/b" shown, one click leads to "/data/a" and the
  // next to "/data", where the button is disabled.
  if (root.isValid()) m_tree->setRootIndex(root.parent());
  m_levelUp->setEnabled(!atTop());
  // Going up moves only the tree's root and leaves the model's current path alone, so the label is
  // taken from the root's item and not from currentPath().
  const MFileSystemItem* item = m_fsModel->getItem(m_proxy->mapToSource(m_tree->rootIndex()));
  m_location->setText(item ? item->path() : QString());
}

// Reports through done: true after the commit, false if the user declines, in which case the
// changes stay pending. It may be called before this function returns, and is not called at all if
// the window is gone when the answer comes.
void MExcludeWidget::applyAfterQuestion(std::function<void(bool)> done) {
  const QStringList leaving = m_fsModel->pendingAdditions();
  // The lambda holds a bare this, so it may run only at once or behind the check of self in the
  // callback below.
  auto apply = [this, done] {
    emit commitExcludes();
    showOrHideBottomBar();
    done(true);
  };
  // Changes that only bring items back into the backup need no warning and are committed directly.
  if (leaving.isEmpty()) {
    apply();
    return;
  }
  // What is excluded leaves the backup, and its copy leaves the account: said before it
  // happens, so that the user can still decline.
  Prompt::Box box;
  box.name = QStringLiteral("exclude-from-backup");
  box.parent = this;
  box.icon = QMessageBox::Warning;
  box.title = windowTitle();
  box.text = leaving.size() == 1 ? tr("Exclude \"%1\" from the backup?").arg(QFileInfo(leaving.first()).fileName())
                                 : tr("Exclude %1 items from the backup?").arg(leaving.size());
  box.informativeText = tr("What is excluded is no longer backed up, and its copy in your account is moved to "
                           "the Trash of your account, where you can restore it for a while.");
  // File names go into the text, so it must not be read as markup.
  box.textFormat = Qt::PlainText;
  box.buttons = {Prompt::Button{tr("Exclude"), QMessageBox::AcceptRole, QMessageBox::NoButton},
                 Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Cancel}};
  box.defaultButton = 1;
  QPointer<MExcludeWidget> self(this);
  // The choice is the position in box.buttons: 0 is Exclude, and any other value counts as
  // declining. Reordering the buttons means changing this test and defaultButton with them.
  Prompt::open(box, [self, apply, done](int choice) {
    if (!self) return;
    if (choice == 0)
      apply();
    else
      done(false);
  });
}

void MExcludeWidget::on_applyButton_clicked() {
  // The outcome is of no interest here: the window stays open either way, and a commit has already
  // updated the bar.
  applyAfterQuestion([](bool) {});
}

void MExcludeWidget::on_CancelButton_clicked() {
  emit cancelExcludes();
  // Cancel drops the pending changes but leaves the window open; the bar goes once the model
  // reports none.
  showOrHideBottomBar();
}

void MExcludeWidget::modelchanged() { showOrHideBottomBar(); }

void MExcludeWidget::showOrHideBottomBar() { m_bottomBar->setVisible(m_fsModel->hasChanges()); }

// Closing with changes pending takes two passes. The first refuses the event and asks; the answer
// may then call close() again with m_closing set, which lets the second pass through without
// another question.
void MExcludeWidget::closeEvent(QCloseEvent* event) {
  if (m_closing || !m_fsModel->hasChanges()) {
    event->accept();
    deleteLater();
    return;
  }
  // Changes the user made are not lost without a word.
  event->ignore();
  Prompt::Box box;
  box.name = QStringLiteral("exclusions-unapplied");
  box.parent = this;
  box.icon = QMessageBox::Question;
  box.title = windowTitle();
  box.text = tr("Apply your changes to the exclusions?");
  box.informativeText = tr("The changes you made in this window have not been applied yet.");
  box.buttons = {Prompt::Button{tr("Apply Changes"), QMessageBox::AcceptRole, QMessageBox::NoButton},
                 Prompt::Button{tr("Discard"), QMessageBox::DestructiveRole, QMessageBox::NoButton},
                 Prompt::Button{QString(), QMessageBox::RejectRole, QMessageBox::Cancel}};
  QPointer<MExcludeWidget> self(this);
  Prompt::open(box, [self](int choice) {
    if (!self) return;
    // The window is checked again here because applying can raise a second question, and the
    // window may be gone before that one is answered.
    auto closeNow = [self] {
      if (!self) return;
      self->m_closing = true;
      self->close();
    };
    // Apply closes only if the exclusion question is accepted too; declining it keeps the window
    // and its changes. Discard cancels the changes and then closes. Any other choice does nothing,
    // and the window stays open because the event was refused.
    if (choice == 0) {
      self->applyAfterQuestion([closeNow](bool applied) {
        if (applied) closeNow();
      });
    } else if (choice == 1) {
      emit self->cancelExcludes();
      closeNow();
    }
  });
}

void MExcludeWidget::changeEvent(QEvent* event) {
  // Only the title and button captions are redone; the questions fetch their translated texts when
  // they open.
  if (event->type() == QEvent::LanguageChange) retext();
  QWidget::changeEvent(event);
}
