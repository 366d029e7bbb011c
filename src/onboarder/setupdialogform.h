/*
 * Declares a widget and layout pointer for each part of a setup wizard, grouped under the index of
 * the page it belongs to, together with the calls that build and relabel them. The pointers have
 * no initialisers and the class has no constructor, so a default-initialised object holds
 * indeterminate addresses until they are assigned. No destructor frees them either: Qt deletes a
 * widget along with its parent.
 */
#pragma once

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "gui/widgets/mlabelbutton.h"
#include "gui/widgets/resizeablelistwidget.h"

// The wizard's widget tree: one page stack of nine pages. It holds no logic; the window drives
// it by page index and object name. Members are named after their objects.
class Ui_SetupDialog {
 public:
  QVBoxLayout* verticalLayout_17;
  // Qt numbers stacked pages by insertion order, which the numbers below must match. A page put in
  // before sync (6) would move sync to 7, reauth to 8 and finishedautosetup to 9.
  QStackedWidget* stackedWidget;
  // 0
  QWidget* welcome;
  QVBoxLayout* verticalLayout;
  QWidget* welcomepadder;
  QHBoxLayout* horizontalLayout_15;
  MLabelButton* welcome1;
  QLabel* welcomeTitle;
  QLabel* welcomeSubtitle;
  QHBoxLayout* horizontalLayout_3;
  QPushButton* pushButton;
  QLabel* welcomeErrorLabel;
  QWidget* welcomefooter;
  QHBoxLayout* horizontalLayout;
  QLabel* welcomeloginfooterlabel;
  QPushButton* welcomeloginfooterbutton;
  // 1
  QWidget* webviewcontainer;
  QVBoxLayout* verticalLayout_2;
  QWidget* webview;
  QHBoxLayout* horizontalLayout_6;
  QWidget* webviewfooter;
  QHBoxLayout* horizontalLayout_5;
  QLabel* webviewloginfooterlabel;
  QPushButton* webviewloginfooterbutton;
  // 2
  QWidget* loading;
  QVBoxLayout* verticalLayout_4;
  QWidget* loadingWidget;
  QVBoxLayout* verticalLayout_5;
  QLabel* loadingAnimation;
  QLabel* loadingLabel;
  QLabel* loadingAddress;
  QHBoxLayout* horizontalLayout_17;
  QLineEdit* loadingAddressField;
  QWidget* loadingButtons;
  QHBoxLayout* horizontalLayout_16;
  QPushButton* loadingCopyButton;
  QPushButton* loadingRetryButton;
  QPushButton* loadingCancelButton;
  // 3
  QWidget* backupinfo;
  QVBoxLayout* verticalLayout_9;
  QWidget* widget_3;
  QVBoxLayout* verticalLayout_8;
  QLabel* backupinfoicon;
  QLabel* backupinfolabel;
  QLabel* backupinfosubtitle;
  QHBoxLayout* horizontalLayout_7;
  QPushButton* pushButton_4;
  // 4
  QWidget* backup;
  QVBoxLayout* verticalLayout_12;
  QWidget* widget_4;
  QVBoxLayout* verticalLayout_10;
  QLabel* backupIcon;
  QWidget* widget_5;
  QHBoxLayout* horizontalLayout_8;
  QWidget* deviceNameBox;
  QVBoxLayout* verticalLayout_18;
  QLabel* deviceNameLabel;
  QLineEdit* lineEdit;
  QLabel* deviceNameErrorLabel;
  QLabel* backupLabelSubtitle1;
  QWidget* widget_6;
  QHBoxLayout* horizontalLayout_10;
  ResizeableListWidget* listWidget;
  QLabel* backupLabelSubtile2;
  QHBoxLayout* horizontalLayout_9;
  QPushButton* pushButton_5;
  QLabel* backupErrorLabel;
  // 5
  QWidget* syncinfo;
  QVBoxLayout* verticalLayout_13;
  QWidget* widget_7;
  QVBoxLayout* verticalLayout_11;
  QLabel* label_3;
  QLabel* syncinfotitle;
  QLabel* syncinfosubtitle;
  QHBoxLayout* horizontalLayout_11;
  QPushButton* pushButton_6;
  // 6
  QWidget* sync;
  QVBoxLayout* verticalLayout_14;
  QWidget* widget_8;
  // A numeric suffix says nothing about the page: verticalLayout_3 is on page 6, verticalLayout_9
  // on page 3.
  QVBoxLayout* verticalLayout_3;
  QLabel* label;
  QLabel* syncTitle;
  QLabel* syncBoxLabel1;
  QWidget* syncenablewidget;
  QVBoxLayout* verticalLayout_15;
  QCheckBox* checkBox;
  QLabel* syncBoxLabel2;
  QWidget* synclocationwidget;
  QHBoxLayout* horizontalLayout_12;
  QLabel* label_6;
  QLabel* syncLocationLabel;
  QPushButton* pushButton_7;
  QLabel* syncSubTitle;
  QHBoxLayout* horizontalLayout_4;
  QPushButton* pushButton_2;
  QLabel* syncErrorLabel;
  // 7
  QWidget* reauth;
  QVBoxLayout* verticalLayout_16;
  QLabel* reauthImage;
  QLabel* reauthTitle;
  QLabel* reauthlabel;
  QWidget* widget_9;
  QHBoxLayout* horizontalLayout_13;
  QPushButton* reauthbutton;
  QLabel* reauthErrorLabel;
  // 8
  QWidget* finishedautosetup;
  QVBoxLayout* verticalLayout_6;
  QHBoxLayout* horizontalLayout_14;
  QVBoxLayout* verticalLayout_7;
  QLabel* auto_setup_label;
  QLabel* auto_setup_label_2;
  QHBoxLayout* horizontalLayout_2;
  QPushButton* autosetup_finished_button;
  QPushButton* autosetup_finished_button_exit;

  // Must come before anything reads the members.
  void setupUi(QWidget* SetupDialog);
  // Public and apart from setupUi, so texts can be set again on a tree that already exists, for
  // instance after a language change.
  void retranslateUi(QWidget* SetupDialog);

 private:
  // One builder per page, in index order: buildWelcome for 0, buildBackup for 4, buildFinished for
  // 8. Being private, they can be called only from this class's own members, not from
  // Ui::SetupDialog.
  void buildWelcome();
  void buildWebview();
  void buildLoading();
  void buildBackupInfo();
  void buildBackup();
  void buildSyncInfo();
  void buildSync();
  void buildReauth();
  void buildFinished();
};

namespace Ui {
// Adds nothing to its base; the namespace lets a window class also be called SetupDialog and still
// hold a Ui::SetupDialog.
class SetupDialog : public Ui_SetupDialog {};
}  // namespace Ui
