#pragma once

// Kept apart from RenderHost.h: the files that only need to insist on a context include this much.
namespace kv::scene {

class RenderHost;

// The host at work, its context present and not lost; base::MissingContextError otherwise.
RenderHost& requireValidHost();

} // namespace kv::scene
