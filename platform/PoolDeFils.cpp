#include "platform/PoolDeFils.h"

#include <QThreadPool>

namespace {
constexpr int kPileParFil = 2 * 1024 * 1024;
}

void preparePoolDeFils()
{
    // The pool's threads end after a while idle, and the next open starts
    // them again. The C library keeps the stacks of ended threads for reuse,
    // but not a pool's worth of the default 8 MiB ones: each start then maps
    // and faults in fresh stacks. The pool's tasks need far less.
    QThreadPool::globalInstance()->setStackSize(kPileParFil);
}
