/*
 * Makes the scene graph's root and leaves KvEng a raw pointer to it.
 */
#include "engine/basic/KvRootScene.h"

#include "engine/basic/KvEng.h"

namespace kv::engine {

std::shared_ptr<KvRootScene> KvRootScene::create()
{
    auto root = std::make_shared<KvRootScene>();
    KvEng::instance().setRootScene(root.get());
    return root;
}

} // namespace kv::engine
