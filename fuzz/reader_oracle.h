#pragma once
// The reader target's checks, built without coverage instrumentation: they are
// the oracle, not code under test, so their branches must neither slow the
// fuzzer nor count as coverage.
#include <string_view>

class TJGdata;

// Traps unless every count lies within its array (whole blocks of 1000) and
// every entry of the entity list names a stored entity, in order within its kind.
void CheckInvariants(const TJGdata& g);

// Traps unless `read` equals, field by field, the straightforward reading of
// `bytes` into `reference` (which is cleared first).
void CheckAgainstReference(TJGdata& read, TJGdata& reference, std::string_view bytes);
