#pragma once

class QWidget;

// Before a window is shown: no larger than the free area of its screen (the panels kept clear),
// and moved, when it would stand out of that area, so that all of it is on it.
void placeOnScreen(QWidget* window);
