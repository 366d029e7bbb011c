/*
 * Declares the widget tree of the main window, plus a combo box and a slider that override wheel
 * handling for use inside the scrolling settings page. One public entry point builds the tree
 * through private builders that share their results in member pointers, so the order in which the
 * builders run matters. The pages sit in a stacked widget, and the settings page nests a tab
 * widget inside a scroll area. Other code reaches the widgets directly through the public members
 * or by object name, so a member's name is part of the interface.
 */
#pragma once

#include <QComboBox>
#include <QSlider>

// Forward declarations are enough for pointer members. Code that calls into one of these types, or
// passes it as a QWidget pointer, must include its full header. QComboBox and QSlider are included
// above because they serve as base classes.
class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpacerItem;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTimeEdit;
class QVBoxLayout;
class QWidget;
class MLabelButton;
class mwFolderView;
class OnHoverWidget;
class OnHoverButton;

// A combo box of the settings page that leaves the mouse wheel to the page, so that scrolling
// the page never changes a setting.
class mComboBox : public QComboBox {
  Q_OBJECT

 public:
  using QComboBox::QComboBox;

 protected:
  // QComboBox's own handler steps the current item on a wheel turn. Qt offers a wheel event that a
  // widget ignores to its parent, and that is the route by which it can reach the enclosing scroll
  // area.
  void wheelEvent(QWheelEvent* event) override;
};

// A slider of the settings page that leaves the mouse wheel to the page.
class mSlider : public QSlider {
  Q_OBJECT

 public:
  using QSlider::QSlider;

 protected:
  // The inherited slider handler would change the value and emit valueChanged, as if the user had
  // dragged the handle.
  void wheelEvent(QWheelEvent* event) override;
};

// The main window's widget tree: every object under its object name, with its first
// properties and translatable texts. It holds no behaviour; the window completes the tree
// (navigation, breadcrumbs, models, delegates) after setupUi. Every object is parented to the
// form widget, so the window's deletion frees them; the class owns nothing.
//
// The footers and the rate editors are plain widgets here; they carry the object names the
// window looks for.
class Ui_mwGui {
 public:
  // Builds everything on `form` (the main window), sets the texts, the first indexes, and
  // connects the window's slots named on_<object>_<signal>. Once, before any member is used.
  void setupUi(QWidget* form);
  // Sets every translatable text again (context "mwGui"); also refills comboBox_2.
  void retranslateUi(QWidget* form);

  // None of these pointers has an initialiser, so before setupUi they hold indeterminate values,
  // not null, and a null check can't tell whether the tree exists.
  QVBoxLayout* verticalLayout_31;
  QFrame* menuFrame;
  QHBoxLayout* horizontalLayout_3;
  // A QSpacerItem is not a QObject and can't have a parent. The layout it is added to owns and
  // deletes it, so it must not be deleted separately while it is still in that layout.
  QSpacerItem* accountLeftSpacer;
  QSpacerItem* accountStretch;
  MLabelButton* AccountInfoLabel;
  MLabelButton* UpgradeLinkLabel;
  QSpacerItem* accountRightSpacer;
  QStackedWidget* stackedWidget;

  // Page 0: backup folders.
  QWidget* backuppage;
  QVBoxLayout* verticalLayout_7;
  QVBoxLayout* verticalLayout_6;
  mwFolderView* folderView;
  QHBoxLayout* horizontalLayout_4;
  // The spelling matters: name-based connection looks for a slot such as
  // on_addFolderButtpn_clicked. Renaming just one side still compiles, but the button then does
  // nothing.
  QPushButton* addFolderButtpn;
  QPushButton* pushButton_2;
  QPushButton* pushButton_3;
  QSpacerItem* folderButtonsStretch;
  QPushButton* pauseButton;
  QPushButton* debug_button_2;
  QPushButton* debug_button;

  // Page 1: remote browser.
  QWidget* stackedWidgetPage1;
  QVBoxLayout* verticalLayout_4;
  QWidget* breadCrumbView;
  // A view has no model, and so no selection model, until setModel is called. Connections to
  // selectionModel() must come after that call and be made again if the model is replaced, because
  // setModel installs a new selection model.
  QTableView* tableView;
  QHBoxLayout* horizontalLayout_32;
  QSpacerItem* downloadButtonStretch;
  QPushButton* startDownloadButton;

