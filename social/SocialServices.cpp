#include "social/SocialServices.h"

namespace kv::social {

SocialServices* SocialServices::s_current = nullptr;

SocialServices::SocialServices() { s_current = this; }

SocialServices::~SocialServices()
{
    if (s_current == this)
        s_current = nullptr;
}

} // namespace kv::social
