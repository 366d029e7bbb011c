#pragma once

#include <QString>

namespace MSync {

// The three service addresses the application builds the sync facade with.
struct ConfigData {
  QString fsurl;    // file-system interface; remote listings
  QString resturl;  // web REST actions; shares
  QString webhost;  // brand web site host, no scheme; links for the user
};

}  // namespace MSync
