#pragma once

#include <QtCore/QtGlobal>

// Bounds on what a test program may take of the machine's memory, for tests that drive
// the program with input that once asked for gigabytes.
namespace KwTest {
// Resident memory of the process at its highest since the last resetPeakResident(), in
// bytes (VmHWM); 0 where the system does not tell.
qint64 peakResidentBytes();
void resetPeakResident();
// Limits the process's address space to what it holds now plus headroom, so that an
// allocation beyond it fails (a null image, not a machine out of memory). Without effect
// under AddressSanitizer, whose shadow memory takes terabytes of address space: there the
// program's own hard_rss_limit_mb in __asan_default_options bounds it.
void limitAddressSpace(qint64 headroomBytes);
}
