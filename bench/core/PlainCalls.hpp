#pragma once
// The baseline: plain virtual calls through a vector of pointers. Defined in their own file so the compiler
// cannot see the overrider at the call site and turn the calls into inlined code.

#include <memory>
#include <vector>

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};

std::vector<std::unique_ptr<PlainBase>> MakePlainObjects(int count);
