#pragma once

// The remote tree as the browser windows get it: the emulator's file service over HTTPS with
// the test token, a request stub, listings read into MWFolder, searches run on a thread of
// their own, and a treeModel built from the account's root listing.

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QThread>
#include <QXmlStreamReader>
#include <memory>

#include "../protocol/transferfixture.h"
#include "emulator/browse.h"
#include "emulator/fileservice.h"
#include "gui/models/mwfile.h"
#include "gui/models/mwfolder.h"
#include "gui/models/searchresultparser.h"
#include "gui/models/treemodel.h"
#include "protocol/core/stub.h"
#include "settings/mwsettings.h"

struct RemoteTree {
  TransferFixture fx;
  std::shared_ptr<Mftp::stub> stub;

  bool setUp() {
    if (!fx.setUp()) return false;
    Mftp::initialize_stubs();
    stub = Mftp::stub::create();
    MWSettings::instance()->setUname(fx.emu.account().user.username);
    return true;
  }

  QString user() const { return fx.emu.account().user.username; }
  emu::Account& account() { return fx.emu.account(); }

  // A GET through the file protocol, read as a listing.
  MWFolder listing(const QString& path) {
    QByteArray body;
    Error error(Error::UnkownError, QStringLiteral("no answer"));
    bool done = false;
    stub->get_data(path, [&](QByteArray b, Error e) {
      body = b;
      error = e;
      done = true;
    });
    emu::Emulator::waitFor([&] { return done; }, 20000);
    MWFolder f;
    if (error.type() != Error::NoError) {
      f.error = true;
      f.errorText = error.errorString();
      return f;
    }
    QXmlStreamReader reader(body);
    return MWFolder(&reader);
  }

  // The account's root listing as a model.
  std::unique_ptr<treeModel> model() {
    return std::make_unique<treeModel>(fx.manager.get(), listing(QLatin1Char('/') + user()));
  }

  // Lists the item's remote path into the model below it; the item's children.
  treeItem* expand(treeModel* model, treeItem* item) {
    model->addToModel(item, model->indexOf(item), listing(QLatin1Char('/') + item->fullPath()));
    return item;
  }

  // The child of a name.
  static treeItem* child(treeItem* item, const QString& name) {
    for (int i = 0; i < item->childCount(); ++i)
      if (item->child(i)->name() == name) return item->child(i);
    return nullptr;
  }

  // One page of a search on a thread of its own; the caller owns the files.
  QList<MWFile*> search(const QString& text, bool* ok = nullptr) {
    auto* parser = new searchResultParser;
    parser->searchText = text;
    auto* thread = new QThread;
    parser->moveToThread(thread);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QSignalSpy ended(thread, &QThread::finished);
    thread->start();
    QList<MWFile*> files;
    bool done = false;
    QObject guard;
    QObject::connect(parser, &searchResultParser::completedSearch, &guard, [&](QList<MWFile*> f, bool good, QString) {
      files = f;
      if (ok) *ok = good;
      done = true;
    });
    QMetaObject::invokeMethod(parser, "startParsing", Qt::QueuedConnection);
    emu::Emulator::waitFor([&] { return ended.count() > 0 && done; }, 20000);
    QCoreApplication::processEvents();
    return files;
  }

  static QByteArray jpeg(QColor colour, int w = 40, int h = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPG");
    return out;
  }
};
