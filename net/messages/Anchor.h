#pragma once

// Every catalogue class declares KV_ANCHOR in its body, and its folder's source file defines it with
// KV_DEFINE_ANCHOR. The out-of-line destructor is the class's first non-inline virtual function, so the
// compiler emits the class's vtable, and with it the code of its field table, in that one file instead of in
// every file that makes an instance.
#define KV_ANCHOR(Class) ~Class() override;
#define KV_DEFINE_ANCHOR(Class) Class::~Class() = default;
// One entry of a package's class list (see the folder sources, which include net/CommandSet.h).
#define KV_COMMAND_CLASS(Class) ::kv::net::CommandClass::of<Class>(),
