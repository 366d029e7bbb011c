#pragma once

#include <QString>

namespace MolvoTest {

// Tests that mount do it only inside a private mount namespace of their own, so that nothing
// they mount is seen by the rest of the machine or left behind when a test dies. The test
// program runs the current test function again inside such a namespace: plain `unshare -m` when
// it runs as root, else `unshare -rm` (a user namespace maps this user to root). Machines that
// refuse both (a chroot without the capability, a container without user namespaces) skip the
// test with the reason they gave.
class MountNamespace {
 public:
  // True in the copy of the test program that runs inside the namespace.
  static bool inside();
  // Empty where this machine makes the namespace; else why it does not. Probed once a process.
  static QString unavailableReason();

  struct Result {
    enum Outcome { Passed, Failed, Skipped };
    Outcome outcome = Failed;
    QString text;  // the skip's reason, or the child's whole output when it failed
  };
  // Runs the current test function, with its data row, again inside a new namespace. Without a
  // limit it may take what the function's own watchdog leaves (QTEST_FUNCTION_TIMEOUT less 10 s,
  // 120 s where none is set), since the run inside is the function's whole work.
  static Result runCurrentTest(int timeoutMs = -1);
};

}  // namespace MolvoTest

// The first line of a test function that mounts: outside the namespace it runs the function
// again inside one and reports its outcome as its own; inside it goes on. Inside, a mount that
// fails is a failure of the test, not a skip: the namespace was there to allow it.
#define MOLVO_RUN_IN_MOUNT_NAMESPACE()                                                   \
  do {                                                                                   \
    if (!MolvoTest::MountNamespace::inside()) {                                          \
      const MolvoTest::MountNamespace::Result molvoNsResult =                            \
          MolvoTest::MountNamespace::runCurrentTest();                                   \
      if (molvoNsResult.outcome == MolvoTest::MountNamespace::Result::Skipped)           \
        QSKIP(qPrintable(molvoNsResult.text));                                           \
      QVERIFY2(molvoNsResult.outcome == MolvoTest::MountNamespace::Result::Passed,       \
               qPrintable(molvoNsResult.text));                                          \
      return;                                                                            \
    }                                                                                    \
  } while (false)
