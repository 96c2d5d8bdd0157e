// Internal to the database layer: how its holders give up and hand over the
// one SQLite resource each of them owns.
#pragma once

// Destructors and assignments release what they hold without letting an
// exception out: a failure to finalize is of no use to anyone there.
template <class Holder>
void releaseQuietly(Holder& holder) noexcept {
    try {
        holder.release();
    } catch (...) {}
}

// Move assignment of every holder: releases what the target holds, then
// takes over the source's fields (Holder::takeFrom leaves the source without
// its resource). Assigning a holder to itself changes nothing.
template <class Holder>
Holder& moveAssign(Holder& target, Holder& source) noexcept {
    if (&target != &source) {
        releaseQuietly(target);
        target.takeFrom(source);
    }
    return target;
}
