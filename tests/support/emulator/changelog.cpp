/*
 * Answers mode=changelog with an XML list of the revisions found below a folder, sent in chunks.
 * Each entry is written on its own as a byte array, a test's raw entries are put after them, and
 * the handler groups them into chunks between a handwritten head and tail. The functions in
 * namespace changelog change the shared ChangeLogState, which the handler reads at each request,
 * so they shape later answers until clear() resets it.
 */
#include "emulator/changelog.h"

#include <QDateTime>
#include <QXmlStreamWriter>

#include "emulator/emulator.h"
#include "emulator/fileservice.h"
#include "emulator/mfsconventions.h"
#include "emulator/module.h"

namespace emu {

namespace {

struct ChangeLogState {
  QList<QByteArray> raw;
  // Negative means the document is left whole; 0 already breaks it at the first byte.
  qint64 breakAfter = -1;
  QString root;
  int chunkEntries = 50;
};

// The format has a hyphen before the T: 0 seconds gives "1970-01-01-T00:00:00Z".
QString changeLogTime(qint64 seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd-'T'HH:mm:ss'Z'"));
}

// One revision as one element. No document start is written, because the elements are joined
// inside a larger document.
QByteArray entry(const QString& folderPath, const File& file, const Revision& rev, bool latest) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartElement(QStringLiteral("file"));
  w.writeAttribute(QStringLiteral("name"), file.name);
  if (file.deleted) w.writeAttribute(QStringLiteral("deleted"), QStringLiteral("true"));
  w.writeTextElement(QStringLiteral("path"), folderPath);
  w.writeTextElement(QStringLiteral("modified"), changeLogTime(rev.modified));
  // A creation time of 0 counts as not set, and the modification time is given instead.
  w.writeTextElement(QStringLiteral("created"), changeLogTime(rev.created ? rev.created : rev.modified));
  w.writeTextElement(QStringLiteral("size"), QString::number(rev.size()));
  w.writeTextElement(QStringLiteral("number"), QString::number(rev.number));
  // The mark belongs to the file, so it is applied to the newest revision; earlier ones are
  // COMPLETED.
  const bool incomplete = latest && file.attributes.value(QStringLiteral("incomplete")).toBool();
  w.writeTextElement(QStringLiteral("state"), incomplete ? QStringLiteral("INCOMPLETE") : QStringLiteral("COMPLETED"));
  w.writeTextElement(QStringLiteral("mime"), QStringLiteral("application/octet-stream"));
  w.writeTextElement(QStringLiteral("md5"), QString::fromLatin1(rev.md5));
  w.writeEndElement();
  return out;
}

// Entries stand for revisions, so a folder adds none of its own and an empty one leaves no trace.
// Within a file the oldest revision comes first.
void walk(const QString& at, const Folder& folder, QList<QByteArray>& entries) {
  for (const auto& [name, file] : folder.files)
    for (int i = 0; i < file.revisions.size(); ++i)
      entries << entry(at, file, file.revisions.at(i), i == file.revisions.size() - 1);
  // Deleted folders are entered like the others, without a sign in the entries that the folder is
  // deleted.
  for (const auto& [name, sub] : folder.folders) walk(at + QLatin1Char('/') + name, *sub, entries);
}

}  // namespace

namespace changelog {
// Adds to the elements of earlier calls. They are sent as given, without escaping.
void addRawEntries(Emulator& e, const QList<QByteArray>& elements) { e.state<ChangeLogState>().raw += elements; }
void breakXmlAfter(Emulator& e, qint64 bytes) { e.state<ChangeLogState>().breakAfter = bytes; }
void claimRoot(Emulator& e, const QString& root) { e.state<ChangeLogState>().root = root; }
// At least 1, because the handler steps through the entries by this number and would not advance
// with 0.
void setChunkEntries(Emulator& e, int entries) { e.state<ChangeLogState>().chunkEntries = qMax(1, entries); }
void clear(Emulator& e) { e.state<ChangeLogState>() = ChangeLogState(); }
}  // namespace changelog

}  // namespace emu

MOLVO_EMULATOR_MODULE(changelog, [](emu::Emulator& e) {
  emu::FileService::of(e).addGetMode(
      QStringLiteral("changelog"), [&e](const emu::Request&, const QString& path, emu::Response& res) {
        const emu::Folder* folder = e.account().folder(path);
        if (!folder || path.isEmpty() || path == QLatin1String("/")) return emu::mfs::answerStatus(res, 404);
        const auto& st = e.state<emu::ChangeLogState>();
        const QString userPath = QLatin1Char('/') + e.account().user.username + path;
        QList<QByteArray> entries;
        emu::walk(userPath, *folder, entries);
        entries += st.raw;
        QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<changelog><folder>";
        // The head is put together by hand, so the path has to be escaped here; the entries get
        // this from the XML writer.
        head += (st.root.isEmpty() ? userPath : st.root).toHtmlEscaped().toUtf8() + "</folder>\n";
        QList<QByteArray> chunks{head};
        // 120 entries at 50 a chunk make chunks of 50, 50 and 20, which with head and tail is
        // five. Without entries just head and tail are sent.
        for (int i = 0; i < entries.size(); i += st.chunkEntries) {
          QByteArray chunk;
          for (int k = i; k < qMin(entries.size(), i + st.chunkEntries); ++k) chunk += entries.at(k) + '\n';
          chunks << chunk;
        }
        chunks << QByteArray("</changelog>\n");
        // The chunks are joined first so that the cut counts bytes of the whole document. A number
        // beyond its length keeps all of it and puts the broken markup after the end.
        if (st.breakAfter >= 0) {
          QByteArray all;
          for (const QByteArray& c : chunks) all += c;
          chunks = {all.left(st.breakAfter) + "<<</broken&"};
        }
        res.setHeader("Content-Type", "text/xml");
        res.setChunks(chunks);
      });
});
