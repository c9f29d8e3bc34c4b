#pragma once

#include "net/NetCommand.h"

namespace kv::heroes {

// What the growth panels need of the run: the game connection their requests go out on and a uniform random
// source in [0, 1) (the flights' control points), seeded by the run so two runs fly alike.
class HeroGrowthSurroundings {
public:
    virtual ~HeroGrowthSurroundings() = default;
    virtual void send(const net::NetCommandPtr& request) = 0;
    virtual double random() = 0;
};

} // namespace kv::heroes
