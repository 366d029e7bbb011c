/*
 * Builds the widget tree of the main window in code: a menu strip, an account line, a stack of
 * four pages and two transfer footers, with the parts kept in the fields of Ui_mwGui. setupUi
 * drives the work: a page builder creates a page without a parent, setupUi puts it in the stack,
 * and the settings page does the same with its five tab builders. Object names matter as much as
 * the pointers, because style sheet selectors and the connection of slots by name rely on them.
 * Translated texts are filled in by retranslateUi, which dereferences the widgets and so has to
 * run after the builders. Qt's parent and layout ownership frees the objects along with the form;
 * nothing here deletes them.
 */
#include "gui/mainwindow/mwguiform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "gui/widgets/bandwidthlineedit.h"
#include "gui/widgets/mlabelbutton.h"
#include "gui/widgets/mouseoverwidget.h"
#include "gui/widgets/mwfolderview.h"
#include "gui/widgets/onhoverbutton.h"
#include "gui/widgets/onhoverwidget.h"

// Ignoring the event hands it to the parent widget, so turning the wheel over a combo box leaves
// its selection alone. Accepting it here, or calling the base class, would let a user change a
// setting by accident while scrolling past.
void mComboBox::wheelEvent(QWheelEvent* event) { event->ignore(); }

// Same rule as for the combo box: the wheel goes on to the parent and the slider keeps its
// position.
void mSlider::wheelEvent(QWheelEvent* event) { event->ignore(); }

namespace {

// The result has no owner until it is passed to addItem, where the layout takes it over and later
// deletes it. An item belongs in one layout, so call this again for a second gap instead of adding
// the same pointer twice.
QSpacerItem* spacer(int w, int h, QSizePolicy::Policy hp, QSizePolicy::Policy vp) {
  return new QSpacerItem(w, h, hp, vp);
}
// Takes up spare width in a row. Placed before a button it pushes the button to the right, placed
// after the controls it keeps them left, and a pair around a widget centres it. The 40 by 20 is
// just the size hint: an expanding spacer can shrink below it, so it doesn't force a wider window.
QSpacerItem* stretch() { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

// Sets the object name and hands back the same pointer with its own type, so creating, naming and
// storing an object fit in one assignment. The name has to match the one used in style sheet
// selectors and in slots of the form on_name_signal; renaming a widget breaks those links without
// a build error.
template <typename T>
T* named(T* object, const char* name) {
  // The names are plain ASCII literals, so reading them as Latin-1 gives the same characters.
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

// Creates the layout without a widget. Widgets added to it may stay parentless until addLayout
// joins it to a layout that belongs to a widget; at that point Qt gives them that widget as
// parent. A layout left out of addLayout would be neither shown nor freed.
QHBoxLayout* hbox(const char* name) { return named(new QHBoxLayout, name); }
QVBoxLayout* vbox(const char* name) { return named(new QVBoxLayout, name); }

// Margins where "default" keeps the style's value for that side.
constexpr int kDefault = -1;
// Replaces the sides given and keeps the current value for those passed as kDefault. With 11 on
// all sides, a call with kDefault, kDefault, kDefault, 5 ends at 11, 11, 11, 5. For a layout made
// by hbox or vbox, which isn't yet a widget's own layout, Qt reports 0 as the current value, so
// kDefault means 0 there and not the style's margin.
void margins(QLayout* layout, int l, int t, int r, int b) {
  int dl, dt, dr, db;
  // The old values have to be read first because setContentsMargins takes the four sides together
  // and can't skip one.
  layout->getContentsMargins(&dl, &dt, &dr, &db);
  // Writing the sides turns the ones read from the style into explicit values, so a later change
  // of style no longer moves them.
  layout->setContentsMargins(l == kDefault ? dl : l, t == kDefault ? dt : t, r == kDefault ? dr : r,
                             b == kDefault ? db : b);
}

// Makes a complete policy from scratch, so setting it on a widget replaces the stretch factors
// too. Qt accepts stretch factors from 0 to 255; with 0 a widget gets no share of the spare space
// as long as a neighbour has a factor above 0.
QSizePolicy policy(QSizePolicy::Policy h, QSizePolicy::Policy v, int hs = 0, int vs = 0) {
  QSizePolicy p(h, v);
  p.setHorizontalStretch(hs);
  p.setVerticalStretch(vs);
  return p;
}

// A row label of the general tab: right-aligned, at least 190 wide.
QLabel* rowLabel(const char* name, bool fixedPolicy) {
  // The label starts without a parent and gets one when its row layout is joined to the page.
  auto* l = named(new QLabel, name);
  // A fixed width policy holds the label at its size hint, but not below the 190 minimum. Without
  // it QLabel keeps its preferred policy and may grow when the row has room. Either way the
  // controls of the rows line up while the label texts fit in 190; a longer translation pushes its
  // own control to the right.
  if (fixedPolicy) l->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Preferred));
  l->setMinimumWidth(190);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Counterpart of rowLabel for the manual proxy box, with a narrower 100 minimum so that the host,
// username and password edits start at the same x position. The default size policy is kept.
QLabel* proxyLabel(const char* name) {
  auto* l = named(new QLabel, name);
  l->setMinimumWidth(100);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// An empty widget that serves as elastic space between the rate labels of the bandwidth tab. It is
// a widget and not a spacer item because its stretch factor is read back from the size policy when
// the row is put together.
QWidget* filler(const char* name, int stretchFactor) {
  auto* w = named(new QWidget, name);
  w->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, stretchFactor));
  return w;
}

// One rate label above a bandwidth slider. It has no parent yet; the bandwidth builder gives it
// one.
QLabel* tick(const char* name, const char* text, Qt::Alignment align, int stretchFactor = 0) {
  auto* l = named(new QLabel(QString::fromLatin1(text)), name);
  l->setAlignment(align);
  // Zero means no policy is set and the label keeps its default one, whose stretch is also 0. The
  // row then gives it about the width of its text and shares the rest among the widgets that have
  // a factor.
  if (stretchFactor) l->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, stretchFactor));
  return l;
}

// Common look of the file browser, upload and download tables: no grid, no button in the corner,
// and headers that don't change when cells are selected. It sets no selection mode, row height or
// drag behaviour, as the three tables differ there.
void setupTable(QTableView* view) {
  view->setShowGrid(false);
  view->setCornerButtonEnabled(false);
  view->horizontalHeader()->setHighlightSections(false);
  // With this off, the last column keeps the width it is given and is not widened to fill the
  // view.
  view->horizontalHeader()->setStretchLastSection(false);
}

// Template for the style of a footer bar. The marker %1 stands for the bar's object name and
// occurs twice; a single arg() call replaces both, so for "uploadbar" the first selector becomes
// QWidget#uploadbar:hover. Limiting the rules to that id keeps the border and gradient off the
// labels inside the bar. Any percent sign followed by a digit added here would be taken as another
// marker.
const char* kFooterStyle =
    "QWidget#%1:hover { border: 1px inset #535353; border-radius: 5px; color: #a6a6a6;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 #b8b8b8); }"
    "QWidget#%1:checked { border: 1px inset #535353; border-radius: 5px; color: #a6a6a6;"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 #989898); }";

}  // namespace

