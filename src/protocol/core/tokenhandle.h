#pragma once

#include <QString>
#include <functional>
#include <memory>

class QNetworkRequest;

namespace Mftp {

// The answer of the token service to one request for an access token.
struct TokenAnswer {
  bool success = false;
  QString message;  // the token service's text when it failed
  // Writes "Authorization: Bearer ..." into a request (only set on success).
  std::function<void(QNetworkRequest*)> writeHeader;
};

// How request tasks and the web token store reach the token service. A handle lives in the
// thread that created it, which must run an event loop; get() answers later, once, on that
// thread. The default handle is a mauth::store; a program or test that runs without the
// authentication module installs its own factory.
class TokenHandle {
 public:
  using Callback = std::function<void(const TokenAnswer&)>;
  using Factory = std::function<std::shared_ptr<TokenHandle>()>;

  virtual ~TokenHandle();
  // True when the answer is already queued on this thread (a token at hand): it comes on the
  // thread's next turn, with no wait on the token service.
  virtual bool get(Callback callback) = 0;
  // The signed-in user name; empty when nobody is signed in.
  virtual QString username() = 0;

  // A handle from the installed factory, or a mauth::store handle.
  static std::shared_ptr<TokenHandle> create();
  // Replaces the factory; an empty one restores the default.
  static void setFactory(Factory factory);

 protected:
  // Runs `tell` on this thread's next turn, in one queued call with every other answer given
  // on this thread meanwhile; not at all when `alive` has expired by then (its handle is gone).
  static void answerSoon(std::weak_ptr<void> alive, std::function<void()> tell);
};

}  // namespace Mftp
