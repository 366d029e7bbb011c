#pragma once

#include <QList>
#include <memory>

#include "managers/message.h"

// The scan engine's per-folder totals.
namespace ScanCounts {
struct Counts {
  qint64 files = 0;
  qint64 bytes = 0;
};
}  // namespace ScanCounts

// What the scanner tells the other backup managers, in a Message of type 2. This holds what
// the backup-folder manager reads; the scan engine grows it with its findings.
class ScanManagerMessage : public MessageContent {
 public:
  enum Type {
    Invalid = 0,
    ScanStarted = 1,
    ScanDone = 2,
    ScanFindings = 3,
    ScanMountpointAvailable = 5,
    ScanMountpointUnavailable = 6,
    ScanMountpointStatus = 12,
  };
  enum ScanMountpointStatusReasons { NoReason = 0 };
  struct ScanFinding {};
  using ScanMessageFindingList = QList<ScanFinding>;

  ScanManagerMessage(Type type, int mountpoint) : type(type), mountpoint(mountpoint) {}
  ScanManagerMessage(int mountpoint, ScanCounts::Counts counts, ScanMountpointStatusReasons reasons)
      : type(ScanMountpointStatus), mountpoint(mountpoint), counts(counts), reasons(reasons) {}

  bool isValid() const override { return type != Invalid; }
  std::shared_ptr<ScanMessageFindingList> findings() const { return m_findings; }

  Type type = Invalid;
  int mountpoint = -1;
  ScanCounts::Counts counts;
  ScanMountpointStatusReasons reasons = NoReason;

 private:
  std::shared_ptr<ScanMessageFindingList> m_findings;
};