// Meant to run once for a form. A second call would create a whole new set of widgets and
// overwrite the pointers to the first set, while the form would keep its first layout. The order
// of the calls below is also the order on screen, from top to bottom.
void Ui_mwGui::setupUi(QWidget* form) {
  // A name already set by the caller is left alone, so its own selectors keep working.
  if (form->objectName().isEmpty()) form->setObjectName(QStringLiteral("mwGui"));
  form->resize(645, 600);
  form->setMinimumSize(645, 600);
  form->setWindowTitle(QStringLiteral("Molvo Online Backup"));
  // A style sheet set on the form applies to its descendants too, so these header and button rules
  // also reach the tables and buttons on the pages. Rules set on a widget further down take
  // precedence over them.
  form->setStyleSheet(
      QStringLiteral("QHeaderView::section { height: 25px; padding-left: 5px; text-align: left; }"
                     "QPushButton { font-size: 13px; }"));

  // Passing the form installs this as the form's own layout. It stays open through the whole
  // setup: the menu frame, account row, page stack and, from setupFooters, both footers are
  // appended to it.
  verticalLayout_31 = named(new QVBoxLayout(form), "verticalLayout_31");
  verticalLayout_31->setSpacing(0);
  verticalLayout_31->setContentsMargins(0, 0, 0, 12);

  menuFrame = named(new QFrame(form), "menuFrame");
  // Equal minimum and maximum heights pin the strip at 70, while QWIDGETSIZE_MAX in the next line
  // leaves the width without a limit.
  menuFrame->setMinimumSize(0, 70);
  menuFrame->setMaximumSize(QWIDGETSIZE_MAX, 70);
  menuFrame->setLineWidth(0);
  verticalLayout_31->addWidget(menuFrame);

  horizontalLayout_3 = hbox("horizontalLayout_3");
  accountLeftSpacer = spacer(12, 20, QSizePolicy::Preferred, QSizePolicy::Minimum);
  horizontalLayout_3->addItem(accountLeftSpacer);
  // Absorbs the spare width, which moves the account and upgrade labels to the right edge, 12
  // pixels short of it because of the fixed spacer added last.
  accountStretch = stretch();
  horizontalLayout_3->addItem(accountStretch);
  AccountInfoLabel = named(new MLabelButton(form), "AccountInfoLabel");
  // The selector repeats the object name given in the line above and has to change along with it.
  AccountInfoLabel->setStyleSheet(
      QStringLiteral("#AccountInfoLabel { margin-top: 5px; font-size: 12px; font-weight: bold; color: rgb(26, 37, 74); }"));
  AccountInfoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A clicked link is reported through the linkActivated signal and isn't opened in the browser by
  // the label itself.
  AccountInfoLabel->setOpenExternalLinks(false);
  // Links can be reached by mouse and keyboard, but the text can't be selected, since no text
  // selection flag is included.
  AccountInfoLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  AccountInfoLabel->setText(QStringLiteral("someone@example.com  ::  1.2 GB of 5 GB used"));
  horizontalLayout_3->addWidget(AccountInfoLabel);
  UpgradeLinkLabel = named(new MLabelButton(form), "UpgradeLinkLabel");
  UpgradeLinkLabel->setStyleSheet(
      QStringLiteral("#UpgradeLinkLabel { margin-top: 5px; font-size: 12px; font-weight: bold; color: rgb(26, 37, 74); }"));
  UpgradeLinkLabel->setIndent(0);
  UpgradeLinkLabel->setText(QStringLiteral("TextLabel"));
  horizontalLayout_3->addWidget(UpgradeLinkLabel);
  accountRightSpacer = spacer(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
  horizontalLayout_3->addItem(accountRightSpacer);
  verticalLayout_31->addLayout(horizontalLayout_3);

  // The order of the addWidget calls below fixes the page numbers: 0 backup, 1 file browser, 2
  // transfers, 3 settings. Code that switches pages by number, such as setCurrentIndex further
  // down, depends on it, so a new page is best added at the end.
  stackedWidget = named(new QStackedWidget(form), "stackedWidget");
  // A page builder has to run before the addWidget call that follows it, as it is what fills the
  // page pointer. The page has no parent until the stack adopts it.
  setupBackupPage();
  stackedWidget->addWidget(backuppage);
  setupBrowserPage();
  stackedWidget->addWidget(stackedWidgetPage1);
  setupTransfersPage();
  stackedWidget->addWidget(stackedWidgetPage2);
  setupSettingsPage();
  stackedWidget->addWidget(settingspage);
  verticalLayout_31->addWidget(stackedWidget);

  // Called after the stack is in the form's layout so that the footers come below the pages.
  setupFooters(form);

  // Needs the pages, tabs and footers to be complete, because it writes through their pointers
  // without checking for null.
  retranslateUi(form);
  // State right after setup: the settings page (3) is in front, the transfers page has its
  // downloads tab (1) selected, and the settings show the general tab (0). These come after the
  // pages and tabs were added, since an index that doesn't exist yet would have no effect.
  stackedWidget->setCurrentIndex(3);
  tabWidget->setCurrentIndex(1);
  tabWidget_2->setCurrentIndex(0);
  // Looks through the form's children by object name and connects their signals to slots of the
  // form named on_name_signal. It has to come last: a widget that isn't yet a descendant of the
  // form wouldn't be found.
  QMetaObject::connectSlotsByName(form);
}

// Page 0 of the stack: the folder view on top and a row of buttons below it. The delete and
// exclude buttons carry the generic names pushButton_2 and pushButton_3; their captions are set in
// retranslateUi.
void Ui_mwGui::setupBackupPage() {
  backuppage = named(new QWidget, "backuppage");
  verticalLayout_7 = named(new QVBoxLayout(backuppage), "verticalLayout_7");
  // Only the bottom margin is set to 5; the other sides stay at the style's margin, as this layout
  // belongs to the page itself.
  margins(verticalLayout_7, kDefault, kDefault, kDefault, 5);
  verticalLayout_6 = vbox("verticalLayout_6");
  folderView = named(new mwFolderView(backuppage), "folderView");
  // A right click emits customContextMenuRequested instead of opening a menu by itself, so a menu
  // appears only if something handles that signal.
  folderView->setContextMenuPolicy(Qt::CustomContextMenu);
  // An item goes into editing on a double click, or on a click when it is already selected. Keys
  // such as F2 don't start an edit, as their trigger isn't in the set.
  folderView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
  // Drops from outside are accepted, but no drag can start in this view.
  folderView->setDragDropMode(QAbstractItemView::DropOnly);
  folderView->setSelectionMode(QAbstractItemView::SingleSelection);
  folderView->setSelectionBehavior(QAbstractItemView::SelectRows);
  verticalLayout_6->addWidget(folderView);
  horizontalLayout_4 = hbox("horizontalLayout_4");
  addFolderButtpn = named(new QPushButton(backuppage), "addFolderButtpn");
  // Without focus, a click on the button leaves the keyboard focus where it was, for instance in
  // the folder view. The price is that the button can't be reached with Tab. The same setting is
  // used for many buttons and combo boxes below.
  addFolderButtpn->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_4->addWidget(addFolderButtpn);
  pushButton_2 = named(new QPushButton(backuppage), "pushButton_2");
  pushButton_2->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_4->addWidget(pushButton_2);
  pushButton_3 = named(new QPushButton(backuppage), "pushButton_3");
  pushButton_3->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_4->addWidget(pushButton_3);
  // Divides the row: the folder buttons stay on the left, and the pause and debug buttons added
  // after this go to the right.
  folderButtonsStretch = stretch();
  horizontalLayout_4->addItem(folderButtonsStretch);
  pauseButton = named(new QPushButton(backuppage), "pauseButton");
  pauseButton->setText(QStringLiteral("Pause Molvo..."));
  horizontalLayout_4->addWidget(pauseButton);
  debug_button_2 = named(new QPushButton(backuppage), "debug_button_2");
  horizontalLayout_4->addWidget(debug_button_2);
  debug_button = named(new QPushButton(backuppage), "debug_button");
  debug_button->setText(QStringLiteral("debug_button"));
  horizontalLayout_4->addWidget(debug_button);
  verticalLayout_6->addLayout(horizontalLayout_4);
  verticalLayout_7->addLayout(verticalLayout_6);
}

// Page 1 of the stack: a breadcrumb strip, the table of files and a download button. The strip is
// created as an empty widget, so it takes up hardly any room until it is given contents.
void Ui_mwGui::setupBrowserPage() {
  stackedWidgetPage1 = named(new QWidget, "stackedWidgetPage1");
  verticalLayout_4 = named(new QVBoxLayout(stackedWidgetPage1), "verticalLayout_4");
  breadCrumbView = named(new QWidget(stackedWidgetPage1), "breadCrumbView");
  verticalLayout_4->addWidget(breadCrumbView);
  tableView = named(new QTableView(stackedWidgetPage1), "tableView");
  // Sets the view's built-in showDropIndicator property by name. Together with the drag settings
  // below it turns drag and drop off for this table in both directions.
  tableView->setProperty("showDropIndicator", QVariant(false));
  tableView->setDragEnabled(false);
  tableView->setDragDropOverwriteMode(false);
  tableView->setDragDropMode(QAbstractItemView::NoDragDrop);
  tableView->setDefaultDropAction(Qt::IgnoreAction);
  tableView->setAlternatingRowColors(false);
  // Several rows can be picked with Ctrl or Shift, and SelectRows makes a click on one cell take
  // its whole row.
  tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
  setupTable(tableView);
  // The vertical header decides the row height, here 44. The equal minimum in the next line keeps
  // a row from being dragged smaller than that, though it can still be made taller.
  tableView->verticalHeader()->setDefaultSectionSize(44);
  tableView->verticalHeader()->setMinimumSectionSize(44);
  verticalLayout_4->addWidget(tableView);
  horizontalLayout_32 = hbox("horizontalLayout_32");
  horizontalLayout_32->setSpacing(0);
  // Keeps the download button at the right edge of its row.
  downloadButtonStretch = stretch();
  horizontalLayout_32->addItem(downloadButtonStretch);
  startDownloadButton = named(new QPushButton(stackedWidgetPage1), "startDownloadButton");
  startDownloadButton->setMinimumSize(0, 29);
  startDownloadButton->setMaximumSize(QWIDGETSIZE_MAX, 29);
  horizontalLayout_32->addWidget(startDownloadButton);
  verticalLayout_4->addLayout(horizontalLayout_32);
}

// Page 2 of the stack: a tab widget with the upload queue at index 0 and the download queue at
// index 1. The tabs are added with empty titles, which retranslateUi fills in by looking up the
// page widget.
void Ui_mwGui::setupTransfersPage() {
  stackedWidgetPage2 = named(new QWidget, "stackedWidgetPage2");
  verticalLayout_8 = named(new QVBoxLayout(stackedWidgetPage2), "verticalLayout_8");
  verticalLayout_8->setSpacing(0);
  tabWidget = named(new QTabWidget(stackedWidgetPage2), "tabWidget");
  tabWidget->setFocusPolicy(Qt::NoFocus);
  tabWidget->setTabShape(QTabWidget::Rounded);
  tabWidget->setDocumentMode(false);

  uploadTab = named(new QWidget, "uploadTab");
  verticalLayout_9 = named(new QVBoxLayout(uploadTab), "verticalLayout_9");
  verticalLayout_9->setSpacing(0);
  verticalLayout_9->setContentsMargins(10, 5, 10, 0);
  uploadTableView = named(new QTableView(uploadTab), "uploadTableView");
  uploadTableView->setFrameShadow(QFrame::Sunken);
  // The upload list is for viewing: no editing here, and no selection two lines below. The
  // SelectRows setting has nothing to act on as long as the mode is NoSelection.
  uploadTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  uploadTableView->setAlternatingRowColors(true);
  uploadTableView->setSelectionMode(QAbstractItemView::NoSelection);
  uploadTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
  setupTable(uploadTableView);
  uploadTableView->setGridStyle(Qt::NoPen);
  // With wrapping off, a long text is shortened with an ellipsis on one line, which fits the low
  // 17 pixel rows.
  uploadTableView->setWordWrap(false);
  // A hidden vertical header still controls the row heights, so the default section size set next
  // applies even though no row numbers are shown.
  uploadTableView->verticalHeader()->setVisible(false);
  uploadTableView->verticalHeader()->setDefaultSectionSize(17);
  verticalLayout_9->addWidget(uploadTableView);
  horizontalLayout_6 = hbox("horizontalLayout_6");
  uploadButtonStretch = stretch();
  horizontalLayout_6->addItem(uploadButtonStretch);
  uploadTableViewButton1 = named(new QPushButton(uploadTab), "uploadTableViewButton1");
  uploadTableViewButton1->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_6->addWidget(uploadTableViewButton1);
  verticalLayout_9->addLayout(horizontalLayout_6);
  tabWidget->addTab(uploadTab, QString());

  downloadTab = named(new QWidget, "downloadTab");
  verticalLayout_5 = named(new QVBoxLayout(downloadTab), "verticalLayout_5");
  verticalLayout_5->setSpacing(0);
  verticalLayout_5->setContentsMargins(10, 5, 10, 0);
  downloadTableView = named(new QTableView(downloadTab), "downloadTableView");
  // Set on the view, so these rules reach progress bars inside this table but not the ones in the
  // footers, which aren't its children.
  downloadTableView->setStyleSheet(QStringLiteral(
      "QProgressBar:horizontal { border: 1px solid gray; border-radius: 3px; background: white; padding: 1px; }"
      "QProgressBar::chunk:horizontal { background: qlineargradient(x1: 0, y1: 0.5, x2: 1, y2: 0.5,"
      " stop: 0 green, stop: 1 white); }"));
  // Tab moves the focus out of the table and not from cell to cell.
  downloadTableView->setTabKeyNavigation(false);
  downloadTableView->setDragDropOverwriteMode(false);
  downloadTableView->setAlternatingRowColors(true);
  // No selection mode is set here, so the table keeps Qt's default extended selection. Unlike the
  // upload rows, download rows can be selected, several at a time.
  downloadTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
  setupTable(downloadTableView);
  downloadTableView->setWordWrap(false);
  downloadTableView->verticalHeader()->setVisible(false);
  downloadTableView->verticalHeader()->setDefaultSectionSize(17);
  verticalLayout_5->addWidget(downloadTableView);
  horizontalLayout_5 = hbox("horizontalLayout_5");
  clearDownloadsStretch = stretch();
  horizontalLayout_5->addItem(clearDownloadsStretch);
  clearDownloadsButton = named(new QPushButton(downloadTab), "clearDownloadsButton");
  clearDownloadsButton->setFocusPolicy(Qt::NoFocus);
  clearDownloadsButton->setText(QStringLiteral("Clear download queue"));
  horizontalLayout_5->addWidget(clearDownloadsButton);
  verticalLayout_5->addLayout(horizontalLayout_5);
  tabWidget->addTab(downloadTab, QString());

  verticalLayout_8->addWidget(tabWidget);
}

// Page 3 of the stack. The nesting is page, scroll area, its contents widget, settingsWidget and
// finally the tab widget, with margins of 0 on the inner layers so that only the page's own margin
// shows.
void Ui_mwGui::setupSettingsPage() {
  settingspage = named(new QWidget, "settingspage");
  verticalLayout_10 = named(new QVBoxLayout(settingspage), "verticalLayout_10");
  scrollArea = named(new QScrollArea(settingspage), "scrollArea");
  scrollArea->setFrameShape(QFrame::NoFrame);
  scrollArea->setFrameShadow(QFrame::Plain);
  scrollArea->setLineWidth(0);
  // Both scroll bars are hidden, so contents that don't fit give no visible hint of it. Keep new
  // tabs within the height of the smallest window.
  scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The contents widget follows the size of the viewport, though it isn't made smaller than its
  // own minimum. Without this it would stay at its size hint and the tabs wouldn't grow with the
  // window.
  scrollArea->setWidgetResizable(true);
  scrollAreaWidgetContents = named(new QWidget, "scrollAreaWidgetContents");
  verticalLayout_14 = named(new QVBoxLayout(scrollAreaWidgetContents), "verticalLayout_14");
  verticalLayout_14->setSpacing(0);
  verticalLayout_14->setContentsMargins(0, 0, 0, 0);
  settingsWidget = named(new QWidget(scrollAreaWidgetContents), "settingsWidget");
  settingsWidget->setSizePolicy(policy(QSizePolicy::Expanding, QSizePolicy::Expanding));
  verticalLayout_13 = named(new QVBoxLayout(settingsWidget), "verticalLayout_13");
  verticalLayout_13->setSpacing(0);
  verticalLayout_13->setContentsMargins(0, 0, 0, 0);
  tabWidget_2 = named(new QTabWidget(settingsWidget), "tabWidget_2");
  tabWidget_2->setFocusPolicy(Qt::NoFocus);
  // Set on the tab widget, so the bold, transparent titles apply to group boxes within the
  // settings tabs. A group box anywhere else in the window isn't touched.
  tabWidget_2->setStyleSheet(QStringLiteral(
      "QGroupBox { font-weight: bold; }"
      "QGroupBox::title { background-color: rgba(255, 255, 255, 0); margin-bottom: 4px; }"));
  // As with the pages, a tab builder fills its page pointer and addTab then takes ownership. The
  // sequence gives the tab numbers: 0 general, 1 bandwidth, 2 schedule, 3 proxy, 4 sync. The
  // titles stay empty until retranslateUi sets them.
  setupGeneralTab();
  tabWidget_2->addTab(hovertab, QString());
  setupBandwidthTab();
  tabWidget_2->addTab(tab_3, QString());
  setupScheduleTab();
  tabWidget_2->addTab(tab_4, QString());
  setupProxyTab();
  tabWidget_2->addTab(tab_2, QString());
  setupSyncTab();
  tabWidget_2->addTab(syncTab, QString());
  verticalLayout_13->addWidget(tabWidget_2);
  verticalLayout_14->addWidget(settingsWidget);
  // Done after the contents widget has its layout. Qt asks for this order: a layout added to the
  // widget after setWidget would leave the contents invisible unless they are shown by hand.
  scrollArea->setWidget(scrollAreaWidgetContents);
  verticalLayout_10->addWidget(scrollArea);
}

// Settings tab 0, made of two group boxes. The rows share one pattern: a right-aligned label from
// rowLabel, the control, and a stretch that keeps the control beside its label.
void Ui_mwGui::setupGeneralTab() {
  hovertab = named(new OnHoverWidget, "hovertab");
  verticalLayout_15 = named(new QVBoxLayout(hovertab), "verticalLayout_15");
  verticalLayout_15->setSpacing(5);
  margins(verticalLayout_15, kDefault, kDefault, kDefault, 0);

  groupBox_4 = named(new QGroupBox(hovertab), "groupBox_4");
  // Clicking an empty spot in the box gives it the focus and so takes it away from the control
  // that had it. The same holds for s_g_box.
  groupBox_4->setFocusPolicy(Qt::ClickFocus);
  horizontalLayout_24 = named(new QHBoxLayout(groupBox_4), "horizontalLayout_24");
  horizontalLayout_24->setSpacing(0);
  margins(horizontalLayout_24, kDefault, 2, kDefault, 2);
  s_g_box = named(new QWidget(groupBox_4), "s_g_box");
  // The fixed policy keeps the column at its size hint with 550 as the lower limit, so the rows
  // don't spread out in a wide window.
  s_g_box->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Preferred, 1));
  s_g_box->setMinimumWidth(550);
  s_g_box->setFocusPolicy(Qt::ClickFocus);
  verticalLayout_17 = named(new QVBoxLayout(s_g_box), "verticalLayout_17");
  verticalLayout_17->setSpacing(0);

  horizontalLayout_10 = hbox("horizontalLayout_10");
  horizontalLayout_10->setSpacing(5);
  label_2 = rowLabel("label_2", true);
  horizontalLayout_10->addWidget(label_2);
  s_languageCombobox = named(new mComboBox(s_g_box), "s_languageCombobox");
  s_languageCombobox->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_10->addWidget(s_languageCombobox);
  languageStretch = stretch();
  horizontalLayout_10->addItem(languageStretch);
  verticalLayout_17->addLayout(horizontalLayout_10);

  horizontalLayout_11 = hbox("horizontalLayout_11");
  horizontalLayout_11->setSpacing(5);
  label_3 = rowLabel("label_3", true);
  label_3->setText(QStringLiteral("At startup: "));
  horizontalLayout_11->addWidget(label_3);
  s_launchatStartUpCheckbox = named(new QCheckBox(s_g_box), "s_launchatStartUpCheckbox");
  // The stretch factor of 1 lets the check box take the spare width of this row ahead of the
  // spacer behind it, whose factor is 0.
  s_launchatStartUpCheckbox->setSizePolicy(policy(QSizePolicy::Minimum, QSizePolicy::Fixed, 1));
  s_launchatStartUpCheckbox->setFocusPolicy(Qt::NoFocus);
  s_launchatStartUpCheckbox->setText(QStringLiteral("Launch at startup"));
  horizontalLayout_11->addWidget(s_launchatStartUpCheckbox);
  startupStretch = stretch();
  horizontalLayout_11->addItem(startupStretch);
  verticalLayout_17->addLayout(horizontalLayout_11);

  horizontalLayout_12 = hbox("horizontalLayout_12");
  horizontalLayout_12->setSpacing(5);
  label_4 = rowLabel("label_4", false);
  horizontalLayout_12->addWidget(label_4);
  s_includehiddenfilesCheckbox = named(new QCheckBox(s_g_box), "s_includehiddenfilesCheckbox");
  s_includehiddenfilesCheckbox->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_12->addWidget(s_includehiddenfilesCheckbox);
  hiddenStretch = stretch();
  horizontalLayout_12->addItem(hiddenStretch);
  verticalLayout_17->addLayout(horizontalLayout_12);

  horizontalLayout_30 = hbox("horizontalLayout_30");
  horizontalLayout_30->setSpacing(5);
  label_7 = rowLabel("label_7", false);
  horizontalLayout_30->addWidget(label_7);
  s_notifyOnCompletedTransferCheckBox = named(new QCheckBox(s_g_box), "s_notifyOnCompletedTransferCheckBox");
  horizontalLayout_30->addWidget(s_notifyOnCompletedTransferCheckBox);
  notifyStretch = stretch();
  horizontalLayout_30->addItem(notifyStretch);
  verticalLayout_17->addLayout(horizontalLayout_30);

  horizontalLayout_9 = hbox("horizontalLayout_9");
  horizontalLayout_9->setSpacing(5);
  label = rowLabel("label", true);
  label->setMaximumWidth(250);
  label->setFocusPolicy(Qt::ClickFocus);
  horizontalLayout_9->addWidget(label);
  s_transferrateCombobox = named(new mComboBox(s_g_box), "s_transferrateCombobox");
  s_transferrateCombobox->setFocusPolicy(Qt::ClickFocus);
  // Unit choices by index: 0 is KB/s, 1 is Kbit/s. Code that stores or compares the index depends
  // on this order. The texts are set once here and don't pass through translate.
  s_transferrateCombobox->insertItems(0, {QStringLiteral("KB/s"), QStringLiteral("Kbit/s")});
  horizontalLayout_9->addWidget(s_transferrateCombobox);
  rateUnitStretch = stretch();
  horizontalLayout_9->addItem(rateUnitStretch);
  verticalLayout_17->addLayout(horizontalLayout_9);

  // This row has a widget of its own, so its label and check box can be hidden or disabled with
  // one call. The rows above are bare layouts, which have no such switch.
  windows_use_scaling_widget = named(new QWidget(s_g_box), "windows_use_scaling_widget");
  horizontalLayout_46 = named(new QHBoxLayout(windows_use_scaling_widget), "horizontalLayout_46");
  horizontalLayout_46->setSpacing(5);
  // A widget's own layout starts with the style's margins, while the nested row layouts have none.
  // Zeroing them keeps this row in line with the others.
  horizontalLayout_46->setContentsMargins(0, 0, 0, 0);
  l_use_windows_scaling = rowLabel("l_use_windows_scaling", true);
  horizontalLayout_46->addWidget(l_use_windows_scaling);
  s_use_windows_scaling_checkbox = named(new QCheckBox(windows_use_scaling_widget), "s_use_windows_scaling_checkbox");
  s_use_windows_scaling_checkbox->setText(QStringLiteral("Use windows desktop scaling"));
  horizontalLayout_46->addWidget(s_use_windows_scaling_checkbox);
  scalingStretch = stretch();
  horizontalLayout_46->addItem(scalingStretch);
  verticalLayout_17->addWidget(windows_use_scaling_widget);

  horizontalLayout_24->addWidget(s_g_box);
  verticalLayout_15->addWidget(groupBox_4);

  groupBox_6 = named(new QGroupBox(hovertab), "groupBox_6");
  horizontalLayout_40 = named(new QHBoxLayout(groupBox_6), "horizontalLayout_40");
  margins(horizontalLayout_40, kDefault, 2, kDefault, 2);
  // This stretch and the one added after widget_2 share the spare width equally, which centres the
  // column.
  otherLeftStretch = stretch();
  horizontalLayout_40->addItem(otherLeftStretch);
  widget_2 = named(new QWidget(groupBox_6), "widget_2");
  widget_2->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Preferred));
  widget_2->setMinimumWidth(550);
  verticalLayout_38 = named(new QVBoxLayout(widget_2), "verticalLayout_38");
  verticalLayout_38->setSpacing(0);
  horizontalLayout_42 = hbox("horizontalLayout_42");
  horizontalLayout_42->setSpacing(5);
  margins(horizontalLayout_42, kDefault, 0, kDefault, kDefault);
  label_12 = rowLabel("label_12", true);
  horizontalLayout_42->addWidget(label_12);
  showLogButton = named(new OnHoverButton(widget_2), "showLogButton");
  horizontalLayout_42->addWidget(showLogButton);
  logStretch = stretch();
  horizontalLayout_42->addItem(logStretch);
  verticalLayout_38->addLayout(horizontalLayout_42);
  horizontalLayout_13 = hbox("horizontalLayout_13");
  horizontalLayout_13->setSpacing(5);
  label_13 = rowLabel("label_13", true);
  horizontalLayout_13->addWidget(label_13);
  s_unlinkPushbutton = named(new QPushButton(widget_2), "s_unlinkPushbutton");
  s_unlinkPushbutton->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_13->addWidget(s_unlinkPushbutton);
  unlinkStretch = stretch();
  horizontalLayout_13->addItem(unlinkStretch);
  verticalLayout_38->addLayout(horizontalLayout_13);
  horizontalLayout_40->addWidget(widget_2);
  otherRightStretch = stretch();
  horizontalLayout_40->addItem(otherRightStretch);
  verticalLayout_15->addWidget(groupBox_6);

  // Takes the spare height of the tab, so the group boxes stay together at the top instead of
  // being pulled apart.
  generalBottomSpacer = spacer(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout_15->addItem(generalBottomSpacer);
}

