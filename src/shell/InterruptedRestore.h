// At a start, after the data file was opened: a restore that a crash, a kill
// or a power cut stopped is settled and told. A copy it left beside the file
// is removed (the file is as it was), and a restore that had replaced the
// file but was never told is told now, with the payments to enter again and
// the receipt number to set.
#pragma once

void FinishInterruptedRestore();
