#include "core/mem_table.h"
