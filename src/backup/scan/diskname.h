#pragma once

#include <QString>
#include <QStringView>

// Names as the disk has them. Linux keeps a name's bytes as they were written: "Résumé" with
// a composed é and with e plus a combining accent are two different names, and a file is only
// found under its own. The scanner opens, lists and uploads by the names the disk gives; the
// composed form (NFC) serves only to compare names and to name files on the service.
namespace DiskName {

// The text in composed form; ASCII text is returned as it is, without the normalizer.
QString composed(const QString& text);
// The same name, perhaps in another normal form.
bool sameName(const QString& a, const QString& b);

// `path` as the disk names it: the path itself when it is there as written; otherwise each
// component that is not there is matched, by its composed form, against the entries of its
// folder. Empty when nothing matches. For paths that come from elsewhere (the service, the
// file manager), not for those a listing has just given.
QString find(const QString& path);

// The part below the local root of a file's path, as the service names it: every component
// in composed form, but a component whose composed form is also the name of another entry
// beside it (a twin differing only in normal form) keeps its own form, so that each twin is a
// file of its own on the service. `localRoot` is the path the tail is relative to.
QString remoteTail(const QString& localRoot, const QString& tail);

// True when the entry's name is not in composed form and its composed form names another
// entry of the same folder: the service knows the two apart only by this entry's own form.
bool hasComposedTwin(const QString& path);

}  // namespace DiskName
