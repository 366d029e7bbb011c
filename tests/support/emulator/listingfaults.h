#pragma once

// Listings that never end. The file-system interface's listings (`mode=list`, `mode=liststream`,
// `mode=ic`) are read while they arrive; a service that goes wrong may keep sending records, each
// of them well formed, without ever closing the document. These faults answer 200 with the
// listing's opening and then the same record over and over, as fast as the client reads:
//
//   e.failOn(emu::Role::FileSystem, "GET", "/mfs/{rest*}", emu::listing::endless("liststream"));

#include <QByteArray>
#include <QString>

#include "emulator/fault.h"

namespace emu {
namespace listing {

// "list": folders below one another; "liststream": one file again and again; "ic": files.
Fault endless(const QString& mode);
// One record of that endless answer, as repeated.
QByteArray endlessRecord(const QString& mode);

}  // namespace listing
}  // namespace emu
