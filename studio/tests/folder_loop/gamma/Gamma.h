#pragma once
#include "studio/alpha/Alpha.h"
