#pragma once
#include "studio/gamma/Gamma.h"
