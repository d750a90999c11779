/*
 * Turns a seat number into its default name; outside 1..4 the result is empty.
 */
#include "duzo/engine/umgebung/tischanzeige.h"

namespace duzo {

std::string StandardSitzName(int sitz) {
    static const char* const namen[5] = {"", "Sie", "Paula", "Hans", "Vreni"};
    return sitz >= 1 && sitz <= 4 ? namen[sitz] : "";
}

}  // namespace duzo
