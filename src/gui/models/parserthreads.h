#pragma once

class QObject;
class QThread;

// The threads the windows start for their parsers (the download wizard's listing, the search's
// further pages): each ends once its parser is destroyed, and whatever still runs at quit is
// ended and waited for, so no thread of a window outlives the application object.
namespace ParserThreads {

// Moves `parser` to a new thread of its own, started, that quits when the parser is destroyed
// and deletes itself then. GUI thread.
QThread* startFor(QObject* parser);
// Asks every parser thread still running to end and waits for them, `ms` at most in all.
// True when none runs any longer.
bool joinAll(int ms);

}  // namespace ParserThreads
