#include "high/High.hpp"
#include "generated_by_the_build.hpp"
