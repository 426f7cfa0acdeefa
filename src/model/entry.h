#pragma once
#include "store/fileops.h"
#include "store/listfile.h"

// The entry (a description and its link) and the error that the model's operations hand
// to the windows, as the store defines them. The windows include this header, never a
// header of the store: every file they touch goes through the model.