  // Page 2: transfers.
  QWidget* stackedWidgetPage2;
  QVBoxLayout* verticalLayout_8;
  QTabWidget* tabWidget;
  QWidget* uploadTab;
  QVBoxLayout* verticalLayout_9;
  QTableView* uploadTableView;
  QHBoxLayout* horizontalLayout_6;
  QSpacerItem* uploadButtonStretch;
  QPushButton* uploadTableViewButton1;
  QWidget* downloadTab;
  QVBoxLayout* verticalLayout_5;
  QTableView* downloadTableView;
  QHBoxLayout* horizontalLayout_5;
  QSpacerItem* clearDownloadsStretch;
  QPushButton* clearDownloadsButton;

  // Page 3: settings.
  QWidget* settingspage;
  QVBoxLayout* verticalLayout_10;
  // Wheel events ignored by the combo boxes and sliders travel up the parent chain to here, so
  // those controls must stay descendants of this area for the page to scroll under them.
  QScrollArea* scrollArea;
  QWidget* scrollAreaWidgetContents;
  QVBoxLayout* verticalLayout_14;
  QWidget* settingsWidget;
  QVBoxLayout* verticalLayout_13;
  // The numbers in the tab members' names are not tab indexes: tab_3 is at index 1, tab_4 at 2 and
  // tab_2 at 3. Select a tab by its widget pointer rather than by a number read from its name.
  QTabWidget* tabWidget_2;

  // Settings tab 0: general.
  OnHoverWidget* hovertab;
  QVBoxLayout* verticalLayout_15;
  QGroupBox* groupBox_4;
  QHBoxLayout* horizontalLayout_24;
  QWidget* s_g_box;
  QVBoxLayout* verticalLayout_17;
  QHBoxLayout* horizontalLayout_10;
  QLabel* label_2;
  mComboBox* s_languageCombobox;
  QSpacerItem* languageStretch;
  QHBoxLayout* horizontalLayout_11;
  QLabel* label_3;
  // Calling setChecked to load a stored value emits toggled when the state changes, but not
  // clicked. A slot bound to toggled therefore also runs while settings are being loaded, unless
  // signals are blocked.
  QCheckBox* s_launchatStartUpCheckbox;
  QSpacerItem* startupStretch;
  QHBoxLayout* horizontalLayout_12;
  QLabel* label_4;
  QCheckBox* s_includehiddenfilesCheckbox;
  QSpacerItem* hiddenStretch;
  QHBoxLayout* horizontalLayout_30;
  QLabel* label_7;
  QCheckBox* s_notifyOnCompletedTransferCheckBox;
  QSpacerItem* notifyStretch;
  QHBoxLayout* horizontalLayout_9;
  QLabel* label;
  mComboBox* s_transferrateCombobox;
  QSpacerItem* rateUnitStretch;
  // Wrapped in a widget, unlike the rows above, because a layout can't be hidden. Hiding this
  // widget takes the label and the checkbox away together.
  QWidget* windows_use_scaling_widget;
  QHBoxLayout* horizontalLayout_46;
  QLabel* l_use_windows_scaling;
  QCheckBox* s_use_windows_scaling_checkbox;
  QSpacerItem* scalingStretch;
  QGroupBox* groupBox_6;
  QHBoxLayout* horizontalLayout_40;
  QSpacerItem* otherLeftStretch;
  QWidget* widget_2;
  QVBoxLayout* verticalLayout_38;
  QHBoxLayout* horizontalLayout_42;
  QLabel* label_12;
  OnHoverButton* showLogButton;
  QSpacerItem* logStretch;
  QHBoxLayout* horizontalLayout_13;
  QLabel* label_13;
  QPushButton* s_unlinkPushbutton;
  QSpacerItem* unlinkStretch;
  QSpacerItem* otherRightStretch;
  QSpacerItem* generalBottomSpacer;

