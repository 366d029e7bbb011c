/*
 * Runs the main window against an emulated account and checks what the user sees, what is asked of
 * the service and what is written to the settings. Each test builds its own window through
 * window(), while the emulator, the models and the settings are shared, so tests put back what
 * they change in them. Message boxes are answered by a callback that records them in boxes and
 * returns answer. init() resets both, along with the emulator's faults and its request log, so
 * counts in a test start at zero. Slots without a public call are invoked by name.
 */
#include <QApplication>
#define MOLVO_TEST_APPLICATION QApplication

#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>

#include "../../protocol/transferfixture.h"
#include "common/util.h"
#include "emulator/browse.h"
#include "emulator/connectproxy.h"
#include "gui/mainwindow/mwgui.h"
#include "gui/mainwindow/mwguiform.h"
#include "gui/dialogs/mdialog.h"
#include "gui/dialogs/mexcludewidget.h"
#include "gui/dialogs/mwdownloadwizardcontinue.h"
#include "gui/dialogs/msharedfiledialog.h"
#include "gui/dialogs/mwfiledetaildialog.h"
#include "gui/models/downloadmodel.h"
#include "gui/models/mwfile.h"
#include "gui/models/searchresultparser.h"
#include "gui/models/downloadqueuemodel.h"
#include "gui/models/mountpointmodel.h"
#include "gui/models/treemodel.h"
#include "gui/models/uploaderrormodel.h"
#include "gui/models/uploadmodel.h"
#include "gui/prompt.h"
#include "gui/widgets/mlabelbutton.h"
#include "gui/widgets/msharedfiledelegate.h"
#include "gui/widgets/mouseoverwidget.h"
#include "gui/widgets/mwfolderview.h"
#include "gui/widgets/mwmainwbutton.h"
#include "settings/whitelabel.h"
#include "protocol/core/stub.h"
#include "screenshot.h"
#include "settings/mwsettings.h"

using emu::Role;

namespace {

// Stands in for the desktop when the window opens a link. QDesktopServices calls the handler by
// its slot name with a QUrl, so open() has to stay a slot with this signature.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

// Warnings while the window is built (a slot named for an object that is not there, a missing
// signal) fail the test.
QStringList g_warnings;
// The handler that was installed before collect(). It gets the messages passed on and is put back
// at the end of the run.
QtMessageHandler g_previous = nullptr;
// Keeps the by-name connection warnings for formNamesAndSlots() and passes each message on, so the
// test log still shows them. Other warnings are not collected and fail nothing.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.contains(QLatin1String("connectSlotsByName"))) g_warnings << message;
  if (g_previous) g_previous(type, context, message);
}

}  // namespace

// One object serves all tests in turn. A window borrows pointers to the models below and is a
// local of its test, so it is gone before they are; the models keep their contents from one test
// to the next unless the test empties them.
class TestMainWindow : public QObject {
  Q_OBJECT

  TransferFixture fx;
  UploadModel uploads;
  UploadErrorModel uploadErrors;
  MountpointModel mountpoints;
  DownloadModel downloads;
  DownloadQueueModel queues;
  // The boxes asked for since init(), oldest first. Tests wait on its size, then read the texts,
  // the buttons and the name.
  QList<Prompt::Box> boxes;
  // What the answerer returns for each box: 0 picks the first button and -1 stands for a box
  // closed without a choice.
  int answer = 0;

  QString user() const { return TokenFixture::get().user; }

  // Returns a window that is on screen and owned by the caller. The exposure check sits in a
  // lambda called at once, because QVERIFY contains a plain return, which a function returning a
  // pointer cannot have. A failed check therefore marks the test as failed but still hands the
  // window back.
  std::unique_ptr<mwGui> window() {
    auto w = std::make_unique<mwGui>(&uploads, &uploadErrors, &mountpoints, &downloads, &queues, nullptr);
    w->show();
    [&] { QVERIFY(QTest::qWaitForWindowExposed(w.get(), 20000)); }();
    return w;
  }

  // Counts how often a path was listed since init(). Requests with a "mode" item are left out, as
  // sharing uses the same paths with modes such as enableShare. The path starts with a slash and
  // the user's name.
  int listings(const QString& path) const {
    int n = 0;
    for (const emu::Request& r : fx.emu.requests(Role::FileSystem))
      if (r.path == QStringLiteral("/mfs") + path && !r.query.hasQueryItem(QStringLiteral("mode"))) ++n;
    return n;
  }

