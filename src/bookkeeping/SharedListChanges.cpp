/*
 * Passes each announcement on as a signal of one object shared program-wide.
 */
#include "bookkeeping/SharedListChanges.h"

SharedListChanges& SharedListChanges::instance()
{
    static SharedListChanges changes;
    return changes;
}

void SharedListChanges::announce(SharedList list) { emit instance().changed(list); }
