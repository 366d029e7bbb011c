#pragma once

#include <QString>

namespace MolvoTest {

// Starts a private X server (Xvfb, on a display it picks itself) for this test program and
// points Qt at it, so that windows are drawn as on a desktop and can be saved as pictures.
// Call before the application object is built. The server ends with the program (also when
// the program dies). False, with the reason, when no X server can be had: the program then
// draws offscreen as every other test does.
bool useXvfb(QString* why = nullptr);

}  // namespace MolvoTest
