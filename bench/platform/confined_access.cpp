// What confined access costs beside the plain calls it replaced, measured in the same run:
// opening a file to write three folders below a root (path open vs. one folder at a time
// through the root's descriptor), opening a file to hash or send (plain open vs. no-follow,
// non-blocking, regular-only open checked against the scanned identity, and that open through
// the root of the file's folder, one folder at a time), and listing a folder
// of 100 files for the backup scan (opendir by path vs. a no-follow open checked against the
// parent's listing). Each pair prints both; the ratio is the second over the first.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backup/scan/folderlister.h"
#include "platform/confined.h"
#include "platform/ownfile.h"

namespace {

struct Tree {
  QTemporaryDir dir;
  QString root, folder, file;
  Tree() {
    root = dir.path();
    folder = root + QStringLiteral("/a/b/c");
    QDir().mkpath(folder);
    file = folder + QStringLiteral("/f.bin");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(QByteArray(4096, 'x'));
    for (int i = 0; i < 100; ++i) {
      QFile g(folder + QStringLiteral("/g%1.txt").arg(i));
      g.open(QIODevice::WriteOnly);
      g.write("y");
    }
  }
};

Tree& tree() {
  static Tree t;
  return t;
}

void BM_WriteOpen_ByPath(benchmark::State& state) {
  for (auto _ : state) {
    const Platform::OwnFile f = Platform::openOwnFile(tree().file, Platform::OwnFileMode::OpenOrCreate);
    Platform::closeDescriptor(f.fd);
  }
}
BENCHMARK(BM_WriteOpen_ByPath);

void BM_WriteOpen_Confined(benchmark::State& state) {
  for (auto _ : state) {
    const Platform::ConfinedRoot root(tree().root);
    const Platform::Confined f = root.openFile(tree().file, Platform::ConfinedAccess::OpenOrCreate);
    Platform::closeDescriptor(f.fd);
  }
}
BENCHMARK(BM_WriteOpen_Confined);

void BM_ReadOpen_Plain(benchmark::State& state) {
  const QByteArray path = QFile::encodeName(tree().file);
  for (auto _ : state) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    ::close(fd);
  }
}
BENCHMARK(BM_ReadOpen_Plain);

void BM_ReadOpen_Checked(benchmark::State& state) {
  Platform::ItemIdentity seen;
  Platform::lstatIdentity(tree().file, &seen);
  for (auto _ : state) {
    const Platform::Confined f = Platform::openRegularForReading(tree().file, &seen);
    Platform::closeDescriptor(f.fd);
  }
}
BENCHMARK(BM_ReadOpen_Checked);

// As the upload engine opens a file of a sync or backup folder: through the folder's root.
void BM_ReadOpen_ThroughRoot(benchmark::State& state) {
  Platform::ItemIdentity seen;
  Platform::lstatIdentity(tree().file, &seen);
  for (auto _ : state) {
    const Platform::ConfinedRoot root(tree().root);
    const Platform::Confined f = root.openFile(tree().file, Platform::ConfinedAccess::Read);
    benchmark::DoNotOptimize(f.identity.sameContentAs(seen));
    Platform::closeDescriptor(f.fd);
  }
}
BENCHMARK(BM_ReadOpen_ThroughRoot);

// The listing as it was: opendir by path, one statx per entry.
void listByPath(const QByteArray& folder) {
  DIR* d = ::opendir(folder.constData());
  const int fd = ::dirfd(d);
  while (dirent* e = ::readdir(d)) {
    struct statx st;
    ::statx(fd, e->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &st);
    benchmark::DoNotOptimize(st);
  }
  ::closedir(d);
}

void BM_ListFolder_ByPath(benchmark::State& state) {
  const QByteArray folder = QFile::encodeName(tree().folder);
  for (auto _ : state) listByPath(folder);
}
BENCHMARK(BM_ListFolder_ByPath);

void BM_ListFolder_Checked(benchmark::State& state) {
  struct stat st {};
  ::stat(QFile::encodeName(tree().folder).constData(), &st);
  const FolderLister::Seen seen{quint64(st.st_dev), quint64(st.st_ino)};
  FolderLister::Entries entries;
  for (auto _ : state) FolderLister::read(tree().folder, true, &entries, &seen);
}
BENCHMARK(BM_ListFolder_Checked);

}  // namespace

BENCHMARK_MAIN();
