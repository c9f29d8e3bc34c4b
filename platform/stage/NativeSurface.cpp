#include "platform/stage/NativeSurface.h"

namespace kv::platform {

NativeSurface::NativeSurface(EventLoop& loop, ContextFactory factory)
    : m_loop(loop)
    , m_factory(std::move(factory))
{
}

NativeSurface::~NativeSurface() { *m_alive = false; }

void NativeSurface::requestContext(const std::string& renderMode, const std::string& profile)
{
    m_requested.push_back(profile);
    Answer answer = m_factory(renderMode, profile);
    auto shared = std::make_shared<Answer>(std::move(answer));
    std::weak_ptr<bool> alive = m_alive;
    auto deliver = [this, alive, shared] {
        if (alive.expired())
            return;
        if (!shared->context) {
            onError.emit(shared->errorId, shared->errorText);
            return;
        }
        m_context = std::move(shared->context);
        onContextCreated.emit();
    };
    if (m_latency > 0)
        m_loop.setTimeout(m_latency, std::move(deliver));
    else
        m_loop.post(std::move(deliver));
}

void NativeSurface::loseContext()
{
    if (m_context)
        m_context->loseContext();
}

void NativeSurface::restoreContext()
{
    if (!m_context || !m_context->isLost())
        return;
    m_context->restoreContext();
    onContextCreated.emit();
}

void NativeSurface::disposeContext() { m_context.reset(); }

} // namespace kv::platform
