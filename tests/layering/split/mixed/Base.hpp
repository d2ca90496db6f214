#pragma once
#include "mixed/Upper.hpp"
