#include "platform/threads.h"

#include <QThreadPool>

namespace platform {

void endWorkerThreads() {
    // After the application's globals are gone (an exit handler) there is no pool left to end.
    if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
}

}  // namespace platform
