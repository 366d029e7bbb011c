/*
 * Drives the protocol parsers with arbitrary bytes and checks what they return. Harnesses for
 * incremental parsers take a cut position from the input, feed the same body once whole and once
 * in two pieces, turn both results into lists of text lines and compare those. The others pass the
 * bytes from the first one on to constructors, and some also check a property such as a JSON round
 * trip or the ordering of versions. Parsers are built anew on every call, so no state passes from
 * one input to the next, and the table at the end pairs each function with a name.
 */
#pragma once

// What each fuzz target does with one input. The same functions run in the tests over every
// input the fuzzers have ever found a fault with (tests/protocol/data/fuzz/<target>/), so a
// fixed crash stays fixed. Each returns false when the parser broke one of its promises
// (for the incremental parsers: the same records however the input is cut).

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QXmlStreamReader>

#include "protocol/types/channel.h"
#include "protocol/types/chunk.h"
#include "protocol/types/device.h"
#include "protocol/types/fileparser.h"
#include "protocol/types/folder.h"
#include "protocol/types/links.h"
#include "protocol/types/memptyfolder.h"
#include "protocol/types/modelist.h"
#include "protocol/types/modeliststream.h"
#include "protocol/types/mountpoint.h"
#include "protocol/types/mshare.h"
#include "protocol/types/mversion.h"
#include "protocol/types/pathfix.h"
#include "protocol/types/revision.h"
#include "protocol/types/user.h"

