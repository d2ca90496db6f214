#include "low/Low.hpp"
  #  include "high/High.hpp"  // a lower layer reaching up