  // Settings tab 1: bandwidth.
  QWidget* tab_3;
  QVBoxLayout* verticalLayout_26;
  QGroupBox* groupBox_5;
  QHBoxLayout* horizontalLayout_16;
  QVBoxLayout* verticalLayout_18;
  QVBoxLayout* verticalLayout_19;
  QHBoxLayout* horizontalLayout_19;
  QVBoxLayout* verticalLayout_21;
  QHBoxLayout* horizontalLayout_14;
  QLabel* label_6;
  QSpacerItem* uploadCaptionSpacer;
  QHBoxLayout* horizontalLayout_25;
  QLabel* l_bw_u_8;
  QWidget* widget_14;
  QLabel* l_bw_u_128;
  QWidget* widget_15;
  QLabel* l_bw_u_256;
  QWidget* widget_16;
  QLabel* l_bw_u_655;
  QWidget* widget_17;
  QLabel* l_bw_u_u;
  // The numbering does not pair up across the tab: the upload group uses horizontalSlider_3 and
  // comboBox_3, while the download group uses horizontalSlider_2 and the unnumbered comboBox. The
  // types match, so a mix-up compiles.
  mSlider* horizontalSlider_3;
  QSpacerItem* uploadSliderSpacer;
  QHBoxLayout* horizontalLayout_26;
  mComboBox* comboBox_3;
  QLabel* d_maxThreadLabel_3;
  QSpacerItem* uploadThreadsStretch;
  QVBoxLayout* verticalLayout_25;
  QWidget* ulRateChanger;
  QSpacerItem* bandwidthMiddleSpacer;
  QGroupBox* groupBox_3;
  QHBoxLayout* horizontalLayout_15;
  QVBoxLayout* verticalLayout_12;
  QVBoxLayout* verticalLayout_11;
  QHBoxLayout* horizontalLayout_18;
  QVBoxLayout* verticalLayout_16;
  QHBoxLayout* horizontalLayout_8;
  QLabel* label_5;
  QSpacerItem* downloadCaptionSpacer;
  QHBoxLayout* horizontalLayout_17;
  QLabel* l_bw_d_32;
  QWidget* widget_10;
  QLabel* l_bw_d_512;
  QWidget* widget_11;
  QLabel* l_bw_d_1024;
  QWidget* widget_12;
  QLabel* l_bw_d_2560;
  QWidget* widget_13;
  QLabel* l_bw_d_u;
  mSlider* horizontalSlider_2;
  QSpacerItem* downloadSliderSpacer;
  QHBoxLayout* horizontalLayout_7;
  mComboBox* comboBox;
  QLabel* d_maxThreadLabel_2;
  QSpacerItem* downloadThreadsStretch;
  QVBoxLayout* verticalLayout_24;
  QWidget* dlRateChanger;
  QSpacerItem* bandwidthBottomSpacer;

  // Settings tab 2: backup schedule.
  QWidget* tab_4;
  QVBoxLayout* verticalLayout_33;
  QGroupBox* groupBox_2;
  QVBoxLayout* verticalLayout_35;
  QHBoxLayout* horizontalLayout_33;
  QSpacerItem* modeLeftSpacer;
  QWidget* verticalWidget_3;
  QVBoxLayout* verticalLayout_34;
  // Radio buttons exclude each other by default only among siblings with the same parent widget.
  // Moving one of this pair to another parent would let both be checked.
  QRadioButton* s_p_automaticBackup;
  QRadioButton* s_p_scheduledBackup;
  QSpacerItem* modeRightSpacer;
  QGroupBox* s_ScheduledBackupBox;
  QVBoxLayout* verticalLayout_37;
  QWidget* fillerWidget;
  QVBoxLayout* verticalLayout_30;
  QVBoxLayout* verticalLayout_29;
  QHBoxLayout* horizontalLayout_36;
  // Belongs to the schedule, not to bandwidth, despite its name. Refilling it on a language change
  // can move the current index and emit signals, so don't count on the selection surviving.
  mComboBox* comboBox_2;
  QSpacerItem* presetStretch;
  QWidget* s_WeekDayWidget;
  QHBoxLayout* horizontalLayout_38;
  QLabel* label_8;
  QTimeEdit* s_ScheduledStartAtTimeEdit;
  QHBoxLayout* horizontalLayout_35;
  QLabel* run_scheduled_backup_for_label;
  // A QTimeEdit holds a time of day, so a run length read from it stays below 24 hours: 23:59
  // fits, a full day does not.
  QTimeEdit* s_ScheduledStopAfterNHoursTimeEdit;
  QLabel* label_9;
  QSpacerItem* runForStretch;
  QSpacerItem* timesStretch;
  QWidget* s_ScheduledBackupStatusLabelWidget;
  QVBoxLayout* verticalLayout_28;
  QLabel* s_ScheduleStatusLastCompletedLabel;
  QLabel* s_ScheduleStatusLastCompletedUploadLabel;
  QLabel* s_ScheduleStatusNextScheduledLabel;
  QSpacerItem* statusSpacer;
  QWidget* s_UseScheduleApplyButtonWidget;
  QHBoxLayout* horizontalLayout_37;
  QSpacerItem* applyLeftStretch;
  QPushButton* s_ScheduledBackupCancelChangesButton;
  QPushButton* s_ScheduledBackupApplyButton;
  QSpacerItem* applyRightStretch;
  QSpacerItem* scheduleBottomSpacer;

