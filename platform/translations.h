#pragma once
// The program speaks German: Qt's own texts (standard buttons, file and colour dialogs) too.

namespace platform {

// Installs Qt's German translation into the running application. False when there is no
// application object or the translation is not installed on this system.
bool loadGermanTranslations();

}  // namespace platform
