#include "platform/threads.h"

#include <QThreadPool>

namespace platform {

void endWorkerThreads() {
    QThreadPool::globalInstance()->waitForDone();
}

}  // namespace platform