  // Settings tab 3: proxy.
  QWidget* tab_2;
  QVBoxLayout* verticalLayout_27;
  QGroupBox* groupBox;
  QVBoxLayout* verticalLayout_23;
  QHBoxLayout* horizontalLayout_27;
  QSpacerItem* proxyModeLeftStretch;
  QWidget* widget;
  QVBoxLayout* verticalLayout_22;
  QHBoxLayout* horizontalLayout_43;
  // Each of the three proxy choices has its own row layout, but layouts are not parent widgets.
  // The buttons still form one exclusive group as long as the rows lie in the same widget.
  QRadioButton* s_p_automaticproxyRadioButton;
  QLabel* autoProxyLabel;
  QHBoxLayout* horizontalLayout_44;
  QRadioButton* s_p_noproxyRadiobutton;
  QLabel* noProxyLabel;
  QHBoxLayout* horizontalLayout_45;
  QRadioButton* s_p_manualproxyRadioButton;
  QLabel* label_14;
  QSpacerItem* proxyModeRightStretch;
  QHBoxLayout* horizontalLayout_34;
  QSpacerItem* manualLeftStretch;
  QWidget* s_p_manualproxyBox;
  QVBoxLayout* verticalLayout_20;
  QHBoxLayout* horizontalLayout_20;
  QLabel* label_15;
  QLineEdit* s_p_hostLineedit;
  QLabel* label_16;
  // A line edit yields text, so the port has to be converted to a number where it is used, and an
  // empty field converts to 0 with toInt.
  QLineEdit* s_p_portLineedit;
  QSpacerItem* hostStretch;
  QHBoxLayout* horizontalLayout_23;
  QSpacerItem* authIndent;
  QCheckBox* s_p_authenticationCheckbox;
  QHBoxLayout* horizontalLayout_22;
  QLabel* label_17;
  QLineEdit* s_p_usernameLineedit;
  QSpacerItem* userStretch;
  QHBoxLayout* horizontalLayout_21;
  QLabel* label_18;
  QLineEdit* s_p_passwordLineedit;
  QSpacerItem* passwordStretch;
  QHBoxLayout* horizontalLayout_28;
  QSpacerItem* proxyApplyLeftStretch;
  QPushButton* s_p_manualProxyApplyButton;
  QSpacerItem* proxyApplyRightStretch;
  QSpacerItem* manualRightStretch;
  QSpacerItem* proxyBottomSpacer;

  // Settings tab 4: sync.
  QWidget* syncTab;
  QVBoxLayout* verticalLayout_2;
  QGroupBox* syncToggleGroupBox;
  QHBoxLayout* horizontalLayout_41;
  QSpacerItem* syncToggleLeftSpacer;
  QWidget* widget_3;
  QVBoxLayout* verticalLayout;
  QCheckBox* syncToggleCheckbox;
  QSpacerItem* syncToggleRightSpacer;
  QGroupBox* syncFolderLocationGroupBox;
  QHBoxLayout* horizontalLayout_2;
  QSpacerItem* syncLocationLeftSpacer;
  QWidget* horizontalWidget;
  QHBoxLayout* horizontalLayout_48;
  QLabel* syncFolderLocationImageLabel;
  QLineEdit* SyncFolderLocationLineedit;
  QPushButton* ChangeSyncFolderSelectLocationButton;
  QSpacerItem* syncLocationRightSpacer;
  QSpacerItem* syncBottomSpacer;

  // The footers.
  QWidget* footerParentWidgetUpload;
  QVBoxLayout* verticalLayout_32;
  QWidget* uploadbar;
  QHBoxLayout* horizontalLayout_29;
  // Upload footer members end in _up, while their download counterparts have the same names
  // without a suffix. Dropping the suffix by mistake still compiles and updates the other footer.
  QLabel* totalProgressValueLabel_up;
  QSpacerItem* uploadFooterSpacer;
  QLabel* currentBpsLabel_up;
  // QProgressBar works in int, so large byte counts must be scaled first: 3 GiB is 3221225472,
  // above the 2147483647 limit of a 32-bit int.
  QProgressBar* totalProgressbar_up;
  QWidget* footerParentWidget;
  QVBoxLayout* verticalLayout_3;
  QWidget* downloadBar;
  QHBoxLayout* horizontalLayout_31;
  QLabel* totalProgressValueLabel;
  QSpacerItem* downloadFooterSpacer;
  QLabel* currentBpsLabel;
  QProgressBar* totalProgressbar;

 private:
  // The page and tab builders take no parameters, so any parent they don't create themselves must
  // already be stored in a member when they run.
  void setupBackupPage();
  void setupBrowserPage();
  void setupTransfersPage();
  void setupSettingsPage();
  // A tab's index comes from the order of insertion, so changing the order in which tabs are added
  // would break code that selects them by number.
  void setupGeneralTab();
  void setupBandwidthTab();
  void setupScheduleTab();
  void setupProxyTab();
  void setupSyncTab();
  // The one builder that receives the form, so it can attach widgets to the window itself without
  // going through a member.
  void setupFooters(QWidget* form);
};
