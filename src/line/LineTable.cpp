#include "line/LineTable.h"
