#pragma once
#include "studio/beta/Beta.h"
