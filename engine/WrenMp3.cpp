#include "WrenMp3.h"
