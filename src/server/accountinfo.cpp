#include "server/accountinfo.h"

namespace Molvo {

void AccountInfo::update(Mftp::User user) { m_user = std::move(user); }

}  // namespace Molvo
