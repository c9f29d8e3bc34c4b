#pragma once

// Every catalogue class declares KV_ANCHOR in its body; tools/catalogue_lists.py defines it (KV_DEFINE_ANCHOR) in
// its folder's source. The out-of-line destructor is the class's first non-inline virtual function, so the
// compiler emits the class's vtable, and with it the code of its field table, in that one file instead of in
// every file that makes an instance.
#define KV_ANCHOR(Class) ~Class() override;
#define KV_DEFINE_ANCHOR(Class) Class::~Class() = default;
