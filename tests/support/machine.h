#pragma once

#include <QString>

namespace MolvoTest {

// What a test needs of the machine and cannot make itself. Each returns an empty text where
// the machine has it, else why it has not: the test skips with that reason.

// The mount table (/proc/self/mountinfo) lists a mount that holds `path`. A chroot whose
// root is a plain folder lists none: nothing there knows which volume a path is on.
QString mountTableGap(const QString& path);

// The kernel reports file changes (inotify) to this user: an instance and a watch on the
// isolated home can be had. Probed once a process: the per-user limits (fs.inotify.* and,
// per user namespace, user.max_inotify_*) are what a busy machine or a container runs out of.
QString fileEventsUnavailableReason();

}  // namespace MolvoTest

// The first line of a test, or of initTestCase, that needs live file events.
#define MOLVO_REQUIRE_FILE_EVENTS()                                                   \
  do {                                                                                \
    const QString molvoNoEvents = MolvoTest::fileEventsUnavailableReason();           \
    if (!molvoNoEvents.isEmpty()) QSKIP(qPrintable(molvoNoEvents));                   \
  } while (false)

// The first line of a test that needs the mount holding `path` to be known.
#define MOLVO_REQUIRE_MOUNT_OF(path)                                                  \
  do {                                                                                \
    const QString molvoGap = MolvoTest::mountTableGap(path);                          \
    if (!molvoGap.isEmpty()) QSKIP(qPrintable(molvoGap));                             \
  } while (false)