namespace MolvoFuzz {

// The first two bytes choose where the body is cut into two pieces; the rest is the body.
struct SplitInput {
  QByteArray body;
  // Length of the first piece, from 0 to body.size() inclusive; at either end one of the two
  // pieces is empty.
  int cut = 0;
};

inline SplitInput splitInput(const QByteArray& data) {
  SplitInput input;
  // Too short to hold the two selector bytes: everything is body and the cut stays 0, so the split
  // run gets an empty piece first.
  if (data.size() < 2) {
    input.body = data;
    return input;
  }
  input.body = data.mid(2);
  const int wanted = (quint8(data[0]) << 8) | quint8(data[1]);
  // The + 1 lets the cut fall after the last byte too. Selector bytes 1 and 5 give 261; with a
  // 10-byte body, 261 % 11 = 8, so the pieces are 8 and 2 bytes long.
  input.cut = input.body.isEmpty() ? 0 : wanted % (input.body.size() + 1);
  return input;
}

template <typename Parser>
void feed(Parser& parser, const SplitInput& input, bool split) {
  if (split) {
    // Both calls are made even when a piece is empty, so a parser must accept an empty piece at
    // the start or the end.
    parser.parseData(input.body.left(input.cut));
    parser.parseData(input.body.mid(input.cut));
  } else {
    parser.parseData(input.body);
  }
}

// A whole, well-formed reply gives the same records however it is cut. A damaged one is an
// XmlError however it is cut; what was read before the damage may differ, because the XML
// reader checks the encoding of one piece at a time.
inline bool sameOutcome(const QStringList& whole, const QStringList& split, const Error& wholeError,
                        const Error& splitError) {
  if ((wholeError.type() == Error::NoError) != (splitError.type() == Error::NoError)) {
    return false;
  }
  // The lists count only when both runs ended without error, and then their order matters as well.
  // Two failed runs pass whatever they had read.
  return wholeError.type() != Error::NoError || whole == split;
}

// Flattens a file to one line so that results can be compared as strings. Chunks enter only by
// their number: a lost chunk shows, a chunk with altered content does not.
inline QString fileText(const Mftp::File& file) {
  QString text = QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(file.name, file.uuid, file.path, file.abspath)
                     .arg(file.deleted)
                     .arg(file.revisions.size());
  for (const Mftp::Revision& revision : file.revisions) {
    text += QStringLiteral("|%1,%2,%3,%4,%5,%6")
                .arg(revision.number)
                .arg(revision.state)
                .arg(revision.size)
                .arg(revision.md5)
                .arg(revision.current)
                .arg(revision.chunks.size());
  }
  return text;
}

inline bool fileTree(const QByteArray& data) {
  {
    // A constructor consumes its reader, so each type gets a new one over the same bytes, standing
    // at the very start of the document.
    QXmlStreamReader reader(data);
    Mftp::Chunk chunk(reader);
  }
  {
    QXmlStreamReader reader(data);
    Mftp::Revision revision(reader);
  }
  {
    QXmlStreamReader reader(data);
    Mftp::File file(reader);
  }
  {
    QXmlStreamReader reader(data);
    Mftp::Folder folder(reader);
    // Copies whatever was read, even from damaged input; both folders are destroyed at the end of
    // the block, which exercises the copy and the destructors.
    Mftp::Folder copy = folder;
  }
  QXmlStreamReader reader(data);
  Mftp::Mountpoint mountpoint(reader);
  // No result is compared here: an input fails only by crashing or hanging, or through a sanitizer
  // report.
  return true;
}

inline bool account(const QByteArray& data) {
  {
    QXmlStreamReader reader(data);
    Mftp::Device device(reader);
    device.isDesktopDevice();
  }
  QXmlStreamReader reader(data);
  const Mftp::User user(reader);
  user.deviceList();
  // The JSON form reads back what it writes.
  const Mftp::User fromJson(QJsonDocument::fromJson(data).object());
  const Mftp::User back(fromJson.toJSON());
  // Compares the second output with the first, not with the input, so keys the class drops or
  // fills in do not count as a difference. Bytes that are not JSON become an empty object, which
  // must round trip as well.
  return back.toJSON() == fromJson.toJSON() && Mftp::User(user.toJSON()).toJSON() == user.toJSON();
}

// The result is dereferenced unchecked, so result() must be non-null even after a failed parse.
inline QStringList describe(const Mftp::ModeListParser& parser) {
  QStringList lines;
  for (const Mftp::File& file : parser.result()->files) lines << fileText(file);
  for (const Mftp::ModeListFolder& folder : parser.result()->folders)
    lines << folder.toString() + QString::number(folder.deleted);
  lines << parser.result()->toString() << QString::number(parser.hasError().type());
  return lines;
}

inline bool modeList(const QByteArray& data) {
  const SplitInput input = splitInput(data);
  Mftp::ModeListParser whole, split;
  for (Mftp::ModeListParser* parser : {&whole, &split}) {
    // Both parsers need the same user name and path fixer before their first byte, otherwise their
    // results could differ for reasons other than the cut.
    parser->setUsername(QStringLiteral("alice"));
    parser->addPathFixers({&Mftp::fix_username_case_bork});
  }
  feed(whole, input, false);
  feed(split, input, true);
  const Mftp::ModeListResult& r = *whole.result();
  // The lists hold live and deleted entries together: 3 live and 2 deleted files must give 5 in
  // the list. This has to hold after a parse error too.
  const bool countsAgree = r.files.size() == r.fileCount.files + r.deletedFileCount.files &&
                           r.folders.size() == r.folderCount + r.deletedFolderCount;
  return countsAgree && sameOutcome(describe(whole), describe(split), whole.hasError(), split.hasError());
}

inline QStringList describe(const Mftp::ModeListStreamParser& parser) {
  const Mftp::ModeListStreamResult& r = *parser.result();
  QStringList lines;
  for (const Mftp::ModeListFile& file : r.files) lines << file.toString();
  for (const QString& folder : r.folders) lines << folder;
  // The expected counts are compared between the two runs only; nothing here requires them to
  // match the counts actually read.
  lines << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(r.fileCount.files)
               .arg(r.fileCount.bytes)
               .arg(r.folderCount)
               .arg(r.expectedFileCount.files)
               .arg(r.expectedFolderCount)
               .arg(parser.hasError().type());
  return lines;
}

inline bool modeListStream(const QByteArray& data) {
  const SplitInput input = splitInput(data);
  Mftp::ModeListStreamParser whole, split;
  feed(whole, input, false);
  feed(split, input, true);
  const Mftp::ModeListStreamResult& r = *whole.result();
  // Checked before the errors are looked at, so the totals must fit the lists even when the input
  // breaks off midway.
  if (r.folderCount != int(r.folders.size()) || r.fileCount.files != r.files.size() ||
      r.fileCount.bytes < 0) {
    return false;
  }
  return sameOutcome(describe(whole), describe(split), whole.hasError(), split.hasError());
}

inline bool fileParser(const QByteArray& data) {
  const SplitInput input = splitInput(data);
  Mftp::FileParser whole, split;
  feed(whole, input, false);
  feed(split, input, true);
  QStringList a, b;
  for (const Mftp::File& file : *whole.result()) a << fileText(file);
  for (const Mftp::File& file : *split.result()) b << fileText(file);
  {
    // These two readers take the body without the selector bytes, and their outcome is not
    // examined.
    QXmlStreamReader reader(input.body);
    Mftp::MIncomplete incomplete(reader);
  }
  QXmlStreamReader reader(input.body);
  Mftp::MEmptyFolder probe(&reader);
  return sameOutcome(a, b, whole.hasError(), split.hasError());
}

inline bool shares(const QByteArray& data) {
  const SplitInput input = splitInput(data);
  Mftp::SharedFolderListParser whole, split;
  whole.userName = split.userName = QStringLiteral("alice");
  feed(whole, input, false);
  feed(split, input, true);
  QStringList a, b;
  for (Mftp::MShare share : *whole.result()) {
    // Every accepted share maps to a folder strictly below the root it is given.
    share.addLocalBase(QStringLiteral("/root"));
    const QString local = share.localPath();
    // "/root/" is 6 characters long, so "/root/Docs/A" leaves "Docs/A" for the relative path
    // check. A share mapped to "/root" itself fails the prefix test.
    if (!local.startsWith(QLatin1String("/root/")) ||
        Mftp::checkRelativePath(local.mid(6)).type() != Error::NoError) {
      return false;
    }
    a << share.toString() + share.members().join(',') + share.uuid();
  }
  for (const Mftp::MShare& share : *split.result()) {
    // Mapped onto the same base as the whole run, so that the texts in both lists are comparable.
    Mftp::MShare copy = share;
    copy.addLocalBase(QStringLiteral("/root"));
    b << copy.toString() + copy.members().join(',') + copy.uuid();
  }
  QXmlStreamReader reader(input.body);
  Mftp::MShareFolderStartRequest answer(&reader);
  // The number of rejected shares must agree only for an undamaged reply, since damage may be
  // noticed sooner or later depending on the cut.
  return sameOutcome(a, b, whole.hasError(), split.hasError()) &&
         (whole.hasError().type() != Error::NoError || whole.rejected().size() == split.rejected().size());
}

inline bool channel(const QByteArray& data) {
  {
    QXmlStreamReader reader(data);
    Mftp::Channel channel(reader);
    channel.toString();
  }
  QXmlStreamReader reader(data);
  const Mftp::MVersion version(reader);
  const Mftp::MVersion other(QString::fromUtf8(data));
  // Of two versions exactly one is newer, or they are equal.
  const int newer = int(version.isNewerThen(other)) + int(other.isNewerThen(version)) + int(version == other);
  // A sum of 0 would leave two versions unordered, and 2 would make them, say, equal and newer at
  // once. Swapping the operands must flip the sign of compare() and keep its size: 1 one way needs
  // -1 the other.
  return newer == 1 && version.compare(other) == -other.compare(version);
}

inline bool links(const QByteArray& data) {
  // Both classes parse the same raw bytes, and only surviving construction and destruction is
  // tested.
  Mftp::LinksByUsernameResult user(data);
  Mftp::LinksByCustomerGroupResult brand(data);
  return true;
}

struct Harness {
  const char* name;
  bool (*run)(const QByteArray&);
};

// Lets a caller find or walk the harnesses at run time; a new function is reachable this way only
// once it has an entry here.
inline const Harness harnesses[] = {
    {"filetree", &fileTree},     {"account", &account},
    {"modelist", &modeList},     {"modeliststream", &modeListStream},
    {"fileparser", &fileParser}, {"shares", &shares},
    {"channel", &channel},       {"links", &links},
};

}  // namespace MolvoFuzz