// Settings tab 1. The upload and download boxes have the same structure and differ in names, label
// texts and target fields, so one lambda builds both from a Group description.
void Ui_mwGui::setupBandwidthTab() {
  tab_3 = named(new QWidget, "tab_3");
  verticalLayout_26 = named(new QVBoxLayout(tab_3), "verticalLayout_26");

  // Describes one box: where to store the created objects and what to call them. The pointer
  // members are references to the fields of Ui_mwGui, so an assignment through them sets the field
  // itself, even when the Group is passed by value. The nine label and filler members t0 to t4 and
  // f0 to f3 are read by the builder and must be set beforehand; the other pointers are written by
  // it and may be unset before.
  struct Group {
    QGroupBox*& box;
    const char* boxName;
    QHBoxLayout*& l1;
    const char* n1;
    QVBoxLayout*& l2;
    const char* n2;
    QVBoxLayout*& l3;
    const char* n3;
    QHBoxLayout*& l4;
    const char* n4;
    QVBoxLayout*& l5;
    const char* n5;
    QHBoxLayout*& l6;
    const char* n6;
    QLabel*& caption;
    const char* captionName;
    QSpacerItem*& captionSpacer;
    QHBoxLayout*& ticks;
    const char* ticksName;
    QLabel*& t0;
    QWidget*& f0;
    QLabel*& t1;
    QWidget*& f1;
    QLabel*& t2;
    QWidget*& f2;
    QLabel*& t3;
    QWidget*& f3;
    QLabel*& t4;
    mSlider*& slider;
    const char* sliderName;
    QSpacerItem*& sliderSpacer;
    QHBoxLayout*& threads;
    const char* threadsName;
    mComboBox*& combo;
    const char* comboName;
    QLabel*& threadsLabel;
    const char* threadsLabelName;
    QSpacerItem*& threadsStretch;
    QVBoxLayout*& editorLayout;
    const char* editorLayoutName;
    BandwidthLineEdit*& editor;
    const char* editorName;
  };

  // Nests the layouts from the outside in. l1 is the box's row: on the left the column l2 and l3,
  // on the right the rate editor. Inside l3, l4 wraps l5, which stacks the caption, the rate
  // labels and the slider, and the thread selector comes beneath. Creating and joining are
  // separate steps, so an object has to exist before the add call that uses it.
  auto build = [this](Group g, bool upload) {
    g.box = named(new QGroupBox(tab_3), g.boxName);
    g.box->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    // Both boxes have a fixed height of 170, so spare height in the tab goes to the spacer at the
    // bottom. A taller control added inside would be squeezed and not enlarge the box.
    g.box->setFixedHeight(170);
    g.l1 = named(new QHBoxLayout(g.box), g.n1);
    g.l2 = vbox(g.n2);
    g.l2->setSpacing(0);
    margins(g.l2, kDefault, kDefault, kDefault, 0);
    g.l3 = vbox(g.n3);
    g.l3->setSpacing(0);
    g.l4 = hbox(g.n4);
    g.l4->setSpacing(0);
    margins(g.l4, kDefault, kDefault, 0, kDefault);
    g.l5 = vbox(g.n5);
    g.l5->setSpacing(0);
    g.l6 = hbox(g.n6);
    g.l6->setSpacing(0);
    // Zeroes the left, right and bottom margins and writes back the top value the layout already
    // reports.
    g.l6->setContentsMargins(0, g.l6->contentsMargins().top(), 0, 0);
    g.caption = named(new QLabel(g.box), g.captionName);
    g.caption->setMinimumHeight(30);
    g.caption->setMargin(0);
    g.caption->setIndent(0);
    g.l6->addWidget(g.caption);
    g.l5->addLayout(g.l6);
    g.captionSpacer = spacer(3, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
    g.l5->addItem(g.captionSpacer);
    g.ticks = hbox(g.ticksName);
    g.ticks->setSpacing(0);
    margins(g.ticks, kDefault, 0, kDefault, kDefault);
    // Labels and fillers alternate from left to right, beginning and ending with a label. The list
    // has QWidget pointers because its elements need one common type. A null entry would crash in
    // the next line, hence the need to create these nine first.
    for (QWidget* w : {static_cast<QWidget*>(g.t0), static_cast<QWidget*>(g.f0), static_cast<QWidget*>(g.t1),
                       static_cast<QWidget*>(g.f1), static_cast<QWidget*>(g.t2), static_cast<QWidget*>(g.f2),
                       static_cast<QWidget*>(g.t3), static_cast<QWidget*>(g.f3), static_cast<QWidget*>(g.t4)}) {
      w->setParent(g.box);
      // Passes on the factor stored by tick or filler as the row's stretch. The factors are 0, 15,
      // 9, 14, 0, 15, 9, 12, 0, which add up to 74. When 740 pixels are left after the three
      // labels with factor 0, one unit is about 10 pixels and the others get 150, 90, 140, 150, 90
      // and 120. This brings the labels close to the slider's tick marks, so changing one factor
      // shifts all of them.
      g.ticks->addWidget(w, w->sizePolicy().horizontalStretch());
    }
    g.l5->addLayout(g.ticks);
    g.slider = named(new mSlider(g.box), g.sliderName);
    g.slider->setSizePolicy(policy(QSizePolicy::Expanding, QSizePolicy::Fixed));
    g.slider->setFocusPolicy(Qt::NoFocus);
    g.slider->setOrientation(Qt::Horizontal);
    // The value is a position from 0 to 100 and not a rate. The labels above don't rise evenly:
    // for uploads 128 KB/s belongs to the mark at 25 and 655 KB/s to the one at 75, so a rate
    // can't be had by simple scaling.
    g.slider->setRange(0, 100);
    // A page step equals the tick interval, so a click on the groove moves from one mark to the
    // next: 0, 25, 50, 75, 100.
    g.slider->setPageStep(25);
    g.slider->setValue(0);
    // With tracking on, valueChanged is emitted during the drag and not just on release, so
    // whatever is connected to it should be cheap to run often.
    g.slider->setTracking(true);
    g.slider->setTickPosition(QSlider::TicksAbove);
    g.slider->setTickInterval(25);
    g.l5->addWidget(g.slider);
    g.sliderSpacer = spacer(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
    g.l5->addItem(g.sliderSpacer);
    g.l4->addLayout(g.l5);
    g.l3->addLayout(g.l4);
    g.threads = hbox(g.threadsName);
    g.combo = named(new mComboBox(g.box), g.comboName);
    g.combo->setFocusPolicy(Qt::NoFocus);
    // The text is the number of transfers and the index is one less: index 0 means 1, index 5
    // means 6. The entries are digits, so retranslateUi leaves them alone.
    g.combo->addItems({"1", "2", "3", "4", "5", "6"});
    g.combo->setToolTip(QString());
    g.threads->addWidget(g.combo);
    g.threadsLabel = named(new QLabel(g.box), g.threadsLabelName);
    g.threadsLabel->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    g.threadsLabel->setIndent(10);
    g.threads->addWidget(g.threadsLabel);
    g.threadsStretch = stretch();
    g.threads->addItem(g.threadsStretch);
    g.l3->addLayout(g.threads);
    g.l2->addLayout(g.l3);
    g.l1->addLayout(g.l2);
    g.editorLayout = vbox(g.editorLayoutName);
    // The 11 above the editor is set explicitly, since this nested layout has no top margin of its
    // own.
    margins(g.editorLayout, kDefault, 11, kDefault, kDefault);
    g.editor = named(new BandwidthLineEdit(g.box), g.editorName);
    g.editor->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    g.editor->setFixedSize(150, 50);
    g.editorLayout->addWidget(g.editor);
    g.l1->addLayout(g.editorLayout);
    (void)upload;
  };

  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  // These nine widgets must exist before build is called. Their factors have to match those of the
  // download row below if the two scales are to look alike.
  l_bw_u_8 = tick("l_bw_u_8", "8 KB/s", left);
  widget_14 = filler("widget_14", 15);
  l_bw_u_128 = tick("l_bw_u_128", "128 KB/s", Qt::AlignCenter, 9);
  widget_15 = filler("widget_15", 14);
  l_bw_u_256 = tick("l_bw_u_256", "256 KB/s", Qt::AlignCenter);
  widget_16 = filler("widget_16", 15);
  l_bw_u_655 = tick("l_bw_u_655", "655 KB/s", Qt::AlignCenter, 9);
  widget_17 = filler("widget_17", 12);
  l_bw_u_u = tick("l_bw_u_u", "Unlimited", right);
  // The fields are filled by position, so the order must follow the declaration of Group. The
  // compiler catches a mix-up between different types, but not two swapped fillers, labels or
  // layouts of the same type, nor a name string given to the wrong object.
  build({groupBox_5, "groupBox_5", horizontalLayout_16, "horizontalLayout_16", verticalLayout_18, "verticalLayout_18",
         verticalLayout_19, "verticalLayout_19", horizontalLayout_19, "horizontalLayout_19", verticalLayout_21,
         "verticalLayout_21", horizontalLayout_14, "horizontalLayout_14", label_6, "label_6", uploadCaptionSpacer,
         horizontalLayout_25, "horizontalLayout_25", l_bw_u_8, widget_14, l_bw_u_128, widget_15, l_bw_u_256,
         widget_16, l_bw_u_655, widget_17, l_bw_u_u, horizontalSlider_3, "horizontalSlider_3", uploadSliderSpacer,
         horizontalLayout_26, "horizontalLayout_26", comboBox_3, "comboBox_3", d_maxThreadLabel_3,
         "d_maxThreadLabel_3", uploadThreadsStretch, verticalLayout_25, "verticalLayout_25", ulRateChanger,
         "ulRateChanger"},
        true);
  verticalLayout_26->addWidget(groupBox_5);
  bandwidthMiddleSpacer = spacer(20, 5, QSizePolicy::Minimum, QSizePolicy::Fixed);
  verticalLayout_26->addItem(bandwidthMiddleSpacer);

  // Same layout of labels and factors as the upload row, with higher rates. The fourth label shows
  // 2.5 MB/s, which is the 2560 of its object name counted at 1024 KB to the MB.
  l_bw_d_32 = tick("l_bw_d_32", "32 KB/s", left);
  widget_10 = filler("widget_10", 15);
  l_bw_d_512 = tick("l_bw_d_512", "512 KB/s", Qt::AlignCenter, 9);
  widget_11 = filler("widget_11", 14);
  l_bw_d_1024 = tick("l_bw_d_1024", "1024 KB/s", Qt::AlignCenter);
  widget_12 = filler("widget_12", 15);
  l_bw_d_2560 = tick("l_bw_d_2560", "2.5 MB/s", Qt::AlignCenter, 9);
  widget_13 = filler("widget_13", 12);
  l_bw_d_u = tick("l_bw_d_u", "Unlimited", right);
  build({groupBox_3, "groupBox_3", horizontalLayout_15, "horizontalLayout_15", verticalLayout_12, "verticalLayout_12",
         verticalLayout_11, "verticalLayout_11", horizontalLayout_18, "horizontalLayout_18", verticalLayout_16,
         "verticalLayout_16", horizontalLayout_8, "horizontalLayout_8", label_5, "label_5", downloadCaptionSpacer,
         horizontalLayout_17, "horizontalLayout_17", l_bw_d_32, widget_10, l_bw_d_512, widget_11, l_bw_d_1024,
         widget_12, l_bw_d_2560, widget_13, l_bw_d_u, horizontalSlider_2, "horizontalSlider_2", downloadSliderSpacer,
         horizontalLayout_7, "horizontalLayout_7", comboBox, "comboBox", d_maxThreadLabel_2, "d_maxThreadLabel_2",
         downloadThreadsStretch, verticalLayout_24, "verticalLayout_24", dlRateChanger, "dlRateChanger"},
        false);
  verticalLayout_26->addWidget(groupBox_3);
  // Absorbs the height left over below the two fixed boxes. Its 226 is a hint and can shrink to
  // nothing in a small window.
  bandwidthBottomSpacer = spacer(20, 226, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout_26->addItem(bandwidthBottomSpacer);
}

// Settings tab 2: the choice between continuous and scheduled backup at the top, and below it the
// box with days, times, status and the apply buttons.
void Ui_mwGui::setupScheduleTab() {
  tab_4 = named(new QWidget, "tab_4");
  verticalLayout_33 = named(new QVBoxLayout(tab_4), "verticalLayout_33");
  groupBox_2 = named(new QGroupBox(tab_4), "groupBox_2");
  verticalLayout_35 = named(new QVBoxLayout(groupBox_2), "verticalLayout_35");
  verticalLayout_35->setSpacing(0);

  horizontalLayout_33 = hbox("horizontalLayout_33");
  horizontalLayout_33->setSpacing(0);
  // This spacer and its twin behind the column both expand, which keeps the 400 wide column in the
  // middle. The 906 is only a hint; an expanding spacer can shrink to 0, so it doesn't widen the
  // window.
  modeLeftSpacer = spacer(906, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_33->addItem(modeLeftSpacer);
  verticalWidget_3 = named(new QWidget(groupBox_2), "verticalWidget_3");
  verticalWidget_3->setFixedWidth(400);
  verticalLayout_34 = named(new QVBoxLayout(verticalWidget_3), "verticalLayout_34");
  verticalLayout_34->setSpacing(15);
  verticalLayout_34->setContentsMargins(80, 0, 0, 5);
  // The two radio buttons exclude each other because they have the same parent, verticalWidget_3;
  // moving one to another parent would end that. Neither is checked after setup, so the current
  // mode has to be set from the stored settings.
  s_p_automaticBackup = named(new QRadioButton(verticalWidget_3), "s_p_automaticBackup");
  s_p_automaticBackup->setChecked(false);
  verticalLayout_34->addWidget(s_p_automaticBackup);
  s_p_scheduledBackup = named(new QRadioButton(verticalWidget_3), "s_p_scheduledBackup");
  verticalLayout_34->addWidget(s_p_scheduledBackup);
  horizontalLayout_33->addWidget(verticalWidget_3);
  modeRightSpacer = spacer(906, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_33->addItem(modeRightSpacer);
  verticalLayout_35->addLayout(horizontalLayout_33);

  s_ScheduledBackupBox = named(new QGroupBox(groupBox_2), "s_ScheduledBackupBox");
  verticalLayout_37 = named(new QVBoxLayout(s_ScheduledBackupBox), "verticalLayout_37");
  verticalLayout_37->setSpacing(0);
  verticalLayout_37->setContentsMargins(0, 0, 0, 0);
  fillerWidget = named(new QWidget(s_ScheduledBackupBox), "fillerWidget");
  // The second factor is the vertical one: the filler takes the height that becomes available
  // inside the schedule box.
  fillerWidget->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 1));
  verticalLayout_30 = named(new QVBoxLayout(fillerWidget), "verticalLayout_30");
  verticalLayout_29 = vbox("verticalLayout_29");
  margins(verticalLayout_29, kDefault, kDefault, kDefault, 0);
  horizontalLayout_36 = hbox("horizontalLayout_36");
  // Created empty. retranslateUi adds its four entries, as they are translated words.
  comboBox_2 = named(new mComboBox(fillerWidget), "comboBox_2");
  comboBox_2->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_36->addWidget(comboBox_2);
  presetStretch = stretch();
  horizontalLayout_36->addItem(presetStretch);
  verticalLayout_29->addLayout(horizontalLayout_36);
  // An empty container for the choice of days; nothing in this setup puts children into it.
  s_WeekDayWidget = named(new QWidget(fillerWidget), "s_WeekDayWidget");
  s_WeekDayWidget->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 1));
  verticalLayout_29->addWidget(s_WeekDayWidget);
  verticalLayout_30->addLayout(verticalLayout_29);

  horizontalLayout_38 = hbox("horizontalLayout_38");
  horizontalLayout_38->setSpacing(20);
  label_8 = named(new QLabel(fillerWidget), "label_8");
  label_8->setIndent(5);
  horizontalLayout_38->addWidget(label_8);
  s_ScheduledStartAtTimeEdit = named(new QTimeEdit(fillerWidget), "s_ScheduledStartAtTimeEdit");
  s_ScheduledStartAtTimeEdit->setDisplayFormat(QStringLiteral("hh:mm"));
  horizontalLayout_38->addWidget(s_ScheduledStartAtTimeEdit);
  horizontalLayout_35 = hbox("horizontalLayout_35");
  horizontalLayout_35->setSpacing(20);
  run_scheduled_backup_for_label = named(new QLabel(fillerWidget), "run_scheduled_backup_for_label");
  run_scheduled_backup_for_label->setText(QStringLiteral("Run for"));
  horizontalLayout_35->addWidget(run_scheduled_backup_for_label);
  s_ScheduledStopAfterNHoursTimeEdit = named(new QTimeEdit(fillerWidget), "s_ScheduledStopAfterNHoursTimeEdit");
  // Starts disabled, so a run length can't be entered until something enables the field.
  s_ScheduledStopAfterNHoursTimeEdit->setEnabled(false);
  s_ScheduledStopAfterNHoursTimeEdit->setLayoutDirection(Qt::LeftToRight);
  // The lower limit of 01:00 means a run length under one hour can't be entered. The field holds a
  // time of day but is read as a duration: 02:30 next to the words "Run for" and "hours" stands
  // for two and a half hours. As a time of day it ends at 23:59.
  s_ScheduledStopAfterNHoursTimeEdit->setMinimumDateTime(QDateTime(QDate(2000, 1, 1), QTime(1, 0, 0)));
  s_ScheduledStopAfterNHoursTimeEdit->setMinimumTime(QTime(1, 0));
  s_ScheduledStopAfterNHoursTimeEdit->setDisplayFormat(QStringLiteral("hh:mm"));
  horizontalLayout_35->addWidget(s_ScheduledStopAfterNHoursTimeEdit);
  label_9 = named(new QLabel(fillerWidget), "label_9");
  horizontalLayout_35->addWidget(label_9);
  runForStretch = stretch();
  horizontalLayout_35->addItem(runForStretch);
  horizontalLayout_38->addLayout(horizontalLayout_35);
  timesStretch = stretch();
  horizontalLayout_38->addItem(timesStretch);
  verticalLayout_30->addLayout(horizontalLayout_38);

  // The status labels are grouped in one widget so they can be shown or hidden together. The left
  // margin is 0 while the other sides have 11.
  s_ScheduledBackupStatusLabelWidget = named(new QWidget(fillerWidget), "s_ScheduledBackupStatusLabelWidget");
  verticalLayout_28 = named(new QVBoxLayout(s_ScheduledBackupStatusLabelWidget), "verticalLayout_28");
  verticalLayout_28->setSpacing(0);
  verticalLayout_28->setContentsMargins(0, 11, 11, 11);
  s_ScheduleStatusLastCompletedLabel =
      named(new QLabel(s_ScheduledBackupStatusLabelWidget), "s_ScheduleStatusLastCompletedLabel");
  s_ScheduleStatusLastCompletedLabel->setText(QStringLiteral("Last Scheduled Scan Completed: DateTime"));
  verticalLayout_28->addWidget(s_ScheduleStatusLastCompletedLabel);
  s_ScheduleStatusLastCompletedUploadLabel =
      named(new QLabel(s_ScheduledBackupStatusLabelWidget), "s_ScheduleStatusLastCompletedUploadLabel");
  s_ScheduleStatusLastCompletedUploadLabel->setText(QStringLiteral("Last Scheduled Upload Completed: DateTime"));
  verticalLayout_28->addWidget(s_ScheduleStatusLastCompletedUploadLabel);
  s_ScheduleStatusNextScheduledLabel =
      named(new QLabel(s_ScheduledBackupStatusLabelWidget), "s_ScheduleStatusNextScheduledLabel");
  s_ScheduleStatusNextScheduledLabel->setIndent(5);
  verticalLayout_28->addWidget(s_ScheduleStatusNextScheduledLabel);
  statusSpacer = spacer(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout_28->addItem(statusSpacer);
  verticalLayout_30->addWidget(s_ScheduledBackupStatusLabelWidget);

  // The cancel and apply buttons are wrapped the same way, so one call shows or hides both. A
  // stretch on either side centres the pair.
  s_UseScheduleApplyButtonWidget = named(new QWidget(fillerWidget), "s_UseScheduleApplyButtonWidget");
  horizontalLayout_37 = named(new QHBoxLayout(s_UseScheduleApplyButtonWidget), "horizontalLayout_37");
  horizontalLayout_37->setSpacing(0);
  applyLeftStretch = stretch();
  horizontalLayout_37->addItem(applyLeftStretch);
  s_ScheduledBackupCancelChangesButton =
      named(new QPushButton(s_UseScheduleApplyButtonWidget), "s_ScheduledBackupCancelChangesButton");
  horizontalLayout_37->addWidget(s_ScheduledBackupCancelChangesButton);
  s_ScheduledBackupApplyButton = named(new QPushButton(s_UseScheduleApplyButtonWidget), "s_ScheduledBackupApplyButton");
  horizontalLayout_37->addWidget(s_ScheduledBackupApplyButton);
  applyRightStretch = stretch();
  horizontalLayout_37->addItem(applyRightStretch);
  verticalLayout_30->addWidget(s_UseScheduleApplyButtonWidget);

  verticalLayout_37->addWidget(fillerWidget);
  verticalLayout_35->addWidget(s_ScheduledBackupBox);
  verticalLayout_33->addWidget(groupBox_2);
  scheduleBottomSpacer = spacer(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout_33->addItem(scheduleBottomSpacer);
}

// Settings tab 3: three proxy modes at the top and the fields for a manual proxy below. Nothing
// here links the two parts; choosing a mode doesn't by itself enable or hide the fields.
void Ui_mwGui::setupProxyTab() {
  tab_2 = named(new QWidget, "tab_2");
  verticalLayout_27 = named(new QVBoxLayout(tab_2), "verticalLayout_27");
  groupBox = named(new QGroupBox(tab_2), "groupBox");
  verticalLayout_23 = named(new QVBoxLayout(groupBox), "verticalLayout_23");
  verticalLayout_23->setSpacing(0);

  horizontalLayout_27 = hbox("horizontalLayout_27");
  horizontalLayout_27->setSpacing(0);
  margins(horizontalLayout_27, 0, kDefault, 0, kDefault);
  proxyModeLeftStretch = stretch();
  horizontalLayout_27->addItem(proxyModeLeftStretch);
  widget = named(new QWidget(groupBox), "widget");
  widget->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, 6));
  widget->setFixedWidth(400);
  verticalLayout_22 = named(new QVBoxLayout(widget), "verticalLayout_22");
  verticalLayout_22->setSpacing(15);
  verticalLayout_22->setContentsMargins(80, 0, 0, 5);
  // Builds one mode as a bare radio button with a separate label, because the text of a radio
  // button can't wrap and a label's can. A click on the label doesn't select the mode by itself.
  // The references let the lambda fill the fields of Ui_mwGui directly.
  auto modeRow = [this](QHBoxLayout*& row, const char* rowName, QRadioButton*& radio, const char* radioName,
                        QLabel*& text, const char* textName, int stretchFactor) {
    row = hbox(rowName);
    // All three buttons get the same parent here, and that is what makes them exclude each other
    // even though they sit in different row layouts.
    radio = named(new QRadioButton(widget), radioName);
    radio->setText(QString());
    row->addWidget(radio);
    text = named(new QLabel(widget), textName);
    // In its row the label alone has a factor above 0, so it gets the spare width whether the
    // value is 7 or 4.
    text->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Preferred, stretchFactor));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    row->addWidget(text);
    verticalLayout_22->addLayout(row);
  };
  modeRow(horizontalLayout_43, "horizontalLayout_43", s_p_automaticproxyRadioButton, "s_p_automaticproxyRadioButton",
          autoProxyLabel, "autoProxyLabel", 7);
  modeRow(horizontalLayout_44, "horizontalLayout_44", s_p_noproxyRadiobutton, "s_p_noproxyRadiobutton", noProxyLabel,
          "noProxyLabel", 4);
  modeRow(horizontalLayout_45, "horizontalLayout_45", s_p_manualproxyRadioButton, "s_p_manualproxyRadioButton",
          label_14, "label_14", 4);
  horizontalLayout_27->addWidget(widget);
  proxyModeRightStretch = stretch();
  horizontalLayout_27->addItem(proxyModeRightStretch);
  verticalLayout_23->addLayout(horizontalLayout_27);

  horizontalLayout_34 = hbox("horizontalLayout_34");
  horizontalLayout_34->setSpacing(0);
  margins(horizontalLayout_34, kDefault, kDefault, 0, kDefault);
  manualLeftStretch = stretch();
  horizontalLayout_34->addItem(manualLeftStretch);
  // A widget around the manual fields lets them be enabled, disabled or hidden with one call. It
  // is at least 450 wide and sits between two equal stretches.
  s_p_manualproxyBox = named(new QWidget(groupBox), "s_p_manualproxyBox");
  s_p_manualproxyBox->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Preferred));
  s_p_manualproxyBox->setMinimumWidth(450);
  verticalLayout_20 = named(new QVBoxLayout(s_p_manualproxyBox), "verticalLayout_20");

  // Makes an edit that keeps its size hint, but at most 200 wide, so host, username and password
  // look alike. The port field is made separately, with a fixed width of 50.
  auto fixedEdit = [this](const char* name) {
    auto* e = named(new QLineEdit(s_p_manualproxyBox), name);
    e->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    e->setMaximumWidth(200);
    return e;
  };
  horizontalLayout_20 = hbox("horizontalLayout_20");
  label_15 = proxyLabel("label_15");
  horizontalLayout_20->addWidget(label_15);
  s_p_hostLineedit = fixedEdit("s_p_hostLineedit");
  horizontalLayout_20->addWidget(s_p_hostLineedit);
  label_16 = named(new QLabel(s_p_manualproxyBox), "label_16");
  horizontalLayout_20->addWidget(label_16);
  // Accepts any text: no validator is attached, so the port has to be checked when the value is
  // used.
  s_p_portLineedit = named(new QLineEdit(s_p_manualproxyBox), "s_p_portLineedit");
  s_p_portLineedit->setFixedWidth(50);
  horizontalLayout_20->addWidget(s_p_portLineedit);
  hostStretch = stretch();
  horizontalLayout_20->addItem(hostStretch);
  verticalLayout_20->addLayout(horizontalLayout_20);

  horizontalLayout_23 = hbox("horizontalLayout_23");
  // Indents the check box to stand roughly below the edits: 110 is the labels' minimum width of
  // 100 plus 10 for the gap between label and edit.
  authIndent = spacer(110, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
  horizontalLayout_23->addItem(authIndent);
  s_p_authenticationCheckbox = named(new QCheckBox(s_p_manualproxyBox), "s_p_authenticationCheckbox");
  horizontalLayout_23->addWidget(s_p_authenticationCheckbox);
  verticalLayout_20->addLayout(horizontalLayout_23);

  horizontalLayout_22 = hbox("horizontalLayout_22");
  label_17 = proxyLabel("label_17");
  horizontalLayout_22->addWidget(label_17);
  s_p_usernameLineedit = fixedEdit("s_p_usernameLineedit");
  horizontalLayout_22->addWidget(s_p_usernameLineedit);
  userStretch = stretch();
  horizontalLayout_22->addItem(userStretch);
  verticalLayout_20->addLayout(horizontalLayout_22);

  horizontalLayout_21 = hbox("horizontalLayout_21");
  label_18 = proxyLabel("label_18");
  horizontalLayout_21->addWidget(label_18);
  s_p_passwordLineedit = fixedEdit("s_p_passwordLineedit");
  // Shows dots in place of the typed characters. This affects the display alone; text() still
  // returns the password as typed.
  s_p_passwordLineedit->setEchoMode(QLineEdit::Password);
  horizontalLayout_21->addWidget(s_p_passwordLineedit);
  passwordStretch = stretch();
  horizontalLayout_21->addItem(passwordStretch);
  verticalLayout_20->addLayout(horizontalLayout_21);

  horizontalLayout_28 = hbox("horizontalLayout_28");
  proxyApplyLeftStretch = stretch();
  horizontalLayout_28->addItem(proxyApplyLeftStretch);
  s_p_manualProxyApplyButton = named(new QPushButton(s_p_manualproxyBox), "s_p_manualProxyApplyButton");
  s_p_manualProxyApplyButton->setFocusPolicy(Qt::NoFocus);
  horizontalLayout_28->addWidget(s_p_manualProxyApplyButton);
  proxyApplyRightStretch = stretch();
  horizontalLayout_28->addItem(proxyApplyRightStretch);
  verticalLayout_20->addLayout(horizontalLayout_28);

  horizontalLayout_34->addWidget(s_p_manualproxyBox);
  manualRightStretch = stretch();
  horizontalLayout_34->addItem(manualRightStretch);
  verticalLayout_23->addLayout(horizontalLayout_34);
  verticalLayout_27->addWidget(groupBox);
  proxyBottomSpacer = spacer(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout_27->addItem(proxyBottomSpacer);
}

// Settings tab 4: a box with the sync switch and a box with the folder location. Their captions
// are set here as fixed texts, and just the tab title goes through retranslateUi.
void Ui_mwGui::setupSyncTab() {
  syncTab = named(new QWidget, "syncTab");
  verticalLayout_2 = named(new QVBoxLayout(syncTab), "verticalLayout_2");
  syncToggleGroupBox = named(new QGroupBox(syncTab), "syncToggleGroupBox");
  syncToggleGroupBox->setTitle(QStringLiteral("Enable the Sync folder on this computer"));
  horizontalLayout_41 = named(new QHBoxLayout(syncToggleGroupBox), "horizontalLayout_41");
  // Both boxes use the same pair of 221 spacers around a column with a minimum width of 500, so
  // the two columns line up one above the other.
  syncToggleLeftSpacer = spacer(221, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_41->addItem(syncToggleLeftSpacer);
  widget_3 = named(new QWidget(syncToggleGroupBox), "widget_3");
  widget_3->setMinimumWidth(500);
  verticalLayout = named(new QVBoxLayout(widget_3), "verticalLayout");
  syncToggleCheckbox = named(new QCheckBox(widget_3), "syncToggleCheckbox");
  syncToggleCheckbox->setText(QStringLiteral("Sync to this computer"));
  verticalLayout->addWidget(syncToggleCheckbox);
  horizontalLayout_41->addWidget(widget_3);
  syncToggleRightSpacer = spacer(221, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_41->addItem(syncToggleRightSpacer);
  verticalLayout_2->addWidget(syncToggleGroupBox);

  syncFolderLocationGroupBox = named(new QGroupBox(syncTab), "syncFolderLocationGroupBox");
  syncFolderLocationGroupBox->setTitle(QStringLiteral("Location of the sync folder"));
  horizontalLayout_2 = named(new QHBoxLayout(syncFolderLocationGroupBox), "horizontalLayout_2");
  syncLocationLeftSpacer = spacer(221, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_2->addItem(syncLocationLeftSpacer);
  horizontalWidget = named(new QWidget(syncFolderLocationGroupBox), "horizontalWidget");
  horizontalWidget->setMinimumWidth(500);
  horizontalLayout_48 = named(new QHBoxLayout(horizontalWidget), "horizontalLayout_48");
  syncFolderLocationImageLabel = named(new QLabel(horizontalWidget), "syncFolderLocationImageLabel");
  syncFolderLocationImageLabel->setText(QString());
  // The picture comes from the resources built into the program. If the path doesn't match an
  // entry there, QPixmap stays null and the label is simply blank, without an error.
  syncFolderLocationImageLabel->setPixmap(QPixmap(QStringLiteral(":/restore-ui/folder/folder.png")));
  horizontalLayout_48->addWidget(syncFolderLocationImageLabel);
  SyncFolderLocationLineedit = named(new QLineEdit(horizontalWidget), "SyncFolderLocationLineedit");
  // Takes the spare width of the row but doesn't go below 300, so long paths get as much room as
  // there is and the button keeps its natural size.
  SyncFolderLocationLineedit->setSizePolicy(policy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));
  SyncFolderLocationLineedit->setMinimumWidth(300);
  horizontalLayout_48->addWidget(SyncFolderLocationLineedit);
  ChangeSyncFolderSelectLocationButton = named(new QPushButton(horizontalWidget), "ChangeSyncFolderSelectLocationButton");
  ChangeSyncFolderSelectLocationButton->setText(QStringLiteral("Change..."));
  horizontalLayout_48->addWidget(ChangeSyncFolderSelectLocationButton);
  horizontalLayout_2->addWidget(horizontalWidget);
  syncLocationRightSpacer = spacer(221, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  horizontalLayout_2->addItem(syncLocationRightSpacer);
  verticalLayout_2->addWidget(syncFolderLocationGroupBox);
  syncBottomSpacer = spacer(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout_2->addItem(syncBottomSpacer);
}

// Adds the upload footer and then the download footer at the end of the form's layout, so
// verticalLayout_31 must already exist and hold the page stack. As they are outside the stack,
// they stay in view when the page changes.
void Ui_mwGui::setupFooters(QWidget* form) {
  // Works like the Group of the bandwidth tab: references to fields to be filled, along with the
  // object names, the first text and the width of the gap. None of the pointers has to be set
  // beforehand.
  struct Footer {
    mouseoverWidget*& parent;
    const char* parentName;
    QVBoxLayout*& outer;
    const char* outerName;
    QWidget*& bar;
    const char* barName;
    QHBoxLayout*& row;
    const char* rowName;
    QLabel*& value;
    const char* valueName;
    const char* sample;
    QSpacerItem*& gap;
    int gapWidth;
    QLabel*& bps;
    const char* bpsName;
    QProgressBar*& progress;
    const char* progressName;
  };
  // Nests three levels: the mouseoverWidget, a styled bar inside it, and the row with the amount,
  // a gap, the speed and the progress bar. The outer margins of 5 keep the bar's border off the
  // window edge.
  auto build = [this, form](Footer f) {
    f.parent = named(new mouseoverWidget(form), f.parentName);
    f.outer = named(new QVBoxLayout(f.parent), f.outerName);
    f.outer->setSpacing(0);
    f.outer->setContentsMargins(5, 0, 5, 0);
    f.bar = named(new QWidget(f.parent), f.barName);
    f.bar->setSizePolicy(policy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    f.bar->setMinimumHeight(30);
    // Inserts the same string that was just used as the bar's object name, which is what makes the
    // id selector match.
    f.bar->setStyleSheet(QString::fromLatin1(kFooterStyle).arg(QString::fromLatin1(f.barName)));
    f.row = named(new QHBoxLayout(f.bar), f.rowName);
    f.row->setSpacing(0);
    f.row->setContentsMargins(5, 5, 5, 5);
    f.value = named(new QLabel(f.bar), f.valueName);
    f.value->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Preferred));
    // The amount takes 400 and the speed 150 whatever their text, so the row doesn't jump as the
    // numbers change. At the form's minimum width of 645, the margins use 10 outside and 10
    // inside, which leaves 645 - 20 - 550 = 75 pixels for the gap and the progress bar. Widening
    // either label takes space from those.
    f.value->setFixedWidth(400);
    f.value->setText(QString::fromLatin1(f.sample));
    f.row->addWidget(f.value);
    f.gap = spacer(f.gapWidth, 13, QSizePolicy::Expanding, QSizePolicy::Minimum);
    f.row->addItem(f.gap);
    f.bps = named(new QLabel(f.bar), f.bpsName);
    f.bps->setSizePolicy(policy(QSizePolicy::Fixed, QSizePolicy::Preferred));
    f.bps->setFixedWidth(150);
    f.bps->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.bps->setIndent(10);
    f.bps->setText(QStringLiteral("currentBps"));
    f.row->addWidget(f.bps);
    f.progress = named(new QProgressBar(f.bar), f.progressName);
    f.progress->setValue(24);
    f.progress->setAlignment(Qt::AlignCenter);
    f.row->addWidget(f.progress);
    f.outer->addWidget(f.bar);
    verticalLayout_31->addWidget(f.parent);
  };
  // As with the bandwidth boxes, the values are matched to the fields by position. Two labels
  // swapped here would compile and put the texts in the wrong places.
  build({footerParentWidgetUpload, "footerParentWidgetUpload", verticalLayout_32, "verticalLayout_32", uploadbar,
         "uploadbar", horizontalLayout_29, "horizontalLayout_29", totalProgressValueLabel_up,
         "totalProgressValueLabel_up", "Uploading :: 147654 files 452,56 GB remaining", uploadFooterSpacer, 96,
         currentBpsLabel_up, "currentBpsLabel_up", totalProgressbar_up, "totalProgressbar_up"});
  build({footerParentWidget, "footerParentWidget", verticalLayout_3, "verticalLayout_3", downloadBar, "downloadBar",
         horizontalLayout_31, "horizontalLayout_31", totalProgressValueLabel, "totalProgressValueLabel",
         "Downloading :: 147654 files 452,56 GB remaining", downloadFooterSpacer, 99, currentBpsLabel,
         "currentBpsLabel", totalProgressbar, "totalProgressbar"});
  // Set on the download footer alone; its child widgets show this cursor too unless they have one
  // of their own.
  footerParentWidget->setCursor(Qt::ArrowCursor);
}

// Can be called again after a new translator is installed to switch the language, since it sets
// texts on existing widgets and creates none. Texts given as literals in the builders aren't
// touched and stay the same in any language. The string "mwGui" is the context under which the
// translation files list these entries; changing it, or a source text, loses the existing
// translations.
void Ui_mwGui::retranslateUi(QWidget*) {
  addFolderButtpn->setText(QCoreApplication::translate("mwGui", "Add folder"));
  pushButton_2->setText(QCoreApplication::translate("mwGui", "Delete folder"));
  pushButton_3->setText(QCoreApplication::translate("mwGui", "Exclude"));
  debug_button_2->setText(QCoreApplication::translate("mwGui", "debug_button"));
  startDownloadButton->setText(QCoreApplication::translate("mwGui", "Start download"));
  uploadTableViewButton1->setText(QCoreApplication::translate("mwGui", "Pause"));
  // The tab is found through its page widget and not by a fixed number, so reordering the tabs
  // doesn't mix up the titles.
  tabWidget->setTabText(tabWidget->indexOf(uploadTab), QCoreApplication::translate("mwGui", "Uploads"));
  tabWidget->setTabText(tabWidget->indexOf(downloadTab), QCoreApplication::translate("mwGui", "Downloads"));

  groupBox_4->setTitle(QCoreApplication::translate("mwGui", "General settings"));
  label_2->setText(QCoreApplication::translate("mwGui", "Language: "));
  label_4->setText(QCoreApplication::translate("mwGui", "Hidden files: "));
  s_includehiddenfilesCheckbox->setText(
      QCoreApplication::translate("mwGui", "Include hidden files and folders"));
  s_notifyOnCompletedTransferCheckBox->setText(QCoreApplication::translate("mwGui", "Notify when a transfer is completed"));
  label->setText(QCoreApplication::translate("mwGui", "Describe transfer rate using: "));
  groupBox_6->setTitle(QCoreApplication::translate("mwGui", "Other"));
  label_12->setText(QCoreApplication::translate("mwGui", "Logfile:"));
  showLogButton->setText(QCoreApplication::translate("mwGui", "Open logfile location"));
  label_13->setText(QCoreApplication::translate("mwGui", "Reset configuration:"));
  s_unlinkPushbutton->setText(QCoreApplication::translate("mwGui", "Unlink account"));
  tabWidget_2->setTabText(tabWidget_2->indexOf(hovertab), QCoreApplication::translate("mwGui", "General"));
  groupBox_5->setTitle(QCoreApplication::translate("mwGui", "Upload"));
  label_6->setText(
      QCoreApplication::translate("mwGui", "Change the upload bandwidth limit by dragging the slider:"));
  d_maxThreadLabel_3->setText(QCoreApplication::translate("mwGui", "Maximum number of concurrent uploads"));
  // The same word as the browser's action, but the title of the downloads' settings.
  groupBox_3->setTitle(QCoreApplication::translate("mwGui", "Download", "bandwidth settings"));
  label_5->setText(
      QCoreApplication::translate("mwGui", "Change the download bandwidth limit by dragging the slider:"));
  d_maxThreadLabel_2->setText(QCoreApplication::translate("mwGui", "Maximum number of concurrent downloads"));
  tabWidget_2->setTabText(tabWidget_2->indexOf(tab_3), QCoreApplication::translate("mwGui", "Bandwidth"));
  groupBox_2->setTitle(QCoreApplication::translate("mwGui", "Scheduled Backup Settings"));
  s_p_automaticBackup->setText(
      QCoreApplication::translate("mwGui", "Automatic continuous backup (default)"));
  s_p_scheduledBackup->setText(QCoreApplication::translate("mwGui", "Scheduled backup"));
  s_ScheduledBackupBox->setTitle(QCoreApplication::translate("mwGui", "Run your backup on:"));
  // Emptying the box first keeps a repeated call from stacking up entries, which would give 8
  // after the second call instead of 4. It also drops the selection: once the entries are back the
  // current index is 0, "Everyday", and signals about the change may be emitted on the way.
  comboBox_2->clear();
  // The index tells the presets apart, as the words change with the language: 0 every day, 1
  // weekdays, 2 weekends, 3 custom.
  comboBox_2->insertItems(
      0, {QCoreApplication::translate("mwGui", "Everyday"), QCoreApplication::translate("mwGui", "Weekdays"),
          QCoreApplication::translate("mwGui", "Weekends"), QCoreApplication::translate("mwGui", "Custom")});
  label_8->setText(QCoreApplication::translate("mwGui", "Backup time:"));
  label_9->setText(QCoreApplication::translate("mwGui", "hours"));
  // Clears the line about the next run, so after a repeated call that text has to be written
  // again.
  s_ScheduleStatusNextScheduledLabel->setText(QString());
  s_ScheduledBackupCancelChangesButton->setText(QCoreApplication::translate("mwGui", "Cancel changes"));
  s_ScheduledBackupApplyButton->setText(QCoreApplication::translate("mwGui", "Apply"));
  tabWidget_2->setTabText(tabWidget_2->indexOf(tab_4),
                          QCoreApplication::translate("mwGui", "Backup schedule"));
  groupBox->setTitle(QCoreApplication::translate("mwGui", "Proxy Settings"));
  autoProxyLabel->setText(QCoreApplication::translate("mwGui", "Use automatic proxy settings (recommended)"));
  // Stays empty on purpose of the layout: the words for this mode are in the label next to the
  // button, as for the manual mode below.
  s_p_noproxyRadiobutton->setText(QString());
  noProxyLabel->setText(QCoreApplication::translate("mwGui", "Don't use any proxy"));
  s_p_manualproxyRadioButton->setText(QString());
  label_14->setText(QCoreApplication::translate("mwGui", "Manually set proxy settings"));
  label_15->setText(QCoreApplication::translate("mwGui", "Host:"));
  label_16->setText(QCoreApplication::translate("mwGui", "Port:"));
  s_p_authenticationCheckbox->setText(
      QCoreApplication::translate("mwGui", "Use authentication for this proxy"));
  label_17->setText(QCoreApplication::translate("mwGui", "Username:"));
  label_18->setText(QCoreApplication::translate("mwGui", "Password:"));
  s_p_manualProxyApplyButton->setText(QCoreApplication::translate("mwGui", "Apply"));
  tabWidget_2->setTabText(tabWidget_2->indexOf(tab_2), QCoreApplication::translate("mwGui", "Proxy"));
  tabWidget_2->setTabText(tabWidget_2->indexOf(syncTab), QCoreApplication::translate("mwGui", "SyncTabText"));
}
