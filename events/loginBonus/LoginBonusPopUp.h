#pragma once

namespace kv::events {

// The login bonus window as the session sees it: found by name, told whether the one-time pop-up is allowed.
class LoginBonusPopUp {
public:
    virtual void setIsLogin(bool value) = 0;

protected:
    ~LoginBonusPopUp() = default;
};

} // namespace kv::events
