#pragma once

#include <QString>

class QWidget;

namespace MolvoTest {

// Where a program that shows windows keeps its screenshots: MOLVO_TEST_ARTEFACTS (set by
// molvo_add_gui_tests to the build folder's test-artefacts/gui/<test>/), else
// test-artefacts/gui/<program>/ below the working folder. Made when missing.
QString artefactsFolder();

// Keeps the widget as it is drawn now, as <name>.png in the artefacts folder, or
// <name>@2x.png when the program runs at scale 2 (QT_SCALE_FACTOR=2): the picture has the
// screen's pixels, twice the logical size there. Pending paint events are processed first.
// Returns the file written; empty, with a warning saying why, when none could be.
QString saveScreenshot(QWidget* widget, const QString& name);

}  // namespace MolvoTest
