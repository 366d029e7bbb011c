#pragma once

#include <QList>

// The words Qt itself puts on the standard buttons of message boxes, input boxes and button rows
// ("OK", "Cancel", "Yes", ...), in the contexts Qt looks them up in: the generic desktop's and
// the GNOME desktop's. They are listed here so that the programs' own catalogs carry them in
// every language the programs speak, not only in those Qt's own catalogs happen to cover.
namespace StandardButtons {

struct Text {
  const char* context;
  const char* source;
};

QList<Text> texts();

}  // namespace StandardButtons
