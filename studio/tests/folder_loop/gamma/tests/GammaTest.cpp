#include "studio/beta/Beta.h"
