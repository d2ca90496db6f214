/*
 * Derives an empty type from Low, so the include points downward.
 */
#pragma once
#include "low/Low.hpp"
#include <vector>
struct High : Low {};