  // Searches the folder shown now, the rows under the view's root index, by exact name in column
  // 0. It gives an invalid index while the listing is still on its way, so callers wait for the
  // row before they click it.
  static QModelIndex rowNamed(mwGui* w, const QString& name) {
    QTableView* view = w->ui()->tableView;
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
      const QModelIndex i = view->model()->index(r, 0, view->rootIndex());
      if (i.data().toString() == name) return i;
    }
    return {};
  }

  // Scrolls first, because the row's rectangle is given in viewport coordinates and a row out of
  // view has no point to click. The events go to the viewport, which receives a table's mouse
  // input, and a single click comes before the double one, as with a real mouse.
  static void doubleClick(mwGui* w, const QModelIndex& index) {
    QTableView* view = w->ui()->tableView;
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }

  // Reads the names of the folder shown now, in view order and with ".." included where the list
  // has it. The view is read anew at each call, so it can be polled until a listing has arrived.
  static QStringList shownNames(mwGui* w) {
    QStringList names;
    QTableView* view = w->ui()->tableView;
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
      names << view->model()->index(r, 0, view->rootIndex()).data().toString();
    return names;
  }

  // The test answers every box, and keeps what it was asked.
  void answerBoxes() {
    Prompt::setAnswerer([this](const Prompt::Box& b) {
      boxes << b;
      return answer;
    });
  }

 private slots:
  void initTestCase() {
    QVERIFY(fx.setUp());
    Mftp::initialize_stubs();
    MWSettings* s = MWSettings::instance();
    s->setUname(user());
    s->setupCompleted();
    // The start-up is marked as finished before any window is built.
    s->setStartupMode(StartupMode::Done);
    emu::Account& a = fx.emu.account();
    a.putFile(QStringLiteral("/laptop/Docs/a.txt"), "alpha");
    // The name holds characters that mean something in markup and in URLs, so it passes through
    // listings as a difficult one.
    a.putFile(QStringLiteral("/laptop/Docs/Sub/b & <c>.txt"), "beta");
    // The names run from match-000.txt to match-249.txt, padded to three digits. Two tests depend
    // on the number: the folder shows 250 files and "..", 251 rows, and the search comes in pages
    // of 100, 100 and 50.
    for (int i = 0; i < 250; ++i)
      a.putFile(QStringLiteral("/laptop/Docs/Many/match-%1.txt").arg(i, 3, 10, QLatin1Char('0')), "m");
    // The collector goes in after the fixture is up and stays until cleanupTestCase().
    g_previous = qInstallMessageHandler(collect);
    answerBoxes();
  }
  void cleanupTestCase() { qInstallMessageHandler(g_previous); }
  void init() {
    answerBoxes();  // also after a row that answered its box itself and failed on the way
    boxes.clear();
    answer = 0;
    // A fault that a failed test never used up would otherwise hit the next test's first listing.
    fx.emu.clearFaults();
    // The request log starts empty for each test, so listings() counts that test's requests only.
    fx.emu.clearRequests();
    g_warnings.clear();
  }

  // Every object of the form under its name and class; every slot named for an object and a
  // signal finds both, so the window's by-name connections all hold.
  void formNamesAndSlots() {
    auto w = window();
    // init() emptied the list, so anything in it comes from building this window.
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    const QList<QPair<const char*, const char*>> objects = {
        {"menuFrame", "QFrame"},
        {"AccountInfoLabel", "MLabelButton"},
        {"UpgradeLinkLabel", "MLabelButton"},
        {"stackedWidget", "QStackedWidget"},
        {"backuppage", "QWidget"},
        {"folderView", "mwFolderView"},
        {"addFolderButtpn", "QPushButton"},
        {"pushButton_2", "QPushButton"},
        {"pushButton_3", "QPushButton"},
        {"pauseButton", "QPushButton"},
        {"debug_button", "QPushButton"},
        {"debug_button_2", "QPushButton"},
        {"stackedWidgetPage1", "QWidget"},
        {"breadCrumbView", "QWidget"},
        {"tableView", "QTableView"},
        {"startDownloadButton", "QPushButton"},
        {"stackedWidgetPage2", "QWidget"},
        {"tabWidget", "QTabWidget"},
        {"uploadTab", "QWidget"},
        {"uploadTableView", "QTableView"},
        {"uploadTableViewButton1", "QPushButton"},
        {"downloadTab", "QWidget"},
        {"downloadTableView", "QTableView"},
        {"clearDownloadsButton", "QPushButton"},
        {"settingspage", "QWidget"},
        {"scrollArea", "QScrollArea"},
        {"scrollAreaWidgetContents", "QWidget"},
        {"settingsWidget", "QWidget"},
        {"tabWidget_2", "QTabWidget"},
        {"hovertab", "OnHoverWidget"},
        {"groupBox_4", "QGroupBox"},
        {"s_g_box", "QWidget"},
        {"label_2", "QLabel"},
        {"s_languageCombobox", "mComboBox"},
        {"label_3", "QLabel"},
        {"s_launchatStartUpCheckbox", "QCheckBox"},
        {"label_4", "QLabel"},
        {"s_includehiddenfilesCheckbox", "QCheckBox"},
        {"label_7", "QLabel"},
        {"s_notifyOnCompletedTransferCheckBox", "QCheckBox"},
        {"label", "QLabel"},
        {"s_transferrateCombobox", "mComboBox"},
        {"windows_use_scaling_widget", "QWidget"},
        {"l_use_windows_scaling", "QLabel"},
        {"s_use_windows_scaling_checkbox", "QCheckBox"},
        {"groupBox_6", "QGroupBox"},
        {"widget_2", "QWidget"},
        {"label_12", "QLabel"},
        {"showLogButton", "OnHoverButton"},
        {"label_13", "QLabel"},
        {"s_unlinkPushbutton", "QPushButton"},
        {"tab_3", "QWidget"},
        {"groupBox_5", "QGroupBox"},
        {"label_6", "QLabel"},
        {"l_bw_u_8", "QLabel"},
        {"widget_14", "QWidget"},
        {"l_bw_u_128", "QLabel"},
        {"widget_15", "QWidget"},
        {"l_bw_u_256", "QLabel"},
        {"widget_16", "QWidget"},
        {"l_bw_u_655", "QLabel"},
        {"widget_17", "QWidget"},
        {"l_bw_u_u", "QLabel"},
        {"horizontalSlider_3", "mSlider"},
        {"comboBox_3", "mComboBox"},
        {"d_maxThreadLabel_3", "QLabel"},
        {"ulRateChanger", "BandwidthLineEdit"},
        {"groupBox_3", "QGroupBox"},
        {"label_5", "QLabel"},
        {"l_bw_d_32", "QLabel"},
        {"widget_10", "QWidget"},
        {"l_bw_d_512", "QLabel"},
        {"widget_11", "QWidget"},
        {"l_bw_d_1024", "QLabel"},
        {"widget_12", "QWidget"},
        {"l_bw_d_2560", "QLabel"},
        {"widget_13", "QWidget"},
        {"l_bw_d_u", "QLabel"},
        {"horizontalSlider_2", "mSlider"},
        {"comboBox", "mComboBox"},
        {"d_maxThreadLabel_2", "QLabel"},
        {"dlRateChanger", "BandwidthLineEdit"},
        {"tab_4", "QWidget"},
        {"groupBox_2", "QGroupBox"},
        {"verticalWidget_3", "QWidget"},
        {"s_p_automaticBackup", "QRadioButton"},
        {"s_p_scheduledBackup", "QRadioButton"},
        {"s_ScheduledBackupBox", "QGroupBox"},
        {"fillerWidget", "QWidget"},
        {"comboBox_2", "mComboBox"},
        {"s_WeekDayWidget", "QWidget"},
        {"label_8", "QLabel"},
        {"s_ScheduledStartAtTimeEdit", "QTimeEdit"},
        {"run_scheduled_backup_for_label", "QLabel"},
        {"s_ScheduledStopAfterNHoursTimeEdit", "QTimeEdit"},
        {"label_9", "QLabel"},
        {"s_ScheduledBackupStatusLabelWidget", "QWidget"},
        {"s_ScheduleStatusLastCompletedLabel", "QLabel"},
        {"s_ScheduleStatusLastCompletedUploadLabel", "QLabel"},
        {"s_ScheduleStatusNextScheduledLabel", "QLabel"},
        {"s_UseScheduleApplyButtonWidget", "QWidget"},
        {"s_ScheduledBackupCancelChangesButton", "QPushButton"},
        {"s_ScheduledBackupApplyButton", "QPushButton"},
        {"tab_2", "QWidget"},
        {"groupBox", "QGroupBox"},
        {"widget", "QWidget"},
        {"s_p_automaticproxyRadioButton", "QRadioButton"},
        {"autoProxyLabel", "QLabel"},
        {"s_p_noproxyRadiobutton", "QRadioButton"},
        {"noProxyLabel", "QLabel"},
        {"s_p_manualproxyRadioButton", "QRadioButton"},
        {"label_14", "QLabel"},
        {"s_p_manualproxyBox", "QWidget"},
        {"label_15", "QLabel"},
        {"s_p_hostLineedit", "QLineEdit"},
        {"label_16", "QLabel"},
        {"s_p_portLineedit", "QLineEdit"},
        {"s_p_authenticationCheckbox", "QCheckBox"},
        {"label_17", "QLabel"},
        {"s_p_usernameLineedit", "QLineEdit"},
        {"label_18", "QLabel"},
        {"s_p_passwordLineedit", "QLineEdit"},
        {"s_p_manualProxyApplyButton", "QPushButton"},
        {"syncTab", "QWidget"},
        {"syncToggleGroupBox", "QGroupBox"},
        {"widget_3", "QWidget"},
        {"syncToggleCheckbox", "QCheckBox"},
        {"syncFolderLocationGroupBox", "QGroupBox"},
        {"horizontalWidget", "QWidget"},
        {"syncFolderLocationImageLabel", "QLabel"},
        {"SyncFolderLocationLineedit", "QLineEdit"},
        {"ChangeSyncFolderSelectLocationButton", "QPushButton"},
        {"footerParentWidgetUpload", "mouseoverWidget"},
        {"uploadbar", "QWidget"},
        {"totalProgressValueLabel_up", "QLabel"},
        {"currentBpsLabel_up", "QLabel"},
        {"totalProgressbar_up", "QProgressBar"},
        {"footerParentWidget", "mouseoverWidget"},
        {"downloadBar", "QWidget"},
        {"totalProgressValueLabel", "QLabel"},
        {"currentBpsLabel", "QLabel"},
        {"totalProgressbar", "QProgressBar"},
    };
    for (const auto& o : objects) {
      auto* found = w->findChild<QObject*>(QString::fromLatin1(o.first));
      QVERIFY2(found, o.first);
      // inherits() accepts the named class and classes derived from it, so a widget may become
      // more special without breaking the list, but not change its kind.
      QVERIFY2(found->inherits(o.second), qPrintable(QStringLiteral("%1 is a %2").arg(o.first, found->metaObject()->className())));
    }
    QCOMPARE(w->objectName(), QString("mwGui"));

    int bySlot = 0;
    const QMetaObject* mo = w->metaObject();
    // Starting at methodOffset() leaves out the methods of the base classes and looks at the
    // window's own.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
      const QMetaMethod slot = mo->method(i);
      const QString name = QString::fromLatin1(slot.name());
      if (!name.startsWith(QLatin1String("on_"))) continue;
      // Object names contain underscores themselves, so the split is at the last one:
      // on_comboBox_2_activated gives the object comboBox_2 and the signal activated. Splitting at
      // the first would look for an object named comboBox.
      const int cut = name.lastIndexOf(QLatin1Char('_'));
      const QString object = name.mid(3, cut - 3);
      QObject* child = w->findChild<QObject*>(object);
      QVERIFY2(child, qPrintable(name));
      // The signal gets the slot's own parameter list: on_comboBox_2_activated(QString) becomes
      // activated(QString). A slot whose parameters match no overload of the signal is found here.
      const QByteArray signal = name.mid(cut + 1).toLatin1() + slot.methodSignature().mid(slot.name().size());
      QVERIFY2(child->metaObject()->indexOfSignal(signal) >= 0 ||
                   child->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal)) >= 0,
               qPrintable(name));
      ++bySlot;
    }
    // The fixed number shows that the loop has looked at the slots at all. It has to be changed
    // whenever an on_ slot is added to the window or removed from it.
    QCOMPARE(bySlot, 35);
    // Each footer at least 30 high, the upload one first, both below the pages.
    QLayout* top = w->ui()->verticalLayout_31;
    QVERIFY(top->indexOf(w->ui()->footerParentWidgetUpload) > top->indexOf(w->ui()->stackedWidget));
    // Adjacent positions mean that nothing can come between the two footers.
    QCOMPARE(top->indexOf(w->ui()->footerParentWidget), top->indexOf(w->ui()->footerParentWidgetUpload) + 1);
    QCOMPARE(w->ui()->uploadbar->minimumHeight(), 30);
    QCOMPARE(w->ui()->uploadbar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(w->ui()->comboBox_2->count(), 4);
    // A change of language runs this on a living window. The four presets must be renamed in
    // place: adding them again would make eight and shift the indexes that the schedule uses.
    w->ui()->retranslateUi(w.get());
    QCOMPARE(w->ui()->comboBox_2->count(), 4);
    QCOMPARE(w->ui()->s_p_passwordLineedit->echoMode(), QLineEdit::Password);
    // The field holds a length, not a time of day, and the shortest run is one hour.
    QCOMPARE(w->ui()->s_ScheduledStopAfterNHoursTimeEdit->minimumTime(), QTime(1, 0));
  }

  // Each page and settings tab as the user reaches it: the navigation bar, then the tabs.
  void pagesRendered() {
    auto w = window();
    // The model of the account's files arrives some time after the window is shown, so the test
    // waits for it before it visits the pages.
    QTRY_VERIFY(w->remoteModel());
    const QList<MWMainWButton*> buttons = w->findChildren<MWMainWButton*>();
    QCOMPARE(buttons.size(), 4);
    const QStringList pages = {"backup", "browser", "transfers", "settings"};
    for (MWMainWButton* b : buttons) {
      QTest::mouseClick(b, Qt::LeftButton);
      const int index = w->ui()->stackedWidget->currentIndex();
      // A button's name gives its page by position in this list, "Browse" being page 1 for
      // example. The two lists, this one and the picture names, have to keep the same order.
      QCOMPARE(index, QStringList({"General", "Browse", "Downloads", "Settings"}).indexOf(b->name()));
      // The settings page is left out here because its five tabs are pictured one by one below.
      if (index != 3) QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("page-") + pages.at(index)).isEmpty());
    }
    const QStringList tabs = {"general", "bandwidth", "schedule", "proxy", "sync"};
    for (int t = 0; t < tabs.size(); ++t) {
      w->ui()->tabWidget_2->setCurrentIndex(t);
      QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("settings-") + tabs.at(t)).isEmpty());
    }
  }

  // Rates of slider positions and back, both directions.
  void sliderScale_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("upload");
    QTest::newRow("upload 0") << 0 << true;
    QTest::newRow("upload 25") << 25 << true;
    QTest::newRow("upload 99") << 99 << true;
    QTest::newRow("upload 100 is unlimited") << 100 << true;
    QTest::newRow("download 50") << 50 << false;
    QTest::newRow("download 100 is unlimited") << 100 << false;
  }
  void sliderScale() {
    QFETCH(int, position);
    QFETCH(bool, upload);
    // Upload and download have separate scales, so each row goes through one pair of functions,
    // from position to rate and back.
    const qint64 rate = upload ? mwGui::uploadRateOf(position) : mwGui::downloadRateOf(position);
    if (position == 100) {
      // A rate of 0 stands for no limit, not for no traffic; it belongs to the far right of the
      // slider.
      QCOMPARE(rate, qint64(0));
    } else {
      // Both directions share one table of steps and differ in the factor: at the same position a
      // download rate is 4096 / 1024 = 4 times the upload rate.
      QCOMPARE(rate, qint64(Util::uploadSpeedFromSliderValue(position) * (upload ? 1024 : 4096)));
    }
    // The way back must give the same position, or a stored rate would move the slider each time
    // the window is opened.
    QCOMPARE(upload ? mwGui::positionOfUploadRate(rate) : mwGui::positionOfDownloadRate(rate), position);
    if (upload && position == 99)
      QCOMPARE(mwGui::positionOfUploadRate(rate + 1), 100);  // above the last step: the far right
  }

  // Building the window writes nothing; a burst of slider moves writes once, the last value,
  // also when the window is closed before the quiet time is over.
  void ratesWrittenOncePerBurst() {
    MWSettings::instance()->setUploadRate(0);
    // The spy is in place before the window is built, so a write made while the sliders get their
    // first values would be counted.
    QSignalSpy written(MWSettings::instance(), &MWSettings::uploadRateChanged);
    auto w = window();
    QCOMPARE(written.count(), 0);
    // The stored rate of 0 means unlimited and is shown at position 100.
    QCOMPARE(w->ui()->horizontalSlider_3->value(), 100);
    w->ui()->tabWidget_2->setCurrentIndex(1);
    w->ui()->stackedWidget->setCurrentIndex(3);
    QSlider* slider = w->ui()->horizontalSlider_3;
    slider->setFocus();
    // The three moves come without a pause, so each falls within the quiet time of the one before
    // it.
    for (int v : {80, 60, 40}) slider->setValue(v);
    QTest::qWait(300);
    // 300 ms are still within the quiet time; a write here would mean the window saves
    // intermediate positions.
    QCOMPARE(written.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 3000);
    QCOMPARE(MWSettings::instance()->uploadRate(), mwGui::uploadRateOf(40));
    // Waiting on shows that the burst does not lead to a second, late write.
    QTest::qWait(300);
    QCOMPARE(written.count(), 1);

    slider->setValue(30);
    // The count is read right after this without running the event loop, so the pending value has
    // to be written while the window is being destroyed and cannot be left to a timer.
    w.reset();  // closed within the quiet time
    QCOMPARE(written.count(), 2);
    QCOMPARE(MWSettings::instance()->uploadRate(), mwGui::uploadRateOf(30));
  }

  // The language and the unit chosen are what the settings read back.
  void languageAndUnitStored() {
    MWSettings::instance()->setLanguage(QStringLiteral("en"));
    auto w = window();
    QComboBox* languages = w->ui()->s_languageCombobox;
    QVERIFY(languages->count() > 1);
    QCOMPARE(languages->currentData().toString(), QString("en"));
    // Any entry but the current one will do: choosing the current one again changes nothing and
    // would emit no signal.
    const int other = languages->currentIndex() == 0 ? 1 : 0;
    languages->setCurrentIndex(other);
    QCOMPARE(MWSettings::instance()->language(), languages->itemData(other).toString());
    QVERIFY(!languages->itemText(other).isEmpty());
    w->ui()->s_transferrateCombobox->setCurrentIndex(1);
    QVERIFY(MWSettings::instance()->useKiloBits());
    // The label under the slider follows the unit: 512 KB/s times 8 is 4096 kbit/s, shown as 4
    // Mbit/s. Switching back below must restore the first text.
    QCOMPARE(w->ui()->l_bw_u_128->text(), QString("4 Mbit/s"));
    w->ui()->s_transferrateCombobox->setCurrentIndex(0);
    QVERIFY(!MWSettings::instance()->useKiloBits());
    QCOMPARE(w->ui()->l_bw_u_128->text(), QString(" 512 KB/s"));
    // The settings are shared, and later tests compare English texts.
    MWSettings::instance()->setLanguage(QStringLiteral("en"));
  }

  // Presets set the day boxes; boxes set the preset; an unchanged schedule offers no Apply;
  // Apply makes one period per day, a run over midnight ending on the next day.
  void schedule() {
    // The window starts from an empty schedule, so the first period that is sent can only come
    // from the clicks below.
    mountpoints.gotschedules({}, Error());
    auto w = window();
    Ui_mwGui* ui = w->ui();
    ui->stackedWidget->setCurrentIndex(3);
    ui->tabWidget_2->setCurrentIndex(2);
    // The spy watches what goes to the backup side; the clicks that only prepare a schedule must
    // leave it empty.
    QSignalSpy sent(&mountpoints, &MountpointModel::set_schedules);
    QTRY_VERIFY(ui->s_p_scheduledBackup->isVisible());
    // A radio button takes clicks on its mark and its text only.
    const QPoint mark(6, ui->s_p_scheduledBackup->height() / 2);
    QTest::mouseClick(ui->s_p_scheduledBackup, Qt::LeftButton, {}, mark);
    QVERIFY(w->scheduledMode());
    // Choosing the scheduled mode sends nothing by itself; the schedule goes out with Apply.
    QCOMPARE(sent.count(), 0);

    // A preset's index with the day boxes it must tick, Monday first.
    struct Case {
      int preset;
      QList<bool> days;
    };
    // Preset 1 is Monday to Friday, 2 the weekend and 0 the whole week. The whole week comes last,
    // so each case has to change boxes that the one before it set.
    const QList<Case> cases = {{1, {1, 1, 1, 1, 1, 0, 0}}, {2, {0, 0, 0, 0, 0, 1, 1}}, {0, {1, 1, 1, 1, 1, 1, 1}}};
    for (const Case& c : cases) {
      ui->comboBox_2->setCurrentIndex(c.preset);
      // Setting the index from code does not emit activated(), which Qt reserves for the user's
      // choice, so the slot is called by name.
      QMetaObject::invokeMethod(w.get(), "on_comboBox_2_activated", Q_ARG(QString, ui->comboBox_2->currentText()));
      for (int d = 0; d < 7; ++d) QCOMPARE(w->dayBox(d)->isChecked(), c.days.at(d));
    }
    ui->comboBox_2->setCurrentIndex(1);
    QMetaObject::invokeMethod(w.get(), "on_comboBox_2_activated", Q_ARG(QString, QString()));
    QTest::mouseClick(w->dayBox(5), Qt::LeftButton, {}, QPoint(6, w->dayBox(5)->height() / 2));  // Saturday too
    // Monday to Saturday matches none of the three presets, so the box moves to the fourth entry,
    // index 3.
    QCOMPARE(ui->comboBox_2->currentIndex(), 3);
    QVERIFY(w->is_schedule_changed());
    for (int d = 0; d < 7; ++d) w->dayBox(d)->setChecked(d == 6);  // Sunday only

    ui->s_ScheduledStartAtTimeEdit->setTime(QTime(23, 0));
    // This field is a length: two hours from 23:00 end at 25:00, which is 01:00 on the next day.
    ui->s_ScheduledStopAfterNHoursTimeEdit->setTime(QTime(2, 0));
    QTest::mouseClick(ui->s_ScheduledBackupApplyButton, Qt::LeftButton);
    QCOMPARE(sent.count(), 1);
    const auto periods = sent.at(0).at(0).value<QList<MScheduler::MSchedulerPeriod>>();
    QCOMPARE(periods.size(), 1);
    // Days count from 1 for Monday to 7 for Sunday, while dayBox() counts from 0, so box 6 becomes
    // day 7.
    QCOMPARE(periods.at(0).start, MScheduler::MSchedulerPoint(7, 23, 0));
    // The day after 7 is 1; an end on day 8 would lie outside the week.
    QCOMPARE(periods.at(0).end, MScheduler::MSchedulerPoint(1, 1, 0));  // Sunday wraps to Monday
    QCOMPARE(periods.at(0).mountpoint, -1);

    // The manager's answer is shown again, unchanged.
    mountpoints.gotschedules(periods, Error());
    // The length is worked out again from the two points: from day 7 at 23:00 to day 1 at 01:00 is
    // two hours, across the end of the week.
    QCOMPARE(ui->s_ScheduledStartAtTimeEdit->time(), QTime(23, 0));
    QCOMPARE(ui->s_ScheduledStopAfterNHoursTimeEdit->time(), QTime(2, 0));
    QVERIFY(w->dayBox(6)->isChecked());
    // With the answer equal to what the fields show, the window has nothing to apply and hides the
    // button's row.
    QVERIFY(!w->is_schedule_changed());
    QVERIFY(ui->s_UseScheduleApplyButtonWidget->isHidden());
    QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("settings-schedule-applied")).isEmpty());

    QTest::mouseClick(ui->s_p_automaticBackup, Qt::LeftButton, {}, mark);
    QCOMPARE(sent.count(), 2);
    // Going back to automatic needs no Apply: the click itself sends an empty schedule, which
    // removes the stored one.
    QVERIFY(sent.at(1).at(0).value<QList<MScheduler::MSchedulerPeriod>>().isEmpty());
    for (int d = 0; d < 7; ++d) QVERIFY(!w->dayBox(d)->isChecked());
  }

  // The footers by the progress rules: hidden without files, the share of bytes otherwise, and
  // nothing computed from a total of no bytes.
  void progress_data() {
    QTest::addColumn<bool>("upload");
    QTest::addColumn<int>("doneFiles");
    QTest::addColumn<qint64>("doneBytes");
    QTest::addColumn<int>("totalFiles");
    QTest::addColumn<qint64>("totalBytes");
    QTest::addColumn<bool>("shown");
    // Each row starts at 40, so a value of 40 after the second report means that the bar was left
    // alone.
    QTest::addColumn<int>("value");  // after a first report at 40 %
    // Without files the footer is hidden and its bar untouched: it stays at 40 although 10 of 100
    // bytes would be 10 %.
    QTest::newRow("no files") << true << 0 << qint64(10) << 0 << qint64(100) << false << 40;
    QTest::newRow("half") << true << 1 << qint64(50) << 2 << qint64(100) << true << 50;
    // The two directions differ at zero: the upload bar keeps its 40, while the download bar in
    // the next row goes back to 0.
    QTest::newRow("upload keeps its value at 0 %") << true << 0 << qint64(0) << 1 << qint64(1000) << true << 40;
    QTest::newRow("download goes back to 0 %") << false << 0 << qint64(0) << 1 << qint64(1000) << true << 0;
    // With three files the footer stays visible, but their total of 0 bytes cannot be divided by,
    // so the bar keeps its value.
    QTest::newRow("no bytes in total") << false << 1 << qint64(5) << 3 << qint64(0) << true << 40;
  }
  void progress() {
    QFETCH(bool, upload);
    QFETCH(int, doneFiles);
    QFETCH(qint64, doneBytes);
    QFETCH(int, totalFiles);
    QFETCH(qint64, totalBytes);
    QFETCH(bool, shown);
    QFETCH(int, value);
    auto w = window();
    const char* slot = upload ? "uploadProgressSlot" : "downloadProgressSlot";
    // The first report is the same for all rows, 1 of 2 files and 40 of 100 bytes, and sets the
    // bar to 40 %. A Count takes the files first, then the bytes.
    QMetaObject::invokeMethod(w.get(), slot, Q_ARG(Count, Count(1, 40)), Q_ARG(Count, Count(2, 100)), Q_ARG(qlonglong, 2048));
    QMetaObject::invokeMethod(w.get(), slot, Q_ARG(Count, Count(doneFiles, doneBytes)),
                              Q_ARG(Count, Count(totalFiles, totalBytes)), Q_ARG(qlonglong, 0));
    QWidget* bar = upload ? w->ui()->uploadbar : w->ui()->downloadBar;
    QProgressBar* p = upload ? w->ui()->totalProgressbar_up : w->ui()->totalProgressbar;
    QCOMPARE(bar->isVisible(), shown);
    QCOMPARE(p->value(), value);
    QLabel* rate = upload ? w->ui()->currentBpsLabel_up : w->ui()->currentBpsLabel;
    // The second report has a rate of 0, so the label must not go on showing the 2048 of the first
    // one.
    QVERIFY(!rate->isVisible() || rate->text().isEmpty());
  }

  // The update is asked for only by its own button.
  void exceptionUpdateOnlyByItsButton_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("updates");
    QTest::newRow("Update now") << 0 << 1;
    QTest::newRow("closed") << -1 << 0;
  }
  void exceptionUpdateOnlyByItsButton() {
    QFETCH(int, choice);
    QFETCH(int, updates);
    // Set before the window raises its box, as the answerer reads it at the moment it is asked.
    answer = choice;
    auto w = window();
    QSignalSpy update(w.get(), &mwGui::update_button_clicked);
    w->setException(QStringLiteral("Client requires update"), QStringLiteral("<b>disabled</b>"));
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).buttons.size(), 1);
    QCOMPARE(boxes.at(0).buttons.at(0).text, QString("Update now"));
    // The message comes from outside the window, so its tags have to appear as typed characters.
    QCOMPARE(boxes.at(0).textFormat, Qt::PlainText);
    // Gives a late signal time to arrive; without the wait the expected 0 of the closed row would
    // prove little.
    QTest::qWait(50);
    QCOMPARE(update.count(), updates);
    // The lock holds for both rows: closing the box does not give the controls back.
    QVERIFY(!w->ui()->pauseButton->isEnabled());
    QVERIFY(!w->ui()->ChangeSyncFolderSelectLocationButton->isEnabled());
  }

  // Down the tree and back by double clicks, "..", and a breadcrumb: each path asked for once.
  void browseByDoubleClicks() {
    auto w = window();
    QTRY_VERIFY(w->remoteModel());
    // Opening the window has listed the account's root once. The same count is checked at the end,
    // after the way down and back.
    QCOMPARE(listings('/' + user()), 1);
    w->ui()->stackedWidget->setCurrentIndex(1);
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("laptop")));
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("Docs")));
    QCOMPARE(listings(QStringLiteral("/%1/laptop").arg(user())), 1);
    // The breadcrumb counts the root as well: two names in "laptop", three in "Docs".
    QCOMPARE(w->breadcrumbNames().size(), 2);
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("Docs")));
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("a.txt")));
    QCOMPARE(w->breadcrumbNames().size(), 3);
    QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("browser-folder")).isEmpty());
    // A file opens its detail dialog over the window, which asks for the file's revisions; one
    // dialog at a time; its close button closes it and gives the list back.
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("a.txt")));
    QTRY_VERIFY(w->findChild<mwFileDetailDialog*>());
    mwFileDetailDialog* details = w->findChild<mwFileDetailDialog*>();
    QTRY_VERIFY(details->isVisible());
    // The mouse events are sent straight to the list's viewport while the dialog is open, and must
    // not open a second one.
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("a.txt")));
    QCOMPARE(w->findChildren<mwFileDetailDialog*>().size(), 1);
    // The guarded pointer tells whether the dialog is destroyed or merely hidden.
    QPointer<mwFileDetailDialog> gone(details);
    QTest::mouseClick(details->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!gone);
    // The list has to be usable again once the dialog has gone.
    QVERIFY(w->ui()->tableView->isEnabled());
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("..")));
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("Docs")));
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("Docs")));  // loaded: not asked again
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("a.txt")));
    // Still one request after two visits: the second one was served from the model.
    QCOMPARE(listings(QStringLiteral("/%1/laptop/Docs").arg(user())), 1);
    // Index 0 is the breadcrumb's first name, the account's root.
    QMetaObject::invokeMethod(w.get(), "b_BreadCrumbClicked", Q_ARG(int, 0));
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("laptop")));
    QCOMPARE(w->breadcrumbNames().size(), 1);
    QCOMPARE(listings('/' + user()), 1);
  }

  // The list and the window by keyboard alone: Tab reaches the list, the arrows and Return open
  // folders and go up by "..", Tab moves on to the download button, which Space presses for the
  // selected file; while the download wizard is up Escape leaves the window open, Ctrl+W closes
  // it; Escape closes it otherwise.
  void keyboardAlone() {
    auto w = window();
    QTRY_VERIFY(w->remoteModel());
    w->ui()->stackedWidget->setCurrentIndex(1);
    w->activateWindow();
    // Key events depend on the focus, and the focus on the window being the active one, so the
    // test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(w.get(), 20000));
    QTableView* view = w->ui()->tableView;
    // Sends the key to whatever has the focus, as the keyboard does, so a wrong tab order shows up
    // as a failure. The window itself is the target when nothing has the focus.
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.get();
      QTest::keyClick(target, k, m);
    };
    // The limit of 30 keeps the loop from running forever if Tab never reaches the list.
    for (int i = 0; i < 30 && !view->hasFocus(); ++i) key(Qt::Key_Tab);
    QVERIFY(view->hasFocus());
    // The current index may be in any column; the name is in column 0 of its row.
    auto current = [&] { return view->currentIndex().siblingAtColumn(0).data().toString(); };
    // Goes down row by row and reports whether the name was reached. It moves downwards only, so
    // the current row must not be below the wanted one; after a folder is opened that holds, as
    // the current row is then "..".
    auto moveTo = [&](const QString& name) {
      for (int i = 0; i < 20 && current() != name; ++i) key(Qt::Key_Down);
      return current() == name;
    };
    QVERIFY(moveTo(QStringLiteral("laptop")));
    key(Qt::Key_Return);
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("Docs")));
    QCOMPARE(current(), QStringLiteral(".."));
    QVERIFY(moveTo(QStringLiteral("Docs")));
    key(Qt::Key_Return);
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("a.txt")));
    QCOMPARE(w->breadcrumbNames().size(), 3);
    QCOMPARE(current(), QStringLiteral(".."));
    key(Qt::Key_Return);  // up again
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("Docs")));
    QCOMPARE(w->breadcrumbNames().size(), 2);
    QVERIFY(moveTo(QStringLiteral("Docs")));
    key(Qt::Key_Return);  // loaded: shown at once
    // Checked without waiting: a folder already loaded is shown within the key press.
    QVERIFY(shownNames(w.get()).contains(QStringLiteral("a.txt")));
    QVERIFY(moveTo(QStringLiteral("a.txt")));
    // The selection made with the arrows has to enable the button, or Tab would skip it.
    QVERIFY(w->ui()->startDownloadButton->isEnabled());
    key(Qt::Key_Tab);
    QVERIFY(w->ui()->startDownloadButton->hasFocus());

    QSignalSpy closed(w.get(), &mwGui::windowClosedByUser);
    key(Qt::Key_Space);
    QTRY_VERIFY(w->findChild<mwDownloadWizardContinue*>() && w->findChild<mwDownloadWizardContinue*>()->isVisible());
    // The window is in background mode while the wizard is up; this is the state in which Escape
    // must not close it.
    QVERIFY(w->backgroundMode());
    key(Qt::Key_Escape);
    // Gives a close started by Escape time to be reported before the count of 0 is read.
    QTest::qWait(50);
    QCOMPARE(closed.count(), 0);
    key(Qt::Key_W, Qt::ControlModifier);
    QTRY_COMPARE(closed.count(), 1);

    // A second window, with no wizard open, shows the ordinary effect of Escape.
    auto other = window();
    QSignalSpy otherClosed(other.get(), &mwGui::windowClosedByUser);
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other.get(), 20000));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : other.get(), Qt::Key_Escape);
    QTRY_COMPARE(otherClosed.count(), 1);
  }

  // A folder of many files gets share buttons for the rows on screen only, also as it fills
  // and as the user scrolls; the rows scrolled to have theirs.
  void shareButtonsOnlyInView() {
    auto w = window();
    QTRY_VERIFY(w->remoteModel());
    w->ui()->stackedWidget->setCurrentIndex(1);
    for (const char* name : {"laptop", "Docs", "Many"}) {
      // Each level is loaded from the service, so its row has to appear before it can be opened.
      QTRY_VERIFY(rowNamed(w.get(), QString::fromLatin1(name)).isValid());
      doubleClick(w.get(), rowNamed(w.get(), QString::fromLatin1(name)));
    }
    QTableView* view = w->ui()->tableView;
    // 250 files and the row "..".
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 251);
    auto buttons = [&] { return w->findChildren<MPushButtonAttr*>().size(); };
    // The most rows that fit, from the smallest height a row can have, with 2 added for rows cut
    // off at the edges. A viewport of 300 and rows of 30 would give 300 / 30 + 2 = 12, and the
    // checks would allow 14 buttons, far below 250.
    const int onScreen = view->viewport()->height() / view->verticalHeader()->minimumSectionSize() + 2;
    QTRY_VERIFY(buttons() > 0);
    QVERIFY2(buttons() <= onScreen + 2, qPrintable(QString::number(buttons())));
    view->scrollToBottom();
    // Rows count from 0, so 250 is the last of the 251; column 3 holds the share buttons.
    const QModelIndex last = view->model()->index(250, 3, view->rootIndex());
    QTRY_VERIFY(qobject_cast<MPushButtonAttr*>(view->indexWidget(last)));
    // Tried repeatedly, because the buttons of rows that have left the view may go a little after
    // the new ones have come.
    QTRY_VERIFY2(buttons() <= onScreen + 2, qPrintable(QString::number(buttons())));
  }

  // The window goes while its root listing is on the way: the late answer touches nothing.
  void closedWhileListingHeld() {
    // The answer to the root listing is held back for 400 ms, long enough for the window to be
    // destroyed first.
    fx.emu.addFault({Role::FileSystem, "GET", QStringLiteral("/mfs/%1").arg(user()), 1, 1, emu::Fault::slow(400)});
    {
      auto w = window();
      // Waits only until the request has gone out; the window is destroyed at the brace after
      // this, with the answer still due.
      QTRY_COMPARE(listings('/' + user()), 1);
    }
    // 800 ms is twice the delay, so the answer arrives while the test is still running and a use
    // of the destroyed window could show.
    QTest::qWait(800);  // the answer arrives for a window that is gone
    QCOMPARE(listings('/' + user()), 1);
  }

  // A failed listing says so and leaves the folder to be asked for again.
  void failedListingRetried() {
    auto w = window();
    QTRY_VERIFY(w->remoteModel());
    w->ui()->stackedWidget->setCurrentIndex(1);
    // One failure is set for the next listing of this folder, and another with a different status
    // further down, so each double click meets its own answer.
    fx.emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/%1/laptop").arg(user()), emu::Fault::withStatus(500));
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("laptop")));
    QTRY_COMPARE(boxes.size(), 1);
    // A refusal of the service is no network error.
    QCOMPARE(boxes.at(0).text, QString("The folder could not be listed"));
    // The box closes itself after ten seconds, so a failed listing does not hold up a user who is
    // away.
    QCOMPARE(boxes.at(0).autoClickMs, 10000);
    // The window must come out of background mode after the box, or it would stay locked.
    QVERIFY(!w->backgroundMode());
    fx.emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/%1/laptop").arg(user()), emu::Fault::withStatus(404));
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("laptop")));
    QTRY_COMPARE(boxes.size(), 2);
    // A 404 has its own text, because trying again would not help: the folder itself is gone.
    QCOMPARE(boxes.at(1).text, QString("This folder is no longer in your account"));
    QVERIFY2(boxes.at(1).informativeText.contains(QStringLiteral("laptop")), qPrintable(boxes.at(1).informativeText));
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("laptop")));
    QTRY_VERIFY(shownNames(w.get()).contains(QStringLiteral("Docs")));
    // Three double clicks, three requests: 500, 404 and the one that worked. A folder marked as
    // loaded after a failure would have stopped the count at 1.
    QCOMPARE(listings(QStringLiteral("/%1/laptop").arg(user())), 3);
  }

  // A search of 250 matches, scrolled to its end: each next page asked for once, appended, and
  // the short last page ends the asking.
  void searchPagesAppended() {
    auto w = window();
    QTRY_VERIFY(w->remoteModel());
    auto* parser = new searchResultParser;
    parser->searchText = QStringLiteral("match");
    QList<MWFile*> first;
    bool done = false;
    // Keeps the first page for the window. The files arrive as raw pointers, which are then handed
    // on to the window's slot below.
    connect(parser, &searchResultParser::completedSearch, this, [&](QList<MWFile*> files, bool, QString) {
      first = files;
      done = true;
    });
    parser->startParsing();
    QTRY_VERIFY(done);
    // The first page is full, 100 of the 250 matches; the rest must come from scrolling.
    QCOMPARE(first.size(), 100);
    // Hands over the page as a finished search would; the window changes to the browser page by
    // itself.
    QMetaObject::invokeMethod(w.get(), "search_searchResultReady", Q_ARG(QList<MWFile*>, first), Q_ARG(bool, true),
                              Q_ARG(QString, QStringLiteral("match")));
    QCOMPARE(w->ui()->stackedWidget->currentIndex(), 1);
    QTableView* view = w->ui()->tableView;
    // Each jump to the end asks for a further page at most, so the test scrolls again until all
    // rows are there. The limit of 40 rounds of 50 ms ends the loop after about two seconds.
    for (int i = 0; i < 40; ++i) {
      view->scrollToBottom();
      QTest::qWait(50);
      if (view->model()->rowCount(view->rootIndex()) >= 250) break;
    }
    QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 250);
    // Leaves time for a request too many, which the comparison below would then show.
    QTest::qWait(300);
    QStringList firsts;
    for (const emu::Request& r : fx.emu.requests(Role::FileSystem))
      if (r.query.hasQueryItem(QStringLiteral("search"))) firsts << r.query.queryItemValue(QStringLiteral("first"));
    // The offsets asked for: 0 and 100 bring full pages, 200 brings the last 50. As 50 is fewer
    // than 100, nothing is asked for at 250.
    QCOMPARE(firsts, QStringList({"0", "100", "200"}));
    QVERIFY(w->breadcrumbNames().last().contains(QStringLiteral("match")));
    // Each result says where it is; a click on a header sorts them, "Name" the other way first.
    const QString firstRow = view->model()->index(0, 0, view->rootIndex()).data().toString();
    QVERIFY2(firstRow.contains(QStringLiteral("  (in /")), qPrintable(firstRow));
    // Sorts by the name column from the end of the alphabet, so the first row may not come before
    // the last one.
    view->sortByColumn(0, Qt::DescendingOrder);
    const QString top = view->model()->index(0, 0, view->rootIndex()).data().toString();
    const QString bottom = view->model()->index(249, 0, view->rootIndex()).data().toString();
    QVERIFY2(QString::localeAwareCompare(top, bottom) >= 0, qPrintable(top + " / " + bottom));
    QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("browser-search-results")).isEmpty());
    // A search that finds nothing says so over the empty list.
    QMetaObject::invokeMethod(w.get(), "search_searchResultReady", Q_ARG(QList<MWFile*>, QList<MWFile*>()),
                              Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("zebra")));
    // The message is a label laid over the viewport, not a row, so the list itself stays empty.
    auto* message = view->viewport()->findChild<QLabel*>(QStringLiteral("listMessage"));
    QVERIFY(message && message->isVisible());
    QVERIFY2(message->text().contains(QStringLiteral("\"zebra\"")), qPrintable(message->text()));
    QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("browser-search-empty")).isEmpty());
  }

  // Sharing by the row's button, unsharing by it again; a failed share is said, and the next
  // click asks again.
  void shareAndUnshare() {
    auto w = window();
    QTRY_VERIFY(w->remoteModel());
    w->ui()->stackedWidget->setCurrentIndex(1);
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("laptop")));
    QTRY_VERIFY(rowNamed(w.get(), QStringLiteral("Docs")).isValid());
    doubleClick(w.get(), rowNamed(w.get(), QStringLiteral("Docs")));
    QTRY_VERIFY(rowNamed(w.get(), QStringLiteral("a.txt")).isValid());
    QTableView* view = w->ui()->tableView;
    // Looks the button up at each call and keeps no pointer, as the row's widget can be replaced
    // when its state changes. It gives null while the row has none, which the waits below allow
    // for.
    auto shareButton = [&]() -> QPushButton* {
      const QModelIndex name = rowNamed(w.get(), QStringLiteral("a.txt"));
      return qobject_cast<QPushButton*>(view->indexWidget(name.sibling(name.row(), 3)));
    };
    // The modes of the requests for this file, in the order they were sent: the exact history of
    // sharing and unsharing.
    auto modes = [&] {
      QStringList m;
      for (const emu::Request& r : fx.emu.requests(Role::FileSystem))
        if (r.path.endsWith(QLatin1String("/a.txt"))) m << r.query.queryItemValue(QStringLiteral("mode"));
      return m;
    };
    QTRY_VERIFY(shareButton());
    // The first request to share fails; the fault is used up by it, so the second click gets
    // through.
    fx.emu.failOn(Role::FileSystem, "GET", QStringLiteral("/mfs/%1/laptop/Docs/a.txt").arg(user()),
                  emu::Fault::withStatus(500));
    // Closes the share dialog through its button and checks that the window is in use again. A
    // failed check inside returns from the lambda only.
    auto closeDialog = [&] {
      auto* dialog = w->findChild<MSharedFileDialog*>();
      QVERIFY(dialog);
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
      QTRY_VERIFY(!w->findChild<MSharedFileDialog*>() || !w->findChild<MSharedFileDialog*>()->isVisible());
      QVERIFY(!w->backgroundMode());
    };
    QTest::mouseClick(shareButton(), Qt::LeftButton);  // the dialog opens and asks for the link
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, QString("The file's link could not be changed"));
    QCOMPARE(modes(), QStringList({"enableShare"}));
    // The dialog stays open after the failure, so the window is still in background mode until it
    // is closed.
    QVERIFY(w->backgroundMode());
    QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("browser-share-failed")).isEmpty());
    closeDialog();
    QTest::mouseClick(shareButton(), Qt::LeftButton);  // taken again
    QTRY_COMPARE(modes(), QStringList({"enableShare", "enableShare"}));
    // The label changes only after the service has agreed, so the test waits for it.
    QTRY_VERIFY(shareButton() && shareButton()->text() == QStringLiteral("Unshare"));
    closeDialog();
    QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("browser-shared")).isEmpty());
    // "Copy public url": the brand's host and the public path; nothing for a path that is not one.
    const QModelIndex name = rowNamed(w.get(), QStringLiteral("a.txt"));
    view->setCurrentIndex(name);
    // The view shows the proxy's rows, while getItem() takes an index of the source model, so the
    // index has to be mapped first.
    treeItem* file = w->remoteModel()->getItem(w->remoteProxy()->mapToSource(name));
    QVERIFY(file->publicUrl().startsWith(QLatin1Char('/')));
    // A known text on the clipboard tells a copy that did not happen from one that wrote the same
    // address again.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QMetaObject::invokeMethod(w.get(), "menuRequestCopyPublicUrl");
    QCOMPARE(QGuiApplication::clipboard()->text(), WhiteLabel::Get()->publicWebHost() + file->publicUrl());
    const QString kept = file->publicUrl();
    // Neither value is a plain path below the host: one begins with two slashes, the other with a
    // scheme. The clipboard must keep the earlier text for both.
    for (const QString& bad : {QStringLiteral("//evil.example/x"), QStringLiteral("javascript:alert(1)")}) {
      file->setPublicUrl(bad);
      QGuiApplication::clipboard()->setText(QStringLiteral("before"));
      QMetaObject::invokeMethod(w.get(), "menuRequestCopyPublicUrl");
      QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    }
    // The real path goes back into the item before the file is unshared through it.
    file->setPublicUrl(kept);
    QTest::mouseClick(shareButton(), Qt::LeftButton);
    QTRY_COMPARE(modes(), QStringList({"enableShare", "enableShare", "disableShare"}));
    QTRY_VERIFY(shareButton() && shareButton()->text() == QStringLiteral("Share"));
  }

  // The first set-up of sync refuses a place inside a backup folder, says why, and makes
  // nothing there.
  void firstSyncSetupRefusedInsideBackup() {
    MWSettings::instance()->set_sync_is_setup(false);
    const QString backup = MolvoTest::makeTempFolder(QStringLiteral("backup"));
    QVERIFY(QDir().mkpath(backup + QStringLiteral("/inner")));
    // The backup folder exists only in the model's list; the test adds none to a running backup.
    Mountpoint mp(QStringLiteral("Docs"), backup, Mountpoint::Backup);
    mp.id = 7;
    mp.status = Mountpoint::AllGood;
    mountpoints.list({mp});
    auto w = window();
    w->ui()->stackedWidget->setCurrentIndex(3);
    w->ui()->tabWidget_2->setCurrentIndex(4);
    const QString chosen = backup + QStringLiteral("/inner");
    // The timer is started before the click, because the file dialog runs its own event loop
    // inside the click and the test gets no turn until it closes. The timer fires in that loop and
    // makes the choice.
    QTimer::singleShot(50, [chosen] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
          dialog->setDirectory(chosen);
          dialog->selectFile(chosen);
          // Called by name because accept() is protected in QFileDialog.
          QMetaObject::invokeMethod(dialog, "accept");
        }
    });
    QSignalSpy toggled(w.get(), &mwGui::sync_toggled);
    QCheckBox* box = w->ui()->syncToggleCheckbox;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, QString("Invalid location"));
    QCOMPARE(boxes.at(0).informativeText, QString("The sync folder cannot be placed within a backup folder"));
    // The click had ticked the box; the refusal has to take the tick away again.
    QVERIFY(!box->isChecked());
    QCOMPARE(toggled.count(), 0);
    // The chosen folder must be as empty as before, with no file or folder made ahead of the
    // check.
    QCOMPARE(QDir(chosen).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QVERIFY(!MWSettings::instance()->sync_is_setup());
    // The model is shared, so the folder would otherwise show up in later tests.
    mountpoints.list({});
  }

  // A switch of sync waits for its result; a failed one says so, and the box shows what the
  // client does, not what was asked.
  void syncSwitchResult() {
    MWSettings* s = MWSettings::instance();
    s->set_sync_is_setup(true);
    // Sync is set up but not running, so the box starts unticked and the click needs no choice of
    // folder.
    s->set_sync_is_started(false);
    auto w = window();
    w->ui()->stackedWidget->setCurrentIndex(3);
    w->ui()->tabWidget_2->setCurrentIndex(4);
    QCheckBox* box = w->ui()->syncToggleCheckbox;
    QVERIFY(!box->isChecked());
    QSignalSpy toggled(w.get(), &mwGui::sync_toggled);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    // The controls stay locked until a result arrives, so a second switch cannot be asked for
    // while the first is pending.
    QVERIFY(!box->isEnabled());
    QVERIFY(!w->ui()->ChangeSyncFolderSelectLocationButton->isEnabled());
    // The test plays the client's part and reports the failure itself; nothing else is going to
    // answer the signal.
    w->sync_toggle_result(Error(Error::UnkownError, QStringLiteral("the <b>sync</b> folder is gone")));
    QVERIFY(box->isEnabled());
    // The settings still say that sync is not started, so the box returns to unticked although the
    // user asked for on.
    QVERIFY(!box->isChecked());
    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).text, QString("Unable to perform action"));
    QCOMPARE(boxes.at(0).textFormat, Qt::PlainText);
    s->set_sync_is_setup(false);
  }

  // Uploads refused for lack of space: the account-full dialog with their number; "Close" only
  // closes it.
  void accountFullDialog() {
    // Three errors of the same kind with different ids; the dialog's text must name the number 3.
    for (int i = 1; i <= 3; ++i) {
      UploadErrorManager::UploadError e;
      e.id = i;
      e.mountpoint = 7;
      e.path = QStringLiteral("/home/u/f%1").arg(i);
      e.error = Error(Error::CapacityError, QStringLiteral("full"));
      uploadErrors.addErrorUpload(e);
    }
    auto w = window();
    w->check_if_show_dialogs();
    MDialog* dialog = nullptr;
    // The dialog is a top-level window and not reached through the main one, so it is searched for
    // among all of them and polled until it is visible. The cast in the last return gives both
    // returns of the lambda the same type.
    QTRY_VERIFY((dialog = [] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<MDialog*>(top); d && d->isVisible()) return d;
      return static_cast<MDialog*>(nullptr);
    }()));
    QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    // The texts are joined with a separator, so a match cannot run across two labels.
    QString texts;
    for (QLabel* l : labels) texts += l->text() + QLatin1Char('|');
    QVERIFY2(texts.contains(QStringLiteral("Your account is full")), qPrintable(texts));
    QVERIFY2(texts.contains(QStringLiteral("3 files could not be uploaded.")), qPrintable(texts));
    QVERIFY(!MolvoTest::saveScreenshot(dialog, QStringLiteral("dialog-account-full")).isEmpty());
    QPushButton* close = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Close")) close = b;
    QVERIFY(close);
    QPointer<MDialog> alive(dialog);
    QTest::mouseClick(close, Qt::LeftButton);
    // Hidden or destroyed are both accepted, so the guarded pointer is tested before it is used.
    QTRY_VERIFY(!alive || !alive->isVisible());
    // Removed by the ids given above, since the error model outlives this test.
    for (int i = 1; i <= 3; ++i) uploadErrors.removeErrorUpload(i);
  }

  // Links of the account line open only web pages and mail; nothing else reaches the desktop.
  void accountLinks_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.com/upgrade" << true;
    QTest::newRow("mailto") << "mailto:help@example.com" << true;
    // The link arrives with backslashes before its quotes, as from an escaped text; it must be
    // opened without them.
    QTest::newRow("escaped quotes") << "https://example.com/\\\"x\\\"" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    // Even a web page is refused without encryption: https is accepted, http is not.
    QTest::newRow("plain http") << "http://example.com" << false;
    QTest::newRow("program") << "/usr/bin/xterm" << false;
  }
  void accountLinks() {
    QFETCH(QString, link);
    QFETCH(bool, opened);
    UrlCatcher catcher;
    for (const char* scheme : {"https", "http", "mailto", "file", ""})
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    auto w = window();
    QMetaObject::invokeMethod(w.get(), "linkClicked", Q_ARG(QString, link));
    // The catcher takes the refused schemes too, so a link let through by mistake is recorded here
    // and does not start a program on the desktop.
    QCOMPARE(!catcher.urls.isEmpty(), opened);
    if (opened) QVERIFY(!catcher.urls.first().toString().contains(QLatin1String("\\")));
    // The catcher is a local object, so the handlers are taken back before it goes.
    for (const char* scheme : {"https", "http", "mailto", "file", ""}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }

  // The user's own name in the account line is text, never markup.
  void accountLineEscapesTheName() {
    auto w = window();
    // A name that would be a working link if it were put into the label's rich text unchanged.
    w->setEmail(QStringLiteral("<a href=\"file:///etc\">me</a>@example.com"));
    const QString line = w->ui()->AccountInfoLabel->text();
    QVERIFY2(!line.contains(QLatin1String("<a href=\"file")), qPrintable(line));
  }

  // The folder menu by the folder's state; its entries act on the row it was opened on.
  void folderMenu_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("suspended");
    QTest::addColumn<int>("errors");
    // The menu as recorded below: an entry in brackets is disabled, and a separator is an empty
    // text.
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("healthy, with errors")
        << int(Mountpoint::AllGood) << false << 2
        << QStringList({"Scan 'Docs'", "Exclude subfolders in 'Docs'", "Delete 'Docs'", "Suspend backup of 'Docs'", "",
                        "Show errors"});
    QTest::newRow("suspended") << int(Mountpoint::AllGood) << true << 0
                               << QStringList({"Delete 'Docs'", "Resume backup of 'Docs'"});
    QTest::newRow("waiting for its schedule")
        << int(Mountpoint::ScheduleWaiting) << false << 0
        << QStringList({"(Scan 'Docs')", "Exclude subfolders in 'Docs'", "Delete 'Docs'", "Suspend backup of 'Docs'"});
    // A folder that is still being added offers nothing at all.
    QTest::newRow("being added") << int(Mountpoint::Added) << false << 0 << QStringList();
  }
  void folderMenu() {
    QFETCH(int, status);
    QFETCH(bool, suspended);
    QFETCH(int, errors);
    QFETCH(QStringList, entries);
    const QString root = MolvoTest::makeTempFolder(QStringLiteral("folders"));
    Mountpoint docs(QStringLiteral("Docs"), root + QStringLiteral("/Docs"), Mountpoint::Backup);
    docs.id = 7;
    docs.status = Mountpoint::StatusName(status);
    docs.suspended = suspended;
    // Two files with an upload error, 10 bytes in all; the errors entry and its separator appear
    // only with such a count.
    if (errors) docs.count.counts.insert(MountpointCount::UploadError, MountpointCount::FileCount(errors, 10));
    Mountpoint other(QStringLiteral("Other"), root + QStringLiteral("/Other"), Mountpoint::Backup);
    other.id = 8;
    other.status = Mountpoint::AllGood;
    // Docs is row 0 and Other row 1, which the clicks below depend on.
    mountpoints.list({docs, other});
    auto w = window();
    mwFolderView* view = w->ui()->folderView;
    QSignalSpy scans(&mountpoints, &MountpointModel::scan);
    QStringList shown;
    // Started before the menu opens, so that it fires while the menu is up. If no menu appears,
    // shown stays empty, which is what the row for a folder being added expects.
    QTimer::singleShot(100, [&] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        for (QAction* a : menu->actions())
          shown << (a->isSeparator() ? QString() : a->isEnabled() ? a->text() : QLatin1Char('(') + a->text() + QLatin1Char(')'));
        // The current row moves on while the menu is open; the entry still means its own row.
        view->setCurrentIndex(view->model()->index(1, 0));
        // Triggers the scan entry only where it is enabled, so the folder waiting for its schedule
        // starts no scan.
        for (QAction* a : menu->actions())
          if (a->text().startsWith(QLatin1String("Scan")) && a->isEnabled()) a->trigger();
        menu->close();
      }
    });
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QMetaObject::invokeMethod(w.get(), "on_folderView_customContextMenuRequested", Q_ARG(QPoint, row.center()));
    // Longer than the timer's 100 ms, so the lambda has run before its result is read and before
    // the local variables it refers to are gone.
    QTest::qWait(200);
    QCOMPARE(shown, entries);
    if (entries.value(0) == QLatin1String("Scan 'Docs'")) {
      QTRY_COMPARE(scans.count(), 1);
      // Id 7 is Docs, the row the menu was opened on, although the current row had moved to Other
      // with id 8.
      QCOMPARE(scans.at(0).at(0).value<Mountpoint>().id, 7);
    }
    if (entries.contains(QStringLiteral("Exclude subfolders in 'Docs'"))) {
      // The exclusions window is a top-level window of its own for the folder's path.
      QMetaObject::invokeMethod(w.get(), "launchExcludeGuiAtPath", Q_ARG(QString, docs.path));
      MExcludeWidget* excludes = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<MExcludeWidget*>(top)) excludes = e;
      QVERIFY(excludes && excludes->isVisible());
      // Closing has to destroy the window, not hide it, or each opening would leave one behind.
      QPointer<MExcludeWidget> gone(excludes);
      excludes->close();
      QTRY_VERIFY(!gone);
    }
    mountpoints.list({});
  }

  // Removing a backup folder asks first, in a box of its own on screen, from the remove button
  // and from the folder's menu alike: Ok removes the folder asked about, Cancel nothing.
  void removeFolderAsksFirst_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::addColumn<bool>("accept");
    QTest::newRow("button, Ok") << false << true;
    QTest::newRow("button, Cancel") << false << false;
    QTest::newRow("menu, Ok") << true << true;
  }
  void removeFolderAsksFirst() {
    QFETCH(bool, fromMenu);
    QFETCH(bool, accept);
    const QString root = MolvoTest::makeTempFolder(QStringLiteral("remove"));
    Mountpoint docs(QStringLiteral("Docs"), root + QStringLiteral("/Docs"), Mountpoint::Backup);
    docs.id = 7;
    docs.status = Mountpoint::AllGood;
    Mountpoint other(QStringLiteral("Other"), root + QStringLiteral("/Other"), Mountpoint::Backup);
    other.id = 8;
    other.status = Mountpoint::AllGood;
    mountpoints.list({docs, other});
    auto w = window();
    mwFolderView* view = w->ui()->folderView;
    // The removal leaves the model as this signal, so its count shows whether the answer was
    // waited for.
    QSignalSpy removed(&mountpoints, &MountpointModel::del);
    // The user answers this box: it is a real one on the window.
    Prompt::setAnswerer(nullptr);
    // The second row is used on purpose: id 8 in the end shows that the folder asked about was
    // removed and not simply the first one.
    const QRect row = view->visualRect(view->model()->index(1, 0));
    if (fromMenu) {
      // The entry is triggered from a timer, as the menu has to be open to have entries. The menu
      // is closed in any case, so the test does not hang when the entry is not there.
      QTimer::singleShot(100, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Delete 'Other'")) a->trigger();
          menu->close();
        }
      });
      QMetaObject::invokeMethod(w.get(), "on_folderView_customContextMenuRequested", Q_ARG(QPoint, row.center()));
    } else {
      // The remove button acts on the current row, so the click on the row comes first and has to
      // enable it.
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
      QVERIFY(w->ui()->pushButton_2->isEnabled());
      QTest::mouseClick(w->ui()->pushButton_2, Qt::LeftButton);
    }
    QMessageBox* box = nullptr;
    // The box is looked for as a child of the window and polled, so the event loop goes on and the
    // box can be shown and clicked.
    QTRY_VERIFY((box = w->findChild<QMessageBox*>()) && box->isVisible());
    QCOMPARE(box->text(), QString("Do you really want to remove this folder from backup?"));
    QVERIFY(box->informativeText().contains(WhiteLabel::Get()->productDisplayName()));
    QCOMPARE(box->windowTitle(), WhiteLabel::Get()->windowTitle());
    QVERIFY(box->button(QMessageBox::Ok) && box->button(QMessageBox::Cancel));
    QVERIFY(!MolvoTest::saveScreenshot(box, QStringLiteral("box-remove-folder")).isEmpty());
    QCOMPARE(removed.count(), 0);  // nothing before the answer
    QTest::mouseClick(box->button(accept ? QMessageBox::Ok : QMessageBox::Cancel), Qt::LeftButton);
    QTRY_VERIFY(!w->findChild<QMessageBox*>() || !w->findChild<QMessageBox*>()->isVisible());
    // Gives a removal that comes late time to be counted, which matters for the 0 of the Cancel
    // row.
    QTest::qWait(50);
    // The recording answerer returns before the final checks, so a later box cannot wait for a
    // user who is not there.
    answerBoxes();
    QCOMPARE(removed.count(), accept ? 1 : 0);
    if (accept) QCOMPARE(removed.at(0).at(0).value<Mountpoint>().id, 8);
    mountpoints.list({});
  }

  // Proxy Apply: stored after a verified test only, the password enciphered in the file.
  void proxyApply_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("credentials");
    QTest::addColumn<bool>("stored");
    QTest::newRow("success") << int(emu::ConnectProxy::Tunnel) << false << true;
    QTest::newRow("refused") << int(emu::ConnectProxy::Refuse) << false << false;
    QTest::newRow("silent") << int(emu::ConnectProxy::Silent) << false << false;
    // The proxy wants a name and password, and the row's tag makes the test type a wrong password
    // below. The tag is compared there, so it cannot be renamed alone.
    QTest::newRow("407") << int(emu::ConnectProxy::Tunnel) << true << false;
    QTest::newRow("credentials accepted") << int(emu::ConnectProxy::Tunnel) << true << true;
  }
  void proxyApply() {
    QFETCH(int, mode);
    QFETCH(bool, credentials);
    QFETCH(bool, stored);
    // The verification is pointed at the emulator's address, so no outside server is contacted
    // through the proxy.
    qputenv("MOLVO_HOST_CRASHREPORT", fx.emu.hostAndPort(Role::Api).toUtf8());
    // Short only where the row waits for the limit: a loaded machine may take longer than that
    // for a tunnel that works.
    proxysettings::setTestTimeLimit(mode == int(emu::ConnectProxy::Silent) ? 600 : 20000);
    // A known state, no proxy and no host, so the failing rows can show that nothing was stored.
    MWSettings::instance()->setUseProxy(0);
    MWSettings::instance()->setProxyHost(QString());
    emu::ConnectProxy proxy;
    QVERIFY(proxy.start());
    proxy.setMode(emu::ConnectProxy::Mode(mode));
    // Only the rows with credentials make the proxy ask for them; the others connect without.
    if (credentials) proxy.requireCredentials(QStringLiteral("ann"), QStringLiteral("s3cret pass"));
    auto w = window();
    Ui_mwGui* ui = w->ui();
    w->ui()->stackedWidget->setCurrentIndex(3);
    ui->tabWidget_2->setCurrentIndex(3);
    QTest::mouseClick(ui->s_p_manualproxyRadioButton, Qt::LeftButton);
    QVERIFY(ui->s_p_manualproxyBox->isVisible());
    QCOMPARE(MWSettings::instance()->useProxy(), 0);  // manual only once verified
    ui->s_p_hostLineedit->clear();
    // The address is typed key by key, as the user enters it, after the field has been cleared of
    // an earlier value.
    QTest::keyClicks(ui->s_p_hostLineedit, QStringLiteral("127.0.0.1"));
    ui->s_p_portLineedit->clear();
    QTest::keyClicks(ui->s_p_portLineedit, QString::number(proxy.port()));
    if (credentials) {
      QTest::mouseClick(ui->s_p_authenticationCheckbox, Qt::LeftButton);
      ui->s_p_usernameLineedit->setText(QStringLiteral("ann"));
      ui->s_p_passwordLineedit->setText(QLatin1String(QTest::currentDataTag()) == QLatin1String("407")
                                            ? QStringLiteral("wrong")
                                            : QStringLiteral("s3cret pass"));
    }
    QTest::mouseClick(ui->s_p_manualProxyApplyButton, Qt::LeftButton);
    // The button's text changes within the click, which shows that the verification is under way
    // and has not already finished.
    QCOMPARE(ui->s_p_manualProxyApplyButton->text(), QString("Verifying proxy settings..."));
    // The fields are locked meanwhile, so what is stored in the end is what was verified.
    QVERIFY(!ui->s_p_hostLineedit->isEnabled());
    QVERIFY(!MolvoTest::saveScreenshot(w.get(), QStringLiteral("settings-proxy-verifying")).isEmpty());
    // The window answers while the test runs.
    QTimer tick;
    // Counts the timer's ticks while the verification runs. If it blocked the event loop, the
    // count would still be 0 when the box arrives.
    int ticks = 0;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(10);
    // 30 seconds leave room for the longest limit set above, 20 seconds, to run out and report its
    // failure.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 30000);
    QVERIFY(ticks > 0);
    QCOMPARE(ui->s_p_manualProxyApplyButton->text(), QString("Apply"));
    QVERIFY(ui->s_p_hostLineedit->isEnabled());
    QCOMPARE(boxes.at(0).name, stored ? QString("proxy-verified") : QString("proxy-failed"));
    // 2 is the manual proxy; a failed verification leaves the 0 set at the start.
    QCOMPARE(MWSettings::instance()->useProxy(), stored ? 2 : 0);
    QCOMPARE(MWSettings::instance()->proxyHost(), stored ? QString("127.0.0.1") : QString());
    if (stored && credentials) {
      QCOMPARE(MWSettings::instance()->proxyPass(), QString("s3cret pass"));
      // Reads the settings file itself, because proxyPass() gives back the plain password and
      // would not show how it is stored. The search is for the first part of the password, so a
      // partly readable one is found as well.
      QFile file(QSettings().fileName());
      QVERIFY(file.open(QIODevice::ReadOnly));
      QVERIFY(!file.readAll().contains("s3cret"));
    }
    // The limit and the proxy setting reach beyond this test, so both are set again for what runs
    // after it.
    proxysettings::setTestTimeLimit(10000);
    MWSettings::instance()->setUseProxy(0);
  }
};

MOLVO_TEST_MAIN(TestMainWindow)
#include "tst_mwgui.moc"
