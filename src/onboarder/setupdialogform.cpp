/*
 * Builds the setup wizard's window in code: a stack of nine fixed-size pages, each filled by its
 * own build method. setupUi() creates the stack first, then runs the build methods, which keep
 * their widgets in members and append their page to the stack, and last connects the dialog's
 * slots. The helpers at the top hold the repeated steps of making a widget or layout; many of
 * their default arguments mean that Qt's own setting is left alone. Object names are part of the
 * behaviour, since slots and some style sheets find widgets by them.
 */
#include "onboarder/setupdialogform.h"

#include <QAbstractItemView>
#include <QMetaObject>

namespace {

// The colour constants are bare declarations without a selector. Such a sheet applies to the
// widget and also to its children, which is harmless on the single labels they are used for.
const QString kTitleGrey = QStringLiteral("color:rgb(126, 125, 127);");
const QString kSubtitleGrey = QStringLiteral("color:rgb(186,185, 187);");
const QString kErrorRed = QStringLiteral("color: rgb(255, 0, 0);");
const QString kFooterLink = QStringLiteral("border:0px;\ntext-decoration:underline;\ncolor: #0000ff");
// The hover rule stands before the plain one and still wins, because a selector with a
// pseudo-state is more specific. The unequal side padding, 5 pixels left and 15 right, sets the
// text left of the middle.
const QString kGreen4 = QStringLiteral(
    "QPushButton:hover{\nbackground-color: rgb(69, 170, 60);\n}\n"
    "QPushButton {\nborder-radius: 4px;\npadding: 5px 15px 2px 5px;\nbackground-color: rgb(78, 191, 71);\n"
    "color: #ffffff;\nfont: bold large \\\"Roboto,'Helvetica Neue',Helvetica,Arial,sans-serif\\\";\nheight: 30px;\n"
    "border: 1px solid rgb(226, 226, 226);\n}\n"
    "QPushButton:disabled {\nbackground: transparent #e5e9ee;\npadding-top: 2px;\npadding-left: 3px;\ncolor: black;\n}");
// Here the hover colour equals the normal one, so pointing at the button changes nothing. Pressing
// it does: the top padding drops from 5 to 2 pixels and the left from 5 to 3, which shifts the
// text.
const QString kGreen3 = QStringLiteral(
    "QPushButton:hover{\nbackground-color: #59c150;\n}\n"
    "QPushButton {\nborder-radius: 3px;\npadding: 5px 15px 2px 5px;\nbackground-color: #59c150;\ncolor: #ffffff;\n"
    "font: bold large \"Arial\";\nheight: 35px;\n}\n"
    "QPushButton:pressed {\npadding-top: 2px;\npadding-left: 3px;\n}\n"
    "QPushButton:on {\npadding-top: 2px;\npadding-left: 3px;\n}\n"
    "QPushButton:disabled {\nbackground: transparent #e5e9ee;\npadding-top: 2px;\npadding-left: 3px;\ncolor: black;\n}");
// The value of Qt's QWIDGETSIZE_MAX. As a maximum width or height it means no limit, so a size can
// restrict one direction and leave the other free.
constexpr int kUnlimited = 16777215;

// The object name is set at once because connectSlotsByName() and the "#name" style selectors
// depend on it. The parent owns the widget; with a null parent the caller has to hand it to an
// owner, as the pages are handed to the stack.
template <class T>
T* make(QWidget* parent, const char* name) {
  T* w = new T(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// Passing the widget to the constructor installs the layout on it, so use this once per widget. A
// spacing of -1, or margins of -1 on all four sides, means not given and keeps the style's values;
// 0 is a real value and removes the gap.
template <class L>
L* layout(QWidget* on, const char* name, int spacing = -1, QMargins margins = QMargins(-1, -1, -1, -1)) {
  L* l = new L(on);
  l->setObjectName(QString::fromLatin1(name));
  if (spacing >= 0) l->setSpacing(spacing);
  if (margins != QMargins(-1, -1, -1, -1)) l->setContentsMargins(margins);
  return l;
}

// Like layout(), but without a widget, for a row or column inside another layout. It has no owner
// until the caller passes it to addLayout().
template <class L>
L* sublayout(const char* name, int spacing = -1, QMargins margins = QMargins(-1, -1, -1, -1)) {
  L* l = new L();
  l->setObjectName(QString::fromLatin1(name));
  if (spacing >= 0) l->setSpacing(spacing);
  if (margins != QMargins(-1, -1, -1, -1)) l->setContentsMargins(margins);
  return l;
}

// The layout takes ownership of the spacer. Its width and height are exact only under a Fixed
// policy; with Expanding they are a size hint from which the gap grows or shrinks.
void spacer(QBoxLayout* l, int w, int h, QSizePolicy::Policy hp, QSizePolicy::Policy vp) {
  l->addItem(new QSpacerItem(w, h, hp, vp));
}
// Takes up spare width in a row. One on each side of a widget centres it, since the two share what
// is left.
void hfill(QBoxLayout* l, int w = 40, int h = 20) { spacer(l, w, h, QSizePolicy::Expanding, QSizePolicy::Minimum); }

// A weight of -1 keeps the default. The order matters: setBold() sets a weight of its own, so
// setWeight() comes after it and has the last word. On the Qt 5 scale 50 is normal and 75 is bold,
// so 75 sets both alike.
QFont pointFont(int points, int weight = -1) {
  QFont f;
  f.setPointSize(points);
  if (weight >= 0) {
    f.setBold(weight >= 75);
    f.setWeight(weight);
  }
  return f;
}

// Optional settings are skipped when not given: 0 points keeps the inherited font and makes the
// weight irrelevant, an empty sheet sets none, and an empty alignment keeps QLabel's default. The
// text is read as UTF-8 and is not passed through tr().
QLabel* textLabel(QWidget* parent, const char* name, int points, const QString& sheet, Qt::Alignment align, bool wrap,
              const char* text, int weight = -1) {
  QLabel* l = make<QLabel>(parent, name);
  if (points > 0) l->setFont(pointFont(points, weight));
  if (!sheet.isEmpty()) l->setStyleSheet(sheet);
  if (align) l->setAlignment(align);
  l->setWordWrap(wrap);
  l->setText(QString::fromUtf8(text));
  return l;
}

// A minWidth of 0 sets no minimum, which suits the buttons that look like links. Otherwise only
// the width gets a lower limit and the height is left to the style sheet.
QPushButton* button(QWidget* parent, const char* name, const QString& sheet, const char* text, int minWidth = 200,
                    QSize maxSize = QSize(kUnlimited, kUnlimited)) {
  QPushButton* b = make<QPushButton>(parent, name);
  if (minWidth) b->setMinimumSize(QSize(minWidth, 0));
  b->setMaximumSize(maxSize);
  if (!sheet.isEmpty()) b->setStyleSheet(sheet);
  b->setText(QString::fromUtf8(text));
  return b;
}

// A row holding one widget between two expanding spacers.
QHBoxLayout* centred(const char* name, QWidget* w, int width = 40) {
  // The widget keeps the parent it was made with; the row only places it. The caller must still
  // add the returned row to the page's layout, which then owns it.
  QHBoxLayout* l = sublayout<QHBoxLayout>(name);
  hfill(l, width);
  l->addWidget(w);
  hfill(l, width);
  return l;
}

void setPolicy(QWidget* w, QSizePolicy::Policy h, QSizePolicy::Policy v, int hStretch = 0, int vStretch = 0) {
  QSizePolicy p(h, v);
  p.setHorizontalStretch(hStretch);
  p.setVerticalStretch(vStretch);
  // The new policy replaces the old one whole. Without carrying this flag over, a label that wraps
  // its text would no longer be asked for the height it needs at a given width.
  p.setHeightForWidth(w->sizePolicy().hasHeightForWidth());
  w->setSizePolicy(p);
}

}  // namespace

void Ui_SetupDialog::setupUi(QWidget* SetupDialog) {
  // A name the caller has already set is kept.
  if (SetupDialog->objectName().isEmpty()) SetupDialog->setObjectName(QStringLiteral("SetupDialog"));
  SetupDialog->resize(800, 640);
  setPolicy(SetupDialog, QSizePolicy::Fixed, QSizePolicy::Fixed);
  SetupDialog->setWindowTitle(QStringLiteral("Form"));
  verticalLayout_17 = layout<QVBoxLayout>(SetupDialog, "verticalLayout_17", 0, QMargins(0, 0, 0, 0));
  stackedWidget = make<QStackedWidget>(SetupDialog, "stackedWidget");
  setPolicy(stackedWidget, QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Minimum and maximum are the same, so the pages all get 800 by 640 and long content cannot
  // enlarge the window.
  stackedWidget->setMinimumSize(QSize(800, 640));
  stackedWidget->setMaximumSize(QSize(800, 640));
  stackedWidget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
  // The stack must exist by now, because each build method ends by adding its page to it. The
  // order of the calls gives the page indexes, from 0 for the welcome page to 8 for the finished
  // page, so a new page in between shifts those after it.
  buildWelcome();
  buildWebview();
  buildLoading();
  buildBackupInfo();
  buildBackup();
  buildSyncInfo();
  buildSync();
  buildReauth();
  buildFinished();
  verticalLayout_17->addWidget(stackedWidget);
  // This writes to labels that the build methods create, so it cannot run before them.
  retranslateUi(SetupDialog);
  stackedWidget->setCurrentIndex(0);
  // Connects slots named on_<object name>_<signal> to the children with those names:
  // on_pushButton_5_clicked() gets the clicks of pushButton_5. It searches the dialog's children,
  // so it must come after the pages were added to the stack. A renamed widget loses its slot
  // without a compile error.
  QMetaObject::connectSlotsByName(SetupDialog);
}

// Empties three labels and translates nothing; the other texts stay as the build methods set them
// until other code replaces them.
void Ui_SetupDialog::retranslateUi(QWidget*) {
  welcome1->setText(QString());
  loadingAnimation->setText(QString());
  label_6->setText(QString());
}

void Ui_SetupDialog::buildWelcome() {
  // The page starts without a parent. Adding it to the stack at the end of the method makes the
  // stack its parent and owner, and the same holds for the other pages.
  welcome = make<QWidget>(nullptr, "welcome");
  verticalLayout = layout<QVBoxLayout>(welcome, "verticalLayout", 20, QMargins(0, 0, 0, 0));
  welcomepadder = make<QWidget>(welcome, "welcomepadder");
  horizontalLayout_15 = layout<QHBoxLayout>(welcomepadder, "horizontalLayout_15", 0, QMargins(0, 0, 0, 0));
  hfill(horizontalLayout_15);
  welcome1 = make<MLabelButton>(welcomepadder, "welcome1");
  setPolicy(welcome1, QSizePolicy::Minimum, QSizePolicy::Minimum);
  // A picture set on this label is stretched to the label's size instead of being shown at its
  // own.
  welcome1->setScaledContents(true);
  welcome1->setAlignment(Qt::AlignCenter);
  horizontalLayout_15->addWidget(welcome1);
  hfill(horizontalLayout_15);
  verticalLayout->addWidget(welcomepadder);
  // The one label made with a weight: 75 makes this title bold, while the titles of the other
  // pages keep the normal weight.
  welcomeTitle = textLabel(welcome, "welcomeTitle", 20, kTitleGrey, Qt::AlignCenter, true,
                       "Access everything, safely stored", 75);
  verticalLayout->addWidget(welcomeTitle);
  welcomeSubtitle = textLabel(welcome, "welcomeSubtitle", 10, kSubtitleGrey, Qt::AlignCenter, true,
                          "Backup and synchronize your computer to\n Molvocloud and accross your devices");
  welcomeSubtitle->setMargin(0);
  verticalLayout->addWidget(welcomeSubtitle);
  spacer(verticalLayout, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
  pushButton = button(welcome, "pushButton", kGreen4, "GET STARTED!");
  horizontalLayout_3 = centred("horizontalLayout_3", pushButton);
  verticalLayout->addLayout(horizontalLayout_3);
  welcomeErrorLabel = textLabel(welcome, "welcomeErrorLabel", 10, kErrorRed, Qt::AlignCenter, true,
                            "Unknown network error. Could not load setup assets. Please try again later");
  verticalLayout->addWidget(welcomeErrorLabel);
  // At least 60 pixels high, and it takes the spare height. That pushes the footer to the bottom
  // edge and keeps the error text close to the button.
  spacer(verticalLayout, 20, 60, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
  welcomefooter = make<QWidget>(welcome, "welcomefooter");
  setPolicy(welcomefooter, QSizePolicy::Preferred, QSizePolicy::Fixed);
  welcomefooter->setMinimumSize(QSize(0, 30));
  horizontalLayout = layout<QHBoxLayout>(welcomefooter, "horizontalLayout", 0, QMargins(0, 0, 0, 0));
  hfill(horizontalLayout, 346);
  welcomeloginfooterlabel = textLabel(welcomefooter, "welcomeloginfooterlabel", 0, QString(), {}, false, "TextLabel");
  horizontalLayout->addWidget(welcomeloginfooterlabel);
  // Looks like a link but is a push button, so it reports a plain clicked(). With a minimum width
  // of 0 it can be as narrow as its text and sit right beside the label.
  welcomeloginfooterbutton = button(welcomefooter, "welcomeloginfooterbutton", kFooterLink, "PushButton", 0);
  horizontalLayout->addWidget(welcomeloginfooterbutton);
  hfill(horizontalLayout, 345);
  verticalLayout->addWidget(welcomefooter);
  stackedWidget->addWidget(welcome);
}

void Ui_SetupDialog::buildWebview() {
  webviewcontainer = make<QWidget>(nullptr, "webviewcontainer");
  verticalLayout_2 = layout<QVBoxLayout>(webviewcontainer, "verticalLayout_2", 0, QMargins(0, 0, 0, 0));
  // An empty holder: its layout has no margins, so a widget added to that layout fills it from
  // edge to edge.
  webview = make<QWidget>(webviewcontainer, "webview");
  horizontalLayout_6 = layout<QHBoxLayout>(webview, "horizontalLayout_6", 0, QMargins(0, 0, 0, 0));
  verticalLayout_2->addWidget(webview);
  webviewfooter = make<QWidget>(webviewcontainer, "webviewfooter");
  // The footer has the column's only stretch factor, yet its minimum and maximum height are both
  // 30, so it cannot grow. Of the page's 640 pixels the holder above gets the other 610, as
  // margins and spacing are 0.
  setPolicy(webviewfooter, QSizePolicy::Preferred, QSizePolicy::Fixed, 0, 1);
  webviewfooter->setMinimumSize(QSize(0, 30));
  webviewfooter->setMaximumSize(QSize(kUnlimited, 30));
  horizontalLayout_5 = layout<QHBoxLayout>(webviewfooter, "horizontalLayout_5", 0, QMargins(12, 0, 12, 0));
  hfill(horizontalLayout_5, 369, 9);
  webviewloginfooterlabel = textLabel(webviewfooter, "webviewloginfooterlabel", 0, QString(), {}, false, "text");
  horizontalLayout_5->addWidget(webviewloginfooterlabel);
  webviewloginfooterbutton = button(webviewfooter, "webviewloginfooterbutton", kFooterLink, "PushButton", 0);
  horizontalLayout_5->addWidget(webviewloginfooterbutton);
  hfill(horizontalLayout_5, 369, 9);
  verticalLayout_2->addWidget(webviewfooter);
  stackedWidget->addWidget(webviewcontainer);
}

void Ui_SetupDialog::buildLoading() {
  loading = make<QWidget>(nullptr, "loading");
  verticalLayout_4 = layout<QVBoxLayout>(loading, "verticalLayout_4");
  loadingWidget = make<QWidget>(loading, "loadingWidget");
  verticalLayout_5 = layout<QVBoxLayout>(loadingWidget, "verticalLayout_5");
  // This spacer and its twin at the end share the spare height, so whatever is visible between
  // them stays in the middle of the page.
  spacer(verticalLayout_5, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  loadingAnimation = textLabel(loadingWidget, "loadingAnimation", 0, QString(), Qt::AlignCenter, false, "");
  verticalLayout_5->addWidget(loadingAnimation);
  loadingLabel = textLabel(loadingWidget, "loadingLabel", 22, QString(), Qt::AlignCenter, true, "");
  verticalLayout_5->addWidget(loadingLabel);
  // While the wizard waits for the browser: the address to open by hand when the browser
  // could not be opened, and the ways out of the wait.
  loadingAddress = textLabel(loadingWidget, "loadingAddress", 12, QString(), Qt::AlignCenter, true, "");
  // The address, its field and the buttons start hidden, and hidden widgets take no room in a
  // layout. A plain wait therefore shows just the animation and the label.
  loadingAddress->hide();
  verticalLayout_5->addWidget(loadingAddress);
  // One line that scrolls (an address has no place to wrap), to select or copy whole.
  loadingAddressField = make<QLineEdit>(loadingWidget, "loadingAddressField");
  loadingAddressField->setReadOnly(true);
  loadingAddressField->setFont(pointFont(11));
  // Ignored makes the layout disregard the field's preferred width, so it takes the width that is
  // there. The minimum of 300 keeps it from shrinking to nothing.
  setPolicy(loadingAddressField, QSizePolicy::Ignored, QSizePolicy::Fixed);
  loadingAddressField->setMinimumWidth(300);
  loadingAddressField->hide();
  // The side margins of 80 pixels keep the field narrower than the text above it. They belong to a
  // row of their own because the column has one margin for all its items.
  horizontalLayout_17 = sublayout<QHBoxLayout>("horizontalLayout_17", 0, QMargins(80, 0, 80, 0));
  horizontalLayout_17->addWidget(loadingAddressField);
  verticalLayout_5->addLayout(horizontalLayout_17);
  // The three buttons share a parent so that one show() or hide() switches them together.
  loadingButtons = make<QWidget>(loadingWidget, "loadingButtons");
  horizontalLayout_16 = layout<QHBoxLayout>(loadingButtons, "horizontalLayout_16", 20, QMargins(0, 10, 0, 0));
  hfill(horizontalLayout_16);
  loadingCopyButton = button(loadingButtons, "loadingCopyButton", QString(), "Copy address", 170);
  horizontalLayout_16->addWidget(loadingCopyButton);
  loadingRetryButton = button(loadingButtons, "loadingRetryButton", QString(), "Open the page again", 170);
  horizontalLayout_16->addWidget(loadingRetryButton);
  loadingCancelButton = button(loadingButtons, "loadingCancelButton", QString(), "Cancel", 170);
  horizontalLayout_16->addWidget(loadingCancelButton);
  hfill(horizontalLayout_16);
  loadingButtons->hide();
  verticalLayout_5->addWidget(loadingButtons);
  spacer(verticalLayout_5, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  verticalLayout_4->addWidget(loadingWidget);
  stackedWidget->addWidget(loading);
}

void Ui_SetupDialog::buildBackupInfo() {
  backupinfo = make<QWidget>(nullptr, "backupinfo");
  verticalLayout_9 = layout<QVBoxLayout>(backupinfo, "verticalLayout_9", 20, QMargins(0, 0, 0, 0));
  widget_3 = make<QWidget>(backupinfo, "widget_3");
  // Only the top margin is given. A side left at -1 keeps the style's margin, and because the four
  // values are not all -1, layout() does apply them.
  verticalLayout_8 = layout<QVBoxLayout>(widget_3, "verticalLayout_8", -1, QMargins(-1, 30, -1, -1));
  verticalLayout_8->setContentsMargins(-1, 30, -1, -1);
  backupinfoicon = textLabel(widget_3, "backupinfoicon", 0, QString(), Qt::AlignCenter, false, "");
  verticalLayout_8->addWidget(backupinfoicon);
  verticalLayout_9->addWidget(widget_3);
  backupinfolabel = textLabel(backupinfo, "backupinfolabel", 20, kTitleGrey, Qt::AlignCenter, true,
                          "Choose folders to back up\nfrom your computer to Molvocloud");
  // font() returns a copy, so the changes take effect only through the setFont() call below.
  // Starting from the label's own font keeps the 20 points set by textLabel().
  QFont f = backupinfolabel->font();
  f.setKerning(true);
  f.setStyleStrategy(QFont::PreferDefault);
  backupinfolabel->setFont(f);
  verticalLayout_9->addWidget(backupinfolabel);
  backupinfosubtitle = textLabel(backupinfo, "backupinfosubtitle", 14, kSubtitleGrey, Qt::AlignCenter, true,
                             "Files you add, and changes you make in these folders\nwill be mirrored to Molvocloud "
                             "continuously");
  verticalLayout_9->addWidget(backupinfosubtitle);
  spacer(verticalLayout_9, 20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
  pushButton_4 = button(backupinfo, "pushButton_4", kGreen3, "GOT IT!");
  horizontalLayout_7 = centred("horizontalLayout_7", pushButton_4);
  verticalLayout_9->addLayout(horizontalLayout_7);
  spacer(verticalLayout_9, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  stackedWidget->addWidget(backupinfo);
}

void Ui_SetupDialog::buildBackup() {
  backup = make<QWidget>(nullptr, "backup");
  verticalLayout_12 = layout<QVBoxLayout>(backup, "verticalLayout_12", 14);
  // The wide side margins narrow the content to 600 of the page's 800 pixels; top and bottom keep
  // the style's margins.
  verticalLayout_12->setContentsMargins(100, -1, 100, -1);
  widget_4 = make<QWidget>(backup, "widget_4");
  verticalLayout_10 = layout<QVBoxLayout>(widget_4, "verticalLayout_10");
  spacer(verticalLayout_10, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  backupIcon = textLabel(widget_4, "backupIcon", 0, QString(), Qt::AlignCenter, false, "");
  verticalLayout_10->addWidget(backupIcon);
  verticalLayout_12->addWidget(widget_4);
  // The name with what it is above it and its error below it, close together.
  deviceNameBox = make<QWidget>(backup, "deviceNameBox");
  // A spacing of 2 inside this box, against 14 on the page, is what keeps the three parts
  // together.
  verticalLayout_18 = layout<QVBoxLayout>(deviceNameBox, "verticalLayout_18", 2, QMargins(0, 0, 0, 0));
  deviceNameLabel = textLabel(deviceNameBox, "deviceNameLabel", 10, kSubtitleGrey, Qt::AlignCenter, true,
                              "Name of this computer");
  verticalLayout_18->addWidget(deviceNameLabel);
  widget_5 = make<QWidget>(deviceNameBox, "widget_5");
  horizontalLayout_8 = layout<QHBoxLayout>(widget_5, "horizontalLayout_8", 5);
  hfill(horizontalLayout_8);
  lineEdit = make<QLineEdit>(widget_5, "lineEdit");
  // The horizontal stretch of 1 is the only one in this row, so the field takes the spare width
  // and the spacers beside it stay at their hint.
  setPolicy(lineEdit, QSizePolicy::Expanding, QSizePolicy::Fixed, 1, 0);
  // Where the platform lacks this font family, Qt picks another one. The sheet below repeats
  // family and size, since a font in a style sheet takes precedence over setFont(); change both
  // together.
  QFont lf;
  lf.setFamily(QStringLiteral(".SF NS Text"));
  lf.setPointSize(31);
  lf.setBold(false);
  lf.setWeight(50);
  lf.setItalic(false);
  lf.setUnderline(true);
  lineEdit->setFont(lf);
  lineEdit->setStyleSheet(QStringLiteral(
      "QLineEdit {\nborder-top: 0px;\nborder-left: 0px;\nborder-right: 0px;\npadding-left: 10px;\n"
      "color: rgb(74,74,74);\ntext-decoration: underline;\nfont: 31pt \".SF NS Text\";\n}"));
  // The field itself stops at 64 characters, for typed and pasted text as well as for setText().
  // Whether the name is acceptable is decided later, in validateDeviceName().
  lineEdit->setMaxLength(64);
  lineEdit->setFrame(true);
  lineEdit->setAlignment(Qt::AlignCenter);
  lineEdit->setText(QStringLiteral("My computer"));
  horizontalLayout_8->addWidget(lineEdit);
  hfill(horizontalLayout_8);
  verticalLayout_18->addWidget(widget_5);
  // Its own line under the name, kept even when empty, so that an error moves nothing.
  deviceNameErrorLabel = textLabel(deviceNameBox, "deviceNameErrorLabel", 10, kErrorRed, Qt::AlignCenter, true, "");
  verticalLayout_18->addWidget(deviceNameErrorLabel);
  verticalLayout_12->addWidget(deviceNameBox);
  backupLabelSubtitle1 = textLabel(backup, "backupLabelSubtitle1", 10, kSubtitleGrey, Qt::AlignLeft | Qt::AlignVCenter,
                               true, "Choose folders to back up continuously to Molvocloud:");
  verticalLayout_12->addWidget(backupLabelSubtitle1);
  widget_6 = make<QWidget>(backup, "widget_6");
  // The page's only vertical stretch factor: spare height goes to the folder list before the
  // spacer at the bottom gets more than its hint.
  setPolicy(widget_6, QSizePolicy::Preferred, QSizePolicy::Preferred, 0, 1);
  widget_6->setMinimumSize(QSize(350, 0));
  widget_6->setMaximumSize(QSize(kUnlimited, kUnlimited));
  // Without a selector this rule also reaches the widgets inside; the list overrides it with the
  // border in its own sheet.
  widget_6->setStyleSheet(QStringLiteral("border: 1px;"));
  horizontalLayout_10 = layout<QHBoxLayout>(widget_6, "horizontalLayout_10", 0, QMargins(0, 0, 0, 0));
  listWidget = make<ResizeableListWidget>(widget_6, "listWidget");
  setPolicy(listWidget, QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
  listWidget->setFrameShadow(QFrame::Plain);
  // With both scroll bars off, nothing shows that rows lie beyond the frame. The list therefore
  // depends on getting enough height, which its MinimumExpanding policy asks for.
  listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listWidget->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContentsOnFirstShow);
  listWidget->setProperty("showDropIndicator", QVariant(false));
  // Selecting an item has no visible effect. What counts is the tick of a row, which
  // createdDevice() reads through checked().
  listWidget->setStyleSheet(QStringLiteral(
      "QListView {\n/* Won't work without borders set */\nborder-radius: 5px;\nborder: 1px solid #b8b8b8;\n"
      "padding-top: 10px;\n}\nQListWidget::item{\nbackground: transparent;\n}\n"
      "QListWidget::item:selected{\nbackground: transparent;\n}"));
  horizontalLayout_10->addWidget(listWidget);
  verticalLayout_12->addWidget(widget_6);
  backupLabelSubtile2 = textLabel(backup, "backupLabelSubtile2", 10, kSubtitleGrey, Qt::AlignCenter, true,
                              "You can add more folders like these later");
  verticalLayout_12->addWidget(backupLabelSubtile2);
  pushButton_5 = button(backup, "pushButton_5", kGreen4, "NEXT");
  horizontalLayout_9 = centred("horizontalLayout_9", pushButton_5);
  verticalLayout_12->addLayout(horizontalLayout_9);
  // Carries the errors of two steps, creating the device and adding the folders. It has no colour
  // or wrapping of its own here, and device_created() switches it to rich text for the message
  // with the link.
  backupErrorLabel = textLabel(backup, "backupErrorLabel", 0, QString(), {}, false, "TextLabel");
  verticalLayout_12->addWidget(backupErrorLabel);
  spacer(verticalLayout_12, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  stackedWidget->addWidget(backup);
}

void Ui_SetupDialog::buildSyncInfo() {
  syncinfo = make<QWidget>(nullptr, "syncinfo");
  verticalLayout_13 = layout<QVBoxLayout>(syncinfo, "verticalLayout_13", 20);
  // No side margins, so the centred texts can use the full 800 pixels. The pages with form fields
  // take 100 on each side instead.
  verticalLayout_13->setContentsMargins(0, -1, 0, -1);
  widget_7 = make<QWidget>(syncinfo, "widget_7");
  verticalLayout_11 = layout<QVBoxLayout>(widget_7, "verticalLayout_11");
  // Made without text or picture, like the other icon labels; it stays blank until code elsewhere
  // fills it.
  label_3 = textLabel(widget_7, "label_3", 0, QString(), Qt::AlignCenter, false, "");
  verticalLayout_11->addWidget(label_3);
  verticalLayout_13->addWidget(widget_7);
  syncinfotitle = textLabel(syncinfo, "syncinfotitle", 20, kTitleGrey, Qt::AlignCenter, true,
                        "Sync files from Molvocloud\n to a folder on your computer ");
  verticalLayout_13->addWidget(syncinfotitle);
  syncinfosubtitle = textLabel(syncinfo, "syncinfosubtitle", 10, kSubtitleGrey, Qt::AlignCenter, true,
                           "Access the contents of the Molvocloud sync folder on your computer");
  verticalLayout_13->addWidget(syncinfosubtitle);
  spacer(verticalLayout_13, 20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
  pushButton_6 = button(syncinfo, "pushButton_6", kGreen4, "GOT IT!");
  horizontalLayout_11 = centred("horizontalLayout_11", pushButton_6);
  verticalLayout_13->addLayout(horizontalLayout_11);
  spacer(verticalLayout_13, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  stackedWidget->addWidget(syncinfo);
}

void Ui_SetupDialog::buildSync() {
  sync = make<QWidget>(nullptr, "sync");
  verticalLayout_14 = layout<QVBoxLayout>(sync, "verticalLayout_14", 10);
  verticalLayout_14->setContentsMargins(100, -1, 100, -1);
  widget_8 = make<QWidget>(sync, "widget_8");
  verticalLayout_3 = layout<QVBoxLayout>(widget_8, "verticalLayout_3");
  // A Minimum policy lets this gap grow but not fall below 40 pixels, so the icon keeps its
  // distance from the top edge.
  spacer(verticalLayout_3, 20, 40, QSizePolicy::Minimum, QSizePolicy::Minimum);
  label = textLabel(widget_8, "label", 0, QString(), Qt::AlignCenter, false, "");
  verticalLayout_3->addWidget(label);
  verticalLayout_14->addWidget(widget_8);
  syncTitle = textLabel(sync, "syncTitle", 20, kTitleGrey, Qt::AlignCenter, false, "Sync folder");
  verticalLayout_14->addWidget(syncTitle);
  spacer(verticalLayout_14, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
  syncBoxLabel1 = textLabel(sync, "syncBoxLabel1", 10, kSubtitleGrey, {}, false,
                          "Enable the Molvocloud Sync folder on this computer?");
  verticalLayout_14->addWidget(syncBoxLabel1);
  syncenablewidget = make<QWidget>(sync, "syncenablewidget");
  // The selector limits the border to the box itself. A bare rule would also reach the check box
  // inside. It matches by object name, so renaming the widget removes the frame.
  syncenablewidget->setStyleSheet(
      QStringLiteral("#syncenablewidget { \nborder-radius: 5px;\nborder: 1px solid #a8a8a8;\n}"));
  verticalLayout_15 = layout<QVBoxLayout>(syncenablewidget, "verticalLayout_15", 5, QMargins(10, 10, 10, 10));
  // Starts unticked, as a QCheckBox does. A change of its state runs on_checkBox_stateChanged(),
  // which switches the location row below, and on_pushButton_2_clicked() reads it to decide
  // whether sync is set up at all.
  checkBox = make<QCheckBox>(syncenablewidget, "checkBox");
  checkBox->setMinimumSize(QSize(0, 32));
  checkBox->setFont(pointFont(10));
  checkBox->setStyleSheet(QStringLiteral("color:rgb(90,90, 90);\nspacing: 10px;"));
  checkBox->setText(QStringLiteral("Sync Molvocloud to this computer"));
  verticalLayout_15->addWidget(checkBox);
  verticalLayout_14->addWidget(syncenablewidget);
  spacer(verticalLayout_14, 20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
  syncBoxLabel2 = textLabel(sync, "syncBoxLabel2", 10, kSubtitleGrey, {}, false, "Location of the sync folder");
  verticalLayout_14->addWidget(syncBoxLabel2);
  synclocationwidget = make<QWidget>(sync, "synclocationwidget");
  synclocationwidget->setStyleSheet(
      QStringLiteral("#synclocationwidget { \nborder-radius: 5px;\nborder: 1px solid #a8a8a8;\n}"));
  horizontalLayout_12 = layout<QHBoxLayout>(synclocationwidget, "horizontalLayout_12", -1, QMargins(10, 10, 10, 10));
  label_6 = textLabel(synclocationwidget, "label_6", 0, QString(), {}, false, "");
  horizontalLayout_12->addWidget(label_6);
  // The path is only an example until the real location is shown. The colour is a start value too:
  // on_checkBox_stateChanged() replaces the whole sheet with the enabled or disabled one.
  syncLocationLabel = textLabel(synclocationwidget, "syncLocationLabel", 10, QStringLiteral("color:rgb(90,90, 90);"),
                              {}, false, "/Users/me/Molvocloud");
  // The stretch of 1 gives the path the spare width, which pushes the button to the right edge.
  // The spacer after it has no stretch and remains a gap of about 10 pixels.
  horizontalLayout_12->addWidget(syncLocationLabel, 1);
  hfill(horizontalLayout_12, 10);
  // Opens the folder choice in on_pushButton_7_clicked(). Its sheet is replaced as well when the
  // check box changes.
  pushButton_7 = button(synclocationwidget, "pushButton_7",
                        QStringLiteral("QPushButton {\nborder:0px;\ncolor: #9C61E8;\ntext-decoration:underline;\n}"),
                        "Change", 0);
  QFont bf = pointFont(10);
  bf.setUnderline(true);
  pushButton_7->setFont(bf);
  horizontalLayout_12->addWidget(pushButton_7);
  verticalLayout_14->addWidget(synclocationwidget);
  spacer(verticalLayout_14, 20, 30, QSizePolicy::Minimum, QSizePolicy::Fixed);
  syncSubTitle = textLabel(sync, "syncSubTitle", 10, kSubtitleGrey, Qt::AlignCenter, true,
                         "You can change sync settings later");
  verticalLayout_14->addWidget(syncSubTitle);
  // Ends the wizard: on_pushButton_2_clicked() either starts the sync set-up or finishes without
  // it.
  pushButton_2 = button(sync, "pushButton_2", kGreen4, "START");
  horizontalLayout_4 = centred("horizontalLayout_4", pushButton_2);
  verticalLayout_14->addLayout(horizontalLayout_4);
  // Shows refusals of a location as well as errors from the set-up itself. It does not wrap, so a
  // long message runs on in one line.
  syncErrorLabel = textLabel(sync, "syncErrorLabel", 10, kErrorRed, Qt::AlignCenter, false,
                           "A temporary server error is preventing setup. Please try again later");
  verticalLayout_14->addWidget(syncErrorLabel);
  spacer(verticalLayout_14, 20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
  stackedWidget->addWidget(sync);
}

void Ui_SetupDialog::buildReauth() {
  reauth = make<QWidget>(nullptr, "reauth");
  verticalLayout_16 = layout<QVBoxLayout>(reauth, "verticalLayout_16", 10);
  verticalLayout_16->setContentsMargins(100, -1, 100, -1);
  // Fixed at 40 pixels, so the content hangs from the top; the Expanding spacer at the end takes
  // up what is left below.
  spacer(verticalLayout_16, 20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed);
  reauthImage = textLabel(reauth, "reauthImage", 0, QString(), Qt::AlignCenter, false, "");
  verticalLayout_16->addWidget(reauthImage);
  reauthTitle = textLabel(reauth, "reauthTitle", 20, QString(), Qt::AlignCenter, true, "You need to reauthorize this device");
  verticalLayout_16->addWidget(reauthTitle);
  reauthlabel = textLabel(reauth, "reauthlabel", 14, kSubtitleGrey, Qt::AlignCenter, true,
                      "For some reason this device no longer has a session");
  verticalLayout_16->addWidget(reauthlabel);
  widget_9 = make<QWidget>(reauth, "widget_9");
  horizontalLayout_13 = layout<QHBoxLayout>(widget_9, "horizontalLayout_13");
  // The 279 is only a hint. The page's margins leave at most 600 pixels, less than 279 + 200 + 279
  // = 758, so both spacers shrink by the same amount and the button stays centred.
  hfill(horizontalLayout_13, 279);
  // Minimum and maximum width are both 200, which fixes the width; the height stays unlimited.
  reauthbutton = button(widget_9, "reauthbutton", kGreen3, "LOG IN", 200, QSize(200, kUnlimited));
  horizontalLayout_13->addWidget(reauthbutton);
  hfill(horizontalLayout_13, 279);
  verticalLayout_16->addWidget(widget_9);
  reauthErrorLabel = textLabel(reauth, "reauthErrorLabel", 0, QString(), Qt::AlignCenter, false, "TextLabel");
  verticalLayout_16->addWidget(reauthErrorLabel);
  spacer(verticalLayout_16, 20, 256, QSizePolicy::Minimum, QSizePolicy::Expanding);
  stackedWidget->addWidget(reauth);
}

void Ui_SetupDialog::buildFinished() {
  finishedautosetup = make<QWidget>(nullptr, "finishedautosetup");
  verticalLayout_6 = layout<QVBoxLayout>(finishedautosetup, "verticalLayout_6");
  // This spacer and the last one, with nearly equal hints of 236 and 235, hold the block in the
  // middle of the page.
  spacer(verticalLayout_6, 20, 236, QSizePolicy::Minimum, QSizePolicy::Expanding);
  // The texts form a column inside a centred row, so they are aligned with each other on the left
  // while the column as a whole is centred. Both layouts are still without a widget here, which is
  // why the labels get the page as their parent directly.
  horizontalLayout_14 = sublayout<QHBoxLayout>("horizontalLayout_14");
  hfill(horizontalLayout_14);
  verticalLayout_7 = sublayout<QVBoxLayout>("verticalLayout_7");
  auto_setup_label = textLabel(finishedautosetup, "auto_setup_label", 0, QString(), {}, true, "Auto setup has completed!");
  verticalLayout_7->addWidget(auto_setup_label);
  auto_setup_label_2 = textLabel(finishedautosetup, "auto_setup_label_2", 0, QString(), {}, false,
                             "The next time the app is launched it will start backup and sync");
  verticalLayout_7->addWidget(auto_setup_label_2);
  horizontalLayout_14->addLayout(verticalLayout_7);
  hfill(horizontalLayout_14);
  verticalLayout_6->addLayout(horizontalLayout_14);
  spacer(verticalLayout_6, 20, 20, QSizePolicy::Minimum, QSizePolicy::Minimum);
  horizontalLayout_2 = sublayout<QHBoxLayout>("horizontalLayout_2");
  // In a nested layout -1 gives no margin, unlike in a layout installed on a widget, where it
  // gives the style's. So only the two sides get 20 pixels.
  horizontalLayout_2->setContentsMargins(20, -1, 20, -1);
  hfill(horizontalLayout_2);
  // These two buttons are connected in processInstallResponse(), not by name, so their clicks do
  // nothing until an installation by code has succeeded.
  autosetup_finished_button = button(finishedautosetup, "autosetup_finished_button", QString(), "Launch app", 150);
  horizontalLayout_2->addWidget(autosetup_finished_button);
  autosetup_finished_button_exit = button(finishedautosetup, "autosetup_finished_button_exit", QString(), "Exit", 150);
  horizontalLayout_2->addWidget(autosetup_finished_button_exit);
  hfill(horizontalLayout_2);
  verticalLayout_6->addLayout(horizontalLayout_2);
  spacer(verticalLayout_6, 20, 235, QSizePolicy::Minimum, QSizePolicy::Expanding);
  stackedWidget->addWidget(finishedautosetup);
}
